#include "ZPanelDesignNetworkFixture.h"
#include "ZPanelDesignTestSupport.h"
#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZTouchConfigConfirmScreen.h"
#include "dialogs/panelsetup/ZTouchNetworkConfigConfirmScreen.h"
#include "dialogs/panelsetup/ZTouchNetworkConfigDialog.h"
#include "dialogs/panelsetup/ZTouchNetworkConfigScreen.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using ZPanelDesignTest::Design;
using Heard = std::vector<std::pair<int, int>>;

/** The touch network configuration against the simulated devices. */
class ZTouchNetworkConfigTest : public ZPanelDesignTest::NetworkConfigFixture
{
protected:
    /** Searches and waits until the list is filled. */
    void search(ZTouchNetworkConfigDialog& dialog)
    {
        auto& list = dialog.ZgetListScreen();
        list.ZsetPollInterval(20);
        refreshAndWait(list);
        ZWidgetTest::settle();
    }

    /** "XML_TYPE count" of the written configuration, read by an outside tool. */
    juce::String typeAndCount() const
    {
        juce::String output;
        ZrunProcess({ "xmllint", "--xpath",
                      "concat(//ZANVOR_HEADER/@XML_TYPE, ' ', count(/ZANVOR/TOLVEN_CONTROL_DEVICE))",
                      config().getFullPathName() },
                    output);
        return output.trim();
    }
};

TEST_F(ZTouchNetworkConfigTest, itemsCountPerDeviceAndTheSelectedIdTellsDeviceAndDesign)
{
    NETWORK_CONFIG_READY();
    ZDIALOG_TEST_NEEDS_DISPLAY();
    holdDesigns(0, { { "Lobby", "" }, { "Stage", "" } });
    holdDesigns(1, { { "Hall A", "" }, { "Hall B", "" } });
    ZTouchNetworkConfigDialog dialog;
    DialogResults results(dialog, 35);
    search(dialog);
    auto& list = dialog.ZgetListScreen();
    auto& box = list.ZgetPanelList();
    ASSERT_EQ(box.getNumItems(), 4);
    std::vector<int> ids;
    for (int i = 0; i < box.getNumItems(); ++i)
        ids.push_back(box.getItemId(i));
    EXPECT_EQ(ids, (std::vector<int> { 1, 2, 1001, 1002 }));
    EXPECT_EQ(box.getItemText(3), "Hall DSP - Hall B");
    EXPECT_EQ(box.getSelectedId(), 1);
    EXPECT_FALSE(list.ZisSearching());
    EXPECT_EQ(list.ZgetSearchingLabel().getParentComponent(), nullptr);

    box.setSelectedId(1002, juce::dontSendNotification);
    click(list.ZgetSelectButton());
    EXPECT_EQ(list.ZgetSelectedDevice(), 1);
    EXPECT_EQ(list.ZgetSelectedPanel(), 1);
    // Without a load password Select goes straight to the confirmation.
    EXPECT_TRUE(dialog.ZgetConfirmScreen().isVisible());
    EXPECT_FALSE(dialog.ZgetPasswordPrompt().isVisible());
    EXPECT_FALSE(dialog.ZgetListHolder().isVisible());
    click(dialog.ZgetConfirmScreen().ZgetOkButton());
    EXPECT_EQ(results.heard(), (Heard { { 35, ZTouchNetworkConfigDialog::applied } }));
    EXPECT_EQ(ZPanelDesignFile::ZreadDesigns(config()), (std::vector<Design> { { "Hall B", "" } }));
    EXPECT_EQ(typeAndCount(), "3 1");
    EXPECT_EQ(ZPanelDesignTest::fileMode(config()), 0600);
    EXPECT_TRUE(dialog.ZgetListHolder().isVisible()) << "it opens on the list next time";
}

