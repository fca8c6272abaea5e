#include "dante/ZDanteDeviceProxy.h"
#include "dante/layer/ZDanteConmonBody.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupDialog.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupTestSupport.h"
#include "dialogs/devicesetup/ZDeviceSetupCardConfigScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupDialog.h"
#include "dialogs/devicesetup/ZDeviceSetupDialogChoice.h"
#include "dialogs/devicesetup/ZDeviceSetupFeldiAmpScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupGeneralScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupNetworkScreen.h"
#include "dialogs/devicesetup/ZDeviceWithDanteSetupDialog.h"
#include "dialogs/devicesetup/ZQuarvineDanteTestSupport.h"
#include "dialogs/devicesetup/ZSetupTabbedDialogTestSupport.h"
#include "dialogs/devicesetup/ZWallPlateTestSupport.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZRealInputSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZSetupDialogTest;

namespace
{
/** The setup dialogs in their real windows, driven by the display's pointer, keys and the window
    manager's close request. */
class ZSetupTabbedDialogFocusTest : public RealWindowTest
{
protected:
    static ::testing::AssertionResult clickTab(ZSetupTabbedDialog& dialog, int tab)
    {
        if (auto clicked = ZGUITest::clickCentre(*dialog.getTabbedButtonBar().getTabButton(tab)); ! clicked)
            return clicked;
        if (ZpumpMessagesUntil([&] { return dialog.ZgetAttachedIndex() == tab; }, 5000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "tab " << tab << " was not attached";
    }

    /** Waits until the count stays where it is for a while: what was on its way has arrived. */
    static int settledCount(const std::function<int()>& count, int quietMs = 600)
    {
        int last = count();
        for (int round = 0; round < 20; ++round)
        {
            ZpumpMessages(quietMs);
            const int now = count();
            if (now == last)
                return now;
            last = now;
        }
        return last;
    }
};

/** The clock poll of the Network page and the poll of the amplifier page, fast for the test's
    lifetime. */
struct FastPolls
{
    FastPolls()
    {
        ZDeviceSetupNetworkScreen::ZsetClockPollInterval(100);
        ZDeviceSetupFeldiAmpScreen::ZsetPollInterval(100);
    }
    ~FastPolls()
    {
        ZDeviceSetupNetworkScreen::ZsetClockPollInterval(0);
        ZDeviceSetupFeldiAmpScreen::ZsetPollInterval(0);
    }
};

int setupStatisticsQueries(const ZDanteSetupTest::DanteNetwork& network, const juce::String& name)
{
    const auto types = network.controlMessageTypes(name);
    const auto all = (int) std::count(types.begin(), types.end(), ZDANTE_MSG_IFSTATS_QUERY);
    return all - network.settingsReceived(name, ZDANTE_MSG_IFSTATS_QUERY);
}
} // namespace

TEST_F(ZSetupTabbedDialogFocusTest, reopenedInItsWindowForAnotherDeviceItShowsGeneralAndDoneLetsGo)
{
    ZDeviceSetupTest::DeviceNetwork network;
    ASSERT_TRUE(network.start());
    auto* tolven = network.tolven();
    auto* quarvine = network.quarvine();

    ASSERT_EQ(ZshowDeviceSetupDialog(tolven), ZDeviceSetupDialogKind::device);
    auto& dialog = *ZDeviceSetupDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_EQ(dialog.ZgetDialogWindow()->getName(), ZgetUIText(216));
    EXPECT_EQ(dialog.ZgetDialogId(), 0) << "no result wanted";
    ASSERT_TRUE(clickTab(dialog, ZDeviceSetupDialog::optionCardTab));
    EXPECT_EQ(dialog.ZgetCardConfigScreen().ZgetDevice(), tolven);
    EXPECT_EQ(dialog.ZgetGeneralScreen().ZgetDevice(), nullptr);

    ASSERT_EQ(ZshowDeviceSetupDialog(quarvine), ZDeviceSetupDialogKind::device);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_EQ(pagesRegisteredWith(dialog, *tolven), 0);
    EXPECT_EQ(dialog.getCurrentTabIndex(), ZDeviceSetupDialog::generalTab);
    EXPECT_EQ(dialog.ZgetGeneralScreen().ZgetDevice(), quarvine);
    EXPECT_EQ(attachedPages(dialog), std::vector<int> { 0 });
    {
        // As the window laid it out.
        const int w = dialog.getWidth(), h = dialog.getHeight();
        EXPECT_EQ(dialog.ZgetDoneButton().getBounds(), juce::Rectangle<int>((w - 74) / 2, h - 44, 70, 30));
        const auto picture = dialog.createComponentSnapshot(dialog.getLocalBounds());
        EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 0, h - 20, juce::Colour(ZSetupTabbedDialog::outlineColour)));
        ZGUITest::writeSnapshotForReview(picture, "device-setup-window.png");
    }

    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetDoneButton()));
    ASSERT_TRUE(waitForWindowGone(dialog));
    EXPECT_EQ(pagesRegisteredWith(dialog, *quarvine), 0);
    EXPECT_TRUE(nothingAttached(dialog));
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
}

