#include "ZPanelDesignNetworkFixture.h"
#include "ZPanelDesignTestSupport.h"
#include "ZTestSupport.h"
#include "controlblocks/ZControlBlockTestSupport.h"
#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZControlConfirmScreen.h"
#include "dialogs/panelsetup/ZControlNetworkConfigDialog.h"
#include "dialogs/panelsetup/ZControlNetworkConfigScreen.h"
#include "dialogs/panelsetup/ZPanelDesignFile.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "proxies/ZProxyManagerTestSupport.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZTolvenDeviceProxyManager.h"
#include "services/ZTolvenServiceTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using ZPanelDesignTest::Design;
using ZPanelDesignTest::NetworkConfigFixture;
using Heard = std::vector<std::pair<int, int>>;

/** The pixels of the colour inside the area of the picture. */
int countColour(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt(x, y) == colour ? 1 : 0;
    return count;
}

juce::Image pictureOf(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    g.fillAll(juce::Colours::white);
    component.paintEntireComponent(g, true);
    return image;
}

TEST_F(NetworkConfigFixture, withoutAnyDesignFileTheHeadingIsRedAndTheRefreshButtonComesAtOnce)
{
    NETWORK_CONFIG_READY();
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZControlNetworkConfigScreen screen;
    screen.ZsetScreenWidth(800);
    screen.ZrequestPanelConfigFiles();
    EXPECT_EQ(screen.ZgetNumRows(), 0);
    EXPECT_FALSE(screen.isTimerRunning());
    EXPECT_EQ(screen.ZgetRefreshButton().getParentComponent(), &screen);
    EXPECT_TRUE(screen.ZgetRefreshButton().isVisible());
    EXPECT_EQ(screen.ZgetRefreshButton().getBounds(), juce::Rectangle<int>(660, 10, 110, 40));
    EXPECT_EQ(screen.getHeight(), 130);
    const auto image = pictureOf(screen);
    EXPECT_GT(countColour(image, { 100, 10, 540, 80 }, juce::Colour(0xFFFF0000)), 20);
    EXPECT_EQ(countColour(image, { 100, 10, 540, 80 }, juce::Colour(0xFF808080)), 0);
}

TEST_F(NetworkConfigFixture, aLateFileGetsItsButtonsAtTheFirstTickThatFindsItAndAMissingOneWaitsOutThePolls)
{
    NETWORK_CONFIG_READY();
    ZDIALOG_TEST_NEEDS_DISPLAY();
    // The first device answers each request after a while; the second says it has a file but
    // sends none.
    holdDesigns(0, { { "Lobby", "" }, { "Stage", "" } }, 700);
    proxies[1]->ZsetPanelDesign(true);
    // An old copy of the first device's file must not be listed.
    const auto oldCopy = ZPanelDesignFile::ZgetLocalDesignCopy((juce::int64) sim.device(0).deviceId);
    ASSERT_TRUE(oldCopy.replaceWithText(R"(<ZANVOR><TOLVEN_CONTROL_DEVICE NAME="old"/></ZANVOR>)"));

    ZControlNetworkConfigScreen screen;
    screen.ZsetPollInterval(40);
    screen.ZsetScreenWidth(800);
    screen.ZrequestPanelConfigFiles();
    ASSERT_EQ(screen.ZgetNumRows(), 2);
    EXPECT_FALSE(oldCopy.exists());
    EXPECT_EQ(screen.ZgetRowDeviceName(0), "Stage DSP");
    EXPECT_EQ(screen.ZgetRowLocalPath(0).getFileName(),
              juce::String((juce::int64) sim.device(0).deviceId) + "ZTouchConfig.xml");
    EXPECT_EQ(screen.ZgetRefreshButton().getParentComponent(), nullptr) << "no refresh while the polls run";
    EXPECT_TRUE(screen.isTimerRunning());

    int seenAtPoll = -1, readAtPoll = -1;
    ZpumpMessagesUntil(
        [&]
        {
            if (seenAtPoll < 0 && oldCopy.existsAsFile())
                seenAtPoll = screen.ZgetPollCount();
            if (readAtPoll < 0 && screen.ZisRowRead(0))
                readAtPoll = screen.ZgetPollCount();
            return ! screen.isTimerRunning();
        },
        30000);
    ASSERT_GE(seenAtPoll, 1) << "the copy came while the page polled";
    EXPECT_LE(readAtPoll - seenAtPoll, 1) << "read at the first tick after it came";
    EXPECT_EQ(ZPanelDesignTest::fileMode(oldCopy), 0600) << "the copy holds load passwords";

    const auto buttons = screen.ZgetRowButtons(0);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->getButtonText(), "Lobby");
    EXPECT_EQ(buttons[1]->getButtonText(), "Stage");
    EXPECT_EQ(buttons[0]->getBounds(), juce::Rectangle<int>(387, 100, 200, 25));
    EXPECT_EQ(buttons[1]->getBounds(), juce::Rectangle<int>(387, 135, 200, 25));

    // The second row still waits; the 121st tick brought the refresh button back.
    EXPECT_FALSE(screen.ZisRowRead(1));
    EXPECT_TRUE(screen.ZgetRowButtons(1).isEmpty());
    EXPECT_EQ(screen.ZgetPollCount(), ZControlNetworkConfigScreen::maxPolls);
    EXPECT_EQ(screen.ZgetRefreshButton().getParentComponent(), &screen);
    EXPECT_EQ(screen.getHeight(), 100 + 35 * 2 + 35 + 30);
    const auto image = pictureOf(screen);
    EXPECT_GT(countColour(image, { 387, 170, 200, 30 }, juce::Colour(0xFFFF0000)), 10) << "Querying device ...";
    EXPECT_GT(countColour(image, { 100, 10, 540, 80 }, juce::Colour(0xFF808080)), 20);
    EXPECT_EQ(countColour(image, { 387, 100, 200, 30 }, juce::Colour(0xFFFF0000)), 0);
}

