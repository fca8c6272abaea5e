#include "ZTestSupport.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZRealInputSupport.h" // tests/gui
#include "mainwindow/ZNVTileTestSupport.h" // tests/mainwindow
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using Dialog = ZConsoleDeviceUSBUpgradeDialog;

/** The dialog's close as its opener hears it. */
class USBDialogResults : public ZModalDialogResultListener
{
public:
    USBDialogResults() { ZaddModalDialogResultListener(this); }
    ~USBDialogResults() override { ZremoveModalDialogResultListener(this); }
    void ZmodalDialogResultCallback(int dialogId, int result) override { results.add({ dialogId, result }); }
    juce::Array<std::pair<int, int>> results;
};

class ZConsoleDeviceUSBUpgradeDialogTest : public ::testing::Test
{
protected:
    void TearDown() override { ZdestroyConsoleDialogs(); }

    ZQuarvineDeviceProxy& proxyOf(ZPhysicalDevice& device)
    {
        return *dynamic_cast<ZQuarvineDeviceProxy*>(device.ZgetProxy());
    }

    /** Waits until the dialog shows the status text (the transfer's notices arrive as messages). */
    bool showsStatus(Dialog& dialog, const juce::String& text)
    {
        return ZpumpMessagesUntil([&] { return dialog.ZgetStatusLabel().getText() == text; }, 5000);
    }

    const std::unique_ptr<ZQuarvineDeviceDefinition> model =
        ZDefinitionTest::read<ZQuarvineDeviceDefinition>(R"(<DEFINITION ID="200980" FWTYPE="Quarvine_img"/>)");
    ZNVTileTest::RecordedDevices<> devices;
    ZScriptedAlerts alerts;
};
} // namespace

TEST_F(ZConsoleDeviceUSBUpgradeDialogTest, eachBoardKindHasItsTitleAndSuccessText)
{
    const juce::String bios = ZgetUIText(975);
    const juce::String done319 = ZgetMessageText(319);
    const juce::String done334 = ZgetMessageText(334);
    const struct
    {
        int kind;
        juce::String title, success;
    } cases[] = {
        { 0, ZgetUIText(678), ZgetMessageText(255) },
        { 1, "Quarvine Diagnostic firmware ", "Quarvine Diagnostic " + done319 },
        { 2, "Tolven Main Board " + bios, "Tolven Main Board " + done319 },
        { 3, "Tolven CPU Board " + ZgetUIText(678), ZgetMessageText(320) },
        { 4, "Tolven I/O Board " + bios, "Tolven I/O Board " + done319 },
        { 5, "Tolven VM Front Panel " + bios, "Tolven VM Front Panel " + done319 },
        { 6, "Booting recovery mode", "Recovery boot " + ZgetMessageText(332) },
        { 7, "Booting (Quick Test) diagnostic mode", "Quick Diagnostic boot " + done334 },
        { 8, "Booting (Full Test) diagnostic mode", "Full Diagnostic boot " + done334 },
        { 9, "Merto " + bios, "Merto " + done319 },
        { 10, "Kep BT " + bios, "Kep BT " + done319 },
        { 11, "Kep USB " + bios, "Kep USB " + done319 },
        { 12, "Kep XLR " + bios, "Kep XLR " + done319 },
        { 13, "Feldi Amp " + bios, "Feldi Amp " + done319 },
        { 14, "Unknown component", "Unknown Component " + done334 },
        { -1, "Unknown component", "Unknown Component " + done334 },
    };
    auto& dialog = *Dialog::ZgetInstance();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Dialog::ZgetBoardTitle(c.kind), c.title);
        EXPECT_EQ(Dialog::ZgetBoardSuccessText(c.kind), c.success);
        dialog.ZsetBoard(nullptr, c.kind);
        EXPECT_EQ(dialog.ZgetTitleLabel().getText(), c.title);
        EXPECT_EQ(dialog.ZgetButton().getButtonText(), ZgetUIText(79));
    }
    EXPECT_FALSE(ZgetMessageText(320).isEmpty());
    EXPECT_EQ(dialog.getWidth(), 500);
    EXPECT_EQ(dialog.getHeight(), 250);
    EXPECT_EQ(dialog.ZgetStatusLabel().getBounds(), juce::Rectangle<int>(70, 70, 356, 20));
    EXPECT_EQ(dialog.ZgetButton().getBounds(), juce::Rectangle<int>(213, 206, 70, 30));
}