TEST_F(ZTouchNetworkConfigTest, aWrongPasswordKeepsThePromptWithAnEmptyFieldAndTheRightOneConfirms)
{
    NETWORK_CONFIG_READY();
    ZDIALOG_TEST_NEEDS_DISPLAY();
    holdDesigns(0, { { "Lobby", "4711" } });
    ZTouchNetworkConfigDialog dialog;
    DialogResults results(dialog, 35);
    search(dialog);
    auto& prompt = dialog.ZgetPasswordPrompt();
    click(dialog.ZgetListScreen().ZgetSelectButton());
    ASSERT_TRUE(prompt.isVisible());
    EXPECT_EQ(prompt.ZgetPromptLabel().getText(), ZgetUIText(947));

    ZWidgetTest::typeInto(prompt.ZgetPasswordField(), "4712");
    ZWidgetTest::press(prompt.ZgetPasswordField(), juce::KeyPress::returnKey);
    EXPECT_TRUE(prompt.isVisible());
    EXPECT_EQ(prompt.ZgetPromptLabel().getText(), ZgetUIText(948));
    EXPECT_EQ(prompt.ZgetPassword(), "");
    EXPECT_FALSE(config().exists());

    ZWidgetTest::typeInto(prompt.ZgetPasswordField(), "4711");
    click(prompt.ZgetOkButton());
    ASSERT_TRUE(dialog.ZgetConfirmScreen().isVisible());
    EXPECT_TRUE(results.heard().empty());
    click(dialog.ZgetConfirmScreen().ZgetOkButton());
    EXPECT_EQ(results.heard(), (Heard { { 35, ZTouchNetworkConfigDialog::applied } }));
    EXPECT_EQ(ZPanelDesignFile::ZreadDesigns(config()), (std::vector<Design> { { "Lobby", "4711" } }));
    for (const auto& line : service.log.lines())
    {
        EXPECT_EQ(line.find("4711"), std::string::npos) << line;
        EXPECT_EQ(line.find("4712"), std::string::npos) << line;
    }
}

TEST_F(ZTouchNetworkConfigTest, aFileChangedAfterListingFailsTheCheckAndTheApplyAndWritesNothing)
{
    NETWORK_CONFIG_READY();
    ZDIALOG_TEST_NEEDS_DISPLAY();
    holdDesigns(0, { { "Lobby", "" }, { "Stage", "1" }, { "Office", "" } });
    ZTouchNetworkConfigDialog dialog;
    DialogResults results(dialog, 35);
    search(dialog);
    auto& list = dialog.ZgetListScreen();
    ASSERT_TRUE(config().replaceWithText("earlier"));
    juce::String failure;
    const auto changed =
        ZPanelDesignTest::compileDesignFile({ { "Lobby", "" }, { "Foyer", "1" }, { "Bar", "" } }, failure);
    const auto copy = ZPanelDesignFile::ZgetLocalDesignCopy(proxies[0]->ZgetDeviceID64());
    ASSERT_TRUE(copy.replaceWithData(changed.getData(), changed.getSize()));

    // With a password: the right one for the listed design no longer opens anything.
    list.ZgetPanelList().setSelectedId(2, juce::dontSendNotification);
    click(list.ZgetSelectButton());
    ZWidgetTest::typeInto(dialog.ZgetPasswordPrompt().ZgetPasswordField(), "1");
    click(dialog.ZgetPasswordPrompt().ZgetOkButton());
    EXPECT_EQ(dialog.ZgetPasswordPrompt().ZgetPromptLabel().getText(), ZgetUIText(948));
    EXPECT_FALSE(list.ZapplyZTouchConfig("1"));

    // Without one: OK writes nothing and the list comes back instead of a false success.
    click(dialog.ZgetPasswordPrompt().ZgetCancelButton());
    EXPECT_EQ(results.heard(), (Heard { { 35, ZTouchNetworkConfigDialog::cancelled } }));
    list.ZgetPanelList().setSelectedId(3, juce::dontSendNotification);
    click(list.ZgetSelectButton());
    click(dialog.ZgetConfirmScreen().ZgetOkButton());
    EXPECT_EQ(config().loadFileAsString(), "earlier");
    EXPECT_TRUE(dialog.ZgetListHolder().isVisible());
    EXPECT_EQ(results.heard().size(), 1u);
}