TEST_F(NetworkConfigFixture, eachDesignButtonAppliesItsOwnDesignOnlyWithItsPassword)
{
    NETWORK_CONFIG_READY();
    holdDesigns(0, { { "Lobby", "" }, { "Lobby", "4711" }, { "Stage", "" } });
    ZControlNetworkConfigDialog dialog;
    DialogResults results(dialog, 12);
    auto& screen = dialog.ZgetNetworkScreen();
    auto& confirm = dialog.ZgetConfirmScreen();
    screen.ZsetPollInterval(20);
    dialog.ZrefreshDesigns();
    ZpumpMessagesUntil([&] { return ! screen.isTimerRunning(); }, 30000);
    auto buttons = screen.ZgetRowButtons(0);
    ASSERT_EQ(buttons.size(), 3);

    // The second "Lobby" asks for its password; a wrong one warns, writes nothing and lists again.
    click(*buttons[1]);
    EXPECT_FALSE(dialog.ZgetPageHolder().isVisible());
    EXPECT_TRUE(confirm.isVisible());
    EXPECT_FALSE(dialog.ZgetOkButton().isVisible());
    EXPECT_TRUE(confirm.ZisPasswordMode());
    EXPECT_EQ(confirm.ZgetMessageLabel().getText(),
              ZgetMessageText(386) + "Lobby" + ZgetMessageText(387) + "Stage DSP" + ZgetMessageText(388));
    ZWidgetTest::typeInto(confirm.ZgetPasswordEditor(), "4712");
    alerts.ZqueueAnswer(1);
    ZWidgetTest::press(confirm.ZgetPasswordEditor(), juce::KeyPress::returnKey);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(47));
    EXPECT_FALSE(config().exists());
    EXPECT_TRUE(dialog.ZgetPageHolder().isVisible()) << "the list again, to retry or cancel";
    EXPECT_TRUE(results.heard().empty());

    // Escape goes back to the list too.
    click(*buttons[1]);
    ZWidgetTest::press(confirm.ZgetPasswordEditor(), juce::KeyPress::escapeKey);
    EXPECT_TRUE(dialog.ZgetPageHolder().isVisible());

    // The right password writes that design and ends the dialog.
    click(*buttons[1]);
    ZWidgetTest::typeInto(confirm.ZgetPasswordEditor(), "4711");
    click(confirm.ZgetConfirmButton());
    EXPECT_EQ(results.heard(), (Heard { { 12, 1 } }));
    EXPECT_EQ(ZPanelDesignFile::ZreadDesigns(config()), (std::vector<Design> { { "Lobby", "4711" } }));
    EXPECT_EQ(ZPanelDesignTest::fileMode(config()), 0600);

    // The first "Lobby" needs none: any text applies it, and it is its own design.
    click(*buttons[0]);
    EXPECT_FALSE(confirm.ZisPasswordMode());
    EXPECT_FALSE(confirm.ZgetPasswordEditor().isVisible());
    click(confirm.ZgetConfirmButton());
    EXPECT_EQ(ZPanelDesignFile::ZreadDesigns(config()), (std::vector<Design> { { "Lobby", "" } }));
    EXPECT_EQ(results.heard().size(), 2u);

    for (const auto& line : service.log.lines())
    {
        EXPECT_EQ(line.find("4711"), std::string::npos) << line;
        EXPECT_EQ(line.find("4712"), std::string::npos) << line;
    }
}