TEST_F(ZSetupTabbedDialogFocusTest, escapeAndTheCloseRequestLetThePollingPagesGo)
{
    FastPolls polls;
    {
        SCOPED_TRACE("Escape on the Network tab: the device clock is no longer read");
        ZDeviceSetupTest::DeviceNetwork network;
        ASSERT_TRUE(network.start());
        auto* tolven = network.tolven();
        ZshowDeviceSetupDialog(tolven);
        auto& dialog = *ZDeviceSetupDialog::ZgetInstance();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(clickTab(dialog, ZDeviceSetupDialog::networkTab));
        const auto clockReads = [&] { return network.tolvenRequestCount("GetStr", "/Sys/Clock"); };
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return clockReads() >= 2; }, 10000));

        ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
        ASSERT_TRUE(waitForWindowGone(dialog));
        EXPECT_EQ(attachedPages(dialog), std::vector<int> {});
        EXPECT_EQ(pagesRegisteredWith(dialog, *tolven), 0);
        EXPECT_EQ(dialog.ZgetDevice(), nullptr);
        const int reads = settledCount(clockReads);
        ZpumpMessages(1000);
        EXPECT_EQ(clockReads(), reads);
    }
    {
        SCOPED_TRACE("the close request on the amplifier tab: the amplifier is no longer read");
        ZWallPlateTest::PlateNetwork plates("FELDI-AMP", "");
        ASSERT_TRUE(plates.start());
        ZshowDeviceSetupDialog(plates.plate());
        auto& dialog = *ZDeviceSetupDialog::ZgetInstance();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        EXPECT_EQ(dialog.getTabNames()[ZDeviceSetupDialog::modelTab], "Amp Config");
        ASSERT_TRUE(clickTab(dialog, ZDeviceSetupDialog::modelTab));
        const auto ampReads = [&] { return plates.network.tolvenRequestCount("Get", "/CPU/FELDI-AMP/Standby"); };
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return ampReads() >= 2; }, 10000));
        writeSnapshot(dialog, "device-setup-amp.png");

        ASSERT_TRUE(ZGUITest::focusWindowOf(dialog));
        ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
        ASSERT_TRUE(waitForWindowGone(dialog));
        EXPECT_EQ(attachedPages(dialog), std::vector<int> {});
        const int reads = settledCount(ampReads);
        ZpumpMessages(1000);
        EXPECT_EQ(ampReads(), reads);
    }
    {
        SCOPED_TRACE("Escape on the Dante network tab: the statistics are no longer asked for");
        ZDanteSetupTest::DanteNetwork network;
        auto* box = network.device("Stage-Box");
        ASSERT_NE(box, nullptr);
        auto* proxy = box->ZgetDanteDeviceProxy();
        ASSERT_NE(proxy, nullptr);
        ASSERT_EQ(ZshowDeviceSetupDialog(box), ZDeviceSetupDialogKind::danteDevice);
        auto& dialog = *ZDanteDeviceSetupDialog::ZgetInstance();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        EXPECT_EQ(dialog.ZgetDialogWindow()->getName(), ZgetUIText(185));
        ASSERT_TRUE(clickTab(dialog, ZDanteDeviceSetupDialog::networkTab));
        EXPECT_TRUE(proxy->ZisStatisticsPolling());

        ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
        ASSERT_TRUE(waitForWindowGone(dialog));
        EXPECT_EQ(attachedPages(dialog), std::vector<int> {});
        EXPECT_EQ(dialog.ZgetOwnDetail(), nullptr);
        EXPECT_FALSE(proxy->ZisStatisticsPolling());
        const auto queries = [&] { return setupStatisticsQueries(network, "Stage-Box"); };
        const int before = settledCount(queries);
        for (int tick = 0; tick < 3; ++tick)
            ZdeliverNetworkTicks(*proxy, 1);
        ZpumpMessages(500);
        EXPECT_EQ(queries(), before);
    }
}

TEST_F(ZSetupTabbedDialogFocusTest, aDeviceRemovedWhileItsDialogIsOpenLeavesNothingAttached)
{
    ZQuarvineDanteTest::MakerDevices devices(true);
    ASSERT_TRUE(devices.start());
    auto* quarvine = devices.quarvine();
    const auto id = quarvine->ZgetDeviceID64();
    auto* danteProxy = quarvine->ZgetDanteDeviceProxy();
    ASSERT_NE(danteProxy, nullptr);

    ASSERT_EQ(ZshowDeviceSetupDialog(quarvine), ZDeviceSetupDialogKind::deviceWithDante);
    auto& dialog = *ZDeviceWithDanteSetupDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    writeSnapshot(dialog, "device-with-dante-window.png");
    const int danteNetworkTab = ZDeviceWithDanteSetupDialog::firstDanteTab + 1;
    ASSERT_TRUE(clickTab(dialog, danteNetworkTab));
    EXPECT_EQ(dialog.ZgetDanteScreen(1).ZgetDanteDevice(), dialog.ZgetDanteDetail());
    EXPECT_TRUE(danteProxy->ZisStatisticsPolling());

    ASSERT_TRUE(ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(id));
    EXPECT_EQ(attachedPages(dialog), std::vector<int> {});
    EXPECT_EQ(dialog.ZgetDanteDetail(), nullptr);
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    EXPECT_EQ(dialog.ZgetAttachedIndex(), -1);
    EXPECT_FALSE(danteProxy->ZisStatisticsPolling());

    // The window stays open; its tabs attach nothing, and "Done" closes it.
    ASSERT_TRUE(ZGUITest::clickCentre(*dialog.getTabbedButtonBar().getTabButton(ZDeviceSetupDialog::networkTab)));
    EXPECT_EQ(attachedPages(dialog), std::vector<int> {});
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetDoneButton()));
    ASSERT_TRUE(waitForWindowGone(dialog));
}