TEST_F(ZTouchNetworkConfigTest, aSearchWithoutDevicesEndsAtOnceAndEmptiesTheList)
{
    NETWORK_CONFIG_READY();
    ZDIALOG_TEST_NEEDS_DISPLAY();
    holdDesigns(0, { { "Lobby", "" } });
    ZTouchNetworkConfigDialog dialog;
    search(dialog);
    auto& list = dialog.ZgetListScreen();
    ASSERT_EQ(list.ZgetPanelList().getNumItems(), 1);

    proxies[0]->ZsetPanelDesign(false);
    list.ZrequestPanelConfigFiles();
    EXPECT_FALSE(list.isTimerRunning());
    EXPECT_FALSE(list.ZisSearching());
    EXPECT_EQ(list.ZgetNumDevices(), 0);
    EXPECT_EQ(list.ZgetPanelList().getNumItems(), 0);
    EXPECT_EQ(list.ZgetSearchingLabel().getParentComponent(), nullptr);
    // Nothing to select: Select reports nothing and the list stays.
    click(list.ZgetSelectButton());
    EXPECT_TRUE(dialog.ZgetListHolder().isVisible());
    EXPECT_EQ(list.ZgetSelectedDevice(), -1);
}

TEST_F(ZTouchNetworkConfigTest, selectDoesNothingWhileASearchRuns)
{
    NETWORK_CONFIG_READY();
    ZDIALOG_TEST_NEEDS_DISPLAY();
    holdDesigns(0, { { "Lobby", "" } });
    ZTouchNetworkConfigDialog dialog;
    search(dialog);
    auto& list = dialog.ZgetListScreen();
    // A device whose copy never comes keeps the search running.
    proxies[1]->ZsetPanelDesign(true);
    list.ZsetPollInterval(60000);
    list.ZrequestPanelConfigFiles();
    ASSERT_TRUE(list.ZisSearching());
    EXPECT_EQ(list.ZgetSearchingLabel().getParentComponent(), &list);
    list.ZgetPanelList().addItem("left over", 1);
    list.ZgetPanelList().setSelectedId(1, juce::dontSendNotification);
    click(list.ZgetSelectButton());
    EXPECT_EQ(list.ZgetSelectedDevice(), -1);
    EXPECT_TRUE(dialog.ZgetListHolder().isVisible());
}

TEST(ZTouchNetworkConfigScreen, aDeviceWithMoreDesignsThanIdsOffersTheFirst999)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZTempFolder folder;
    juce::String xml = "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\"/>";
    for (int i = 0; i < 1001; ++i)
        xml << "<TOLVEN_CONTROL_DEVICE NAME=\"P" << i << "\"/>";
    xml << "</ZANVOR>";
    const auto file = folder.ZgetFolder().getChildFile("7ZTouchConfig.xml");
    ASSERT_TRUE(file.replaceWithText(xml));
    ZTouchNetworkConfigScreen screen;
    screen.ZloadPanelConfigFile(0, file);
    screen.ZfillPanelList();
    auto& box = screen.ZgetPanelList();
    ASSERT_EQ(box.getNumItems(), 999);
    EXPECT_EQ(box.getItemId(998), 999) << "never the next device's first id, 1001";
    EXPECT_EQ(box.getItemText(998), " - P998");
}

struct NetworkLayoutCase
{
    int width, height;
    juce::Rectangle<int> search, select, cancel, list;
};

TEST(ZTouchNetworkConfigScreen, laysItsButtonsAndListOutForEachOrientation)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    const NetworkLayoutCase cases[] = {
        { 1024, 600, { 683, 207, 323, 55 }, { 683, 272, 323, 55 }, { 683, 337, 323, 55 }, { 33, 272, 598, 40 } },
        { 600, 1024, { 125, 645, 350, 55 }, { 125, 710, 168, 55 }, { 307, 710, 168, 55 }, { 125, 410, 350, 40 } },
    };
    ZTouchNetworkConfigScreen screen;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        screen.setSize(c.width, c.height);
        EXPECT_EQ(screen.ZgetSearchButton().getBounds(), c.search);
        EXPECT_EQ(screen.ZgetSelectButton().getBounds(), c.select);
        EXPECT_EQ(screen.ZgetCancelButton().getBounds(), c.cancel);
        EXPECT_EQ(screen.ZgetPanelList().getBounds(), c.list);
        EXPECT_EQ(screen.ZgetSearchingLabel().getBounds(), c.list.withY(c.list.getY() + 55).withHeight(25));
    }
}