TEST_F(NetworkConfigFixture, aFileChangedAfterListingWritesNothingAndListsAgain)
{
    NETWORK_CONFIG_READY();
    holdDesigns(0, { { "Lobby", "" }, { "Stage", "" } });
    ZControlNetworkConfigDialog dialog;
    DialogResults results(dialog, 12);
    auto& screen = dialog.ZgetNetworkScreen();
    screen.ZsetPollInterval(20);
    dialog.ZrefreshDesigns();
    ZpumpMessagesUntil([&] { return ! screen.isTimerRunning(); }, 30000);
    ASSERT_EQ(screen.ZgetRowButtons(0).size(), 2);
    ASSERT_TRUE(config().replaceWithText("earlier"));

    // The device's file now holds another design at the second place.
    juce::String failure;
    const auto changed = ZPanelDesignTest::compileDesignFile({ { "Lobby", "" }, { "Office", "" } }, failure);
    screen.ZgetRowLocalPath(0).replaceWithData(changed.getData(), changed.getSize());
    click(*screen.ZgetRowButtons(0)[1]);
    click(dialog.ZgetConfirmScreen().ZgetConfirmButton());
    EXPECT_EQ(config().loadFileAsString(), "earlier");
    EXPECT_TRUE(dialog.ZgetPageHolder().isVisible());
    EXPECT_TRUE(results.heard().empty());
    EXPECT_TRUE(alerts.shown.empty());

    click(dialog.ZgetCancelButton());
    EXPECT_EQ(results.heard(), (Heard { { 12, 0 } }));
}

TEST_F(NetworkConfigFixture, showsTheDesignsForReview)
{
    NETWORK_CONFIG_READY();
    ZDIALOG_TEST_NEEDS_DISPLAY();
    holdDesigns(0, { { "Lobby", "" }, { "Stage", "1234" }, { "Conference room", "" } });
    proxies[1]->ZsetPanelDesign(true);
    ZControlNetworkConfigDialog dialog;
    auto& screen = dialog.ZgetNetworkScreen();
    screen.ZsetPollInterval(20);
    dialog.ZrefreshDesigns();
    ZpumpMessagesUntil([&] { return screen.ZisRowRead(0); }, 30000);
    ZGUITest::writeSnapshotForReview(snapshotInWindow(dialog), "panelsetup-network-config.png");
    click(*screen.ZgetRowButtons(0)[1]);
    ZGUITest::writeSnapshotForReview(snapshotInWindow(dialog), "panelsetup-network-confirm.png");
    EXPECT_TRUE(dialog.ZgetConfirmScreen().ZisPasswordMode());
}

/** The dialog in a real window, the password typed with real keys. */
class ZControlNetworkConfigFocusTest : public NetworkConfigFixture
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
    }
};

TEST_F(ZControlNetworkConfigFocusTest, aTypedPasswordAppliesTheDesignAndEndsTheDialog)
{
    NETWORK_CONFIG_READY();
    holdDesigns(0, { { "Lobby", "s3cret" } });
    ZControlNetworkConfigDialog dialog;
    const ClosedAtEnd closed(dialog);
    auto& screen = dialog.ZgetNetworkScreen();
    screen.ZsetPollInterval(20);
    dialog.ZrefreshDesigns();
    RegisteredRequester shell;
    ZshowModalDialog(&dialog, "Network", true, false, 34);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return screen.ZgetRowButtons(0).size() == 1; }));
    ASSERT_TRUE(ZGUITest::clickCentre(*screen.ZgetRowButtons(0)[0]));
    auto& editor = dialog.ZgetConfirmScreen().ZgetPasswordEditor();
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return editor.isShowing(); }));
    ASSERT_TRUE(ZGUITest::typeText(editor, "s3cret"));
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return editor.getText() == "s3cret"; }));
    ASSERT_TRUE(ZGUITest::pressKeys(editor, { "Return" }));
    ASSERT_TRUE(shell.waitForTheAnswer(dialog));
    EXPECT_EQ(shell.heard(), (Heard { { 34, 1 } }));
    EXPECT_EQ(ZPanelDesignFile::ZreadDesigns(config()), (std::vector<Design> { { "Lobby", "s3cret" } }));
    for (const auto& line : service.log.lines())
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}
} // namespace