TEST_F(ZConsoleDeviceUSBUpgradeDialogTest, theDialogFollowsTheTransferAndTellsItsEnd)
{
    auto* device = devices.add(1, "USB", model.get(), false);
    auto& proxy = proxyOf(*device);
    auto& dialog = *Dialog::ZgetInstance();
    proxy.ZstartTransfer("Opening the port");
    dialog.ZsetBoard(device, 2);
    EXPECT_EQ(dialog.ZgetAttachedDevice(), device);
    EXPECT_EQ(dialog.ZgetButton().getButtonText(), ZgetUIText(80));
    EXPECT_EQ(dialog.ZgetStatusLabel().getText(), "Opening the port");
    EXPECT_EQ(dialog.ZgetTitleLabel().getText(), "Tolven Main Board " + ZgetUIText(975));

    proxy.ZsetTransferProgress(0.25);
    proxy.ZsetTransferStatusText("Sending");
    ASSERT_TRUE(showsStatus(dialog, "Sending"));
    EXPECT_DOUBLE_EQ(dialog.ZgetProgress(), 0.25);
    EXPECT_TRUE(alerts.shown.empty());

    proxy.ZfinishTransfer(true, "Done");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty(); }, 5000));
    EXPECT_EQ(alerts.shown[0].text, "Tolven Main Board " + ZgetMessageText(319));
    EXPECT_EQ(dialog.ZgetButton().getButtonText(), ZgetUIText(79));
    EXPECT_DOUBLE_EQ(dialog.ZgetProgress(), 1.0);

    // A failed one tells message 256.
    dialog.ZsetBoard(device, 0);
    proxy.ZstartTransfer("Again");
    proxy.ZfinishTransfer(false, "USB recovery protocol not available");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() >= 2; }, 5000));
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(256));
    EXPECT_EQ(dialog.ZgetStatusLabel().getText(), "USB recovery protocol not available");

    // Another attachment lets go of the first device.
    auto* second = devices.add(2, "Other", model.get(), false);
    dialog.ZsetBoard(second, 0);
    EXPECT_FALSE(device->ZgetStatusListeners().contains(&dialog));
    EXPECT_TRUE(second->ZgetStatusListeners().contains(&dialog));
}

TEST_F(ZConsoleDeviceUSBUpgradeDialogTest, theButtonAbortsARunningTransferOnlyAfterOkAndStaysOpenUntilItEnds)
{
    auto* device = devices.add(3, "Held", model.get(), false);
    auto& proxy = proxyOf(*device);
    auto& dialog = *Dialog::ZgetInstance();
    // The transfer is held open here: the serial plumbing itself ends at once.
    proxy.ZstartTransfer("Running");
    dialog.ZsetBoard(device, 0);

    alerts.ZqueueAnswer(0);
    dialog.buttonClicked(&dialog.ZgetButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(246));
    EXPECT_FALSE(proxy.ZisTransferAborted());
    EXPECT_EQ(dialog.ZgetAttachedDevice(), device);

    alerts.ZqueueAnswer(1);
    dialog.buttonClicked(&dialog.ZgetButton());
    EXPECT_TRUE(proxy.ZisTransferAborted());
    EXPECT_EQ(dialog.ZgetAttachedDevice(), device);

    proxy.ZfinishTransfer(false, "Transfer aborted");
    ASSERT_TRUE(showsStatus(dialog, "Transfer aborted"));
    dialog.buttonClicked(&dialog.ZgetButton());
    EXPECT_EQ(dialog.ZgetAttachedDevice(), nullptr);
    EXPECT_FALSE(device->ZgetStatusListeners().contains(&dialog));
    EXPECT_EQ(alerts.shown.size(), 3u); // 246 twice, then 256
}

TEST_F(ZConsoleDeviceUSBUpgradeDialogTest, aDeviceRemovedWhileWatchedIsLetGoOfAndOnlyClosingIsLeft)
{
    auto* device = devices.add(4, "Removed", model.get(), false);
    auto& dialog = *Dialog::ZgetInstance();
    proxyOf(*device).ZstartTransfer("Running");
    dialog.ZsetBoard(device, 0);
    ASSERT_TRUE(devices.manager->ZremovePhysicalDevice(4));
    EXPECT_EQ(dialog.ZgetAttachedDevice(), nullptr);
    EXPECT_EQ(dialog.ZgetStatusLabel().getText(), ZgetMessageText(256));
    EXPECT_EQ(dialog.ZgetButton().getButtonText(), ZgetUIText(79));
    // Closing asks nothing and touches no device.
    dialog.buttonClicked(&dialog.ZgetButton());
    EXPECT_TRUE(alerts.shown.empty());
}

/** Escape and the window's close button do what the dialog's button does. */
class ZConsoleDeviceUSBUpgradeDialogFocusTest : public ZConsoleDeviceUSBUpgradeDialogTest
{
};

TEST_F(ZConsoleDeviceUSBUpgradeDialogFocusTest, escapeAndTheCloseButtonAskBeforeAbortingAndCloseOnlyWhenDone)
{
    if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    auto* device = devices.add(5, "Shown", model.get(), false);
    auto& proxy = proxyOf(*device);
    auto& dialog = *Dialog::ZgetInstance();
    proxy.ZstartTransfer("Running");
    dialog.ZsetBoard(device, 0);
    USBDialogResults opener;
    ZshowModalDialog(&dialog, ZgetUIText(Dialog::titleText), true, false, Dialog::dialogId);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));

    alerts.ZqueueAnswer(0);
    ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 1; }, 10000));
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(246));
    EXPECT_FALSE(proxy.ZisTransferAborted());

    alerts.ZqueueAnswer(1);
    ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 2; }, 10000));
    EXPECT_TRUE(proxy.ZisTransferAborted());
    EXPECT_NE(dialog.ZgetDialogWindow(), nullptr);
    EXPECT_TRUE(opener.results.isEmpty());

    proxy.ZfinishTransfer(false, "Transfer aborted");
    ASSERT_TRUE(showsStatus(dialog, "Transfer aborted"));
    ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! opener.results.isEmpty(); }, 10000));
    EXPECT_EQ(opener.results[0], std::make_pair(Dialog::dialogId, 0));
    EXPECT_EQ(dialog.ZgetAttachedDevice(), nullptr);
}