TEST(ZTouchNetworkConfigConfirmScreen, theFormKeepsItsSmallestHeightAndTheLogoItsShape)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    juce::Component parent;
    ZTouchNetworkConfigConfirmScreen screen;
    parent.addAndMakeVisible(screen);
    parent.setSize(1024, 300);
    screen.ZsetScreenWidth(1024);
    EXPECT_EQ(screen.getHeight(), 353);
    parent.setSize(1024, 600);
    screen.ZupdateScreenSize();
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 1024, 600));
    // 0.26 of the 665 content column, centred, 123/527 as high.
    EXPECT_EQ(screen.ZgetLogoBounds(), juce::Rectangle<int>(246, 90, 172, 40));
    EXPECT_EQ(screen.ZgetOkButton().getBounds(), juce::Rectangle<int>(683, 310, 323, 40));
}

/** The dialog in a real window, pressed and typed into as on a touch panel. */
class ZTouchNetworkConfigFocusTest : public ZTouchNetworkConfigTest
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
    }
};

TEST_F(ZTouchNetworkConfigFocusTest, aDesignIsPickedTypedForAndAppliedByTouchInEitherOrientation)
{
    NETWORK_CONFIG_READY();
    holdDesigns(0, { { "Lobby", "" }, { "Stage", "s3cret" } });
    struct Case
    {
        int width, height;
        const char *listSnapshot, *confirmSnapshot;
    };
    for (const auto& c :
         { Case { 1024, 600, "touch-network-list-landscape.png", "touch-network-confirm-landscape.png" },
           Case { 600, 1024, "touch-network-list-portrait-window.png", "touch-network-confirm-portrait-window.png" } })
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        config().deleteFile();
        ZTouchNetworkConfigDialog dialog;
        const ClosedAtEnd closed(dialog);
        auto& list = dialog.ZgetListScreen();
        list.ZsetPollInterval(20);
        dialog.setSize(c.width, c.height);
        RegisteredRequester shell;
        ZshowModalDialog(&dialog, "Network", false, true, 34);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(list.ZgetSearchButton()));
        ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return list.ZgetPanelList().getNumItems() == 2; }));
        ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds()), c.listSnapshot);
        list.ZgetPanelList().setSelectedId(2, juce::sendNotificationSync);
        ASSERT_TRUE(ZGUITest::clickCentre(list.ZgetSelectButton()));
        auto& field = dialog.ZgetPasswordPrompt().ZgetPasswordField();
        ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return field.isShowing(); }));
        ASSERT_TRUE(ZGUITest::clickCentre(field));
        ASSERT_TRUE(ZGUITest::typeText(field, "s3cret"));
        ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return field.getText() == "s3cret"; }));
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetPasswordPrompt().ZgetEnterButton()));
        auto& confirm = dialog.ZgetConfirmScreen();
        ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return confirm.isShowing(); }));
        ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds()), c.confirmSnapshot);
        ASSERT_TRUE(ZGUITest::clickCentre(confirm.ZgetOkButton()));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { 34, ZTouchNetworkConfigDialog::applied } }));
        EXPECT_EQ(ZPanelDesignFile::ZreadDesigns(config()), (std::vector<Design> { { "Stage", "s3cret" } }));
    }
}

TEST_F(ZTouchNetworkConfigTest, showsThePortraitScreensForReview)
{
    NETWORK_CONFIG_READY();
    ZDIALOG_TEST_NEEDS_DISPLAY();
    holdDesigns(0, { { "Lobby", "" } });
    ZTouchNetworkConfigDialog dialog;
    dialog.setSize(600, 1024);
    search(dialog);
    ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                     "touch-network-list-portrait.png");
    click(dialog.ZgetListScreen().ZgetSelectButton());
    ASSERT_TRUE(dialog.ZgetConfirmScreen().isVisible());
    ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                     "touch-network-confirm-portrait.png");
}

TEST(ZTouchNetworkConfigDialog, joinsTheSweepWhenMadeAndGoesWithIt)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    ZTouchNetworkConfigDialog::ZgetInstance();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZTouchNetworkConfigDialog::ZdeleteInstance));
    ZdestroyConsoleDialogs();
    EXPECT_EQ(ZTouchNetworkConfigDialog::ZgetExistingInstance(), nullptr);
}
} // namespace
