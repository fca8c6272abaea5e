#include "ZDialogTestSupport.h"
#include "dialogs/ZNetworkInterfaceSelectionDialog.h"
#include "dialogs/ZNetworkInterfaceSelectionScreen.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using ZGUITest::writeSnapshotForReview;

ZNetworkInterfaceSelectionScreen& screenOf(ZNetworkInterfaceSelectionDialog& dialog)
{
    return *dynamic_cast<ZNetworkInterfaceSelectionScreen*>(dialog.ZgetScrollWindow().getViewedComponent());
}

TEST(ZNetworkInterfaceSelectionDialog, offersTheNonEmptyAddressesByTheirPositionAndClosesWithTheChosenId)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZNetworkInterfaceSelectionDialog dialog;
    DialogResults results(dialog, 1);
    auto& list = screenOf(dialog).ZgetChoiceList();
    EXPECT_EQ(screenOf(dialog).ZgetPromptLabel().getText(), ZgetMessageText(27));
    EXPECT_EQ(dialog.ZgetSelectedId(), 0) << "nothing to choose yet";
    EXPECT_EQ(dialog.ZgetCancelCode(), 0) << "the close button: none chosen";

    dialog.ZsetChoices(ZgetMessageText(366), { "10.77.0.1", "", "192.168.7.20" });
    EXPECT_EQ(screenOf(dialog).ZgetPromptLabel().getText(), ZgetMessageText(366));
    ASSERT_EQ(list.getNumItems(), 2);
    EXPECT_EQ(list.getItemId(1), 3) << "the caller's own position + 1";
    EXPECT_EQ(dialog.ZgetSelectedId(), 1);
    list.setSelectedId(3, juce::sendNotificationSync);
    click(dialog.ZgetOkButton());
    EXPECT_EQ(results.heard(), (std::vector<std::pair<int, int>> { { 1, 3 } }));
    writeSnapshotForReview(snapshotInWindow(dialog), "dialog-network-interface.png");

    dialog.ZsetChoices(ZgetMessageText(366), { "10.77.0.1" });
    EXPECT_EQ(list.getNumItems(), 1) << "a new fill replaces the entries";
    EXPECT_EQ(dialog.ZgetSelectedId(), 1);
}

TEST(ZNetworkInterfaceSelectionDialog, centresPromptAndListInWideAndTallWindows)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    struct Case
    {
        int width, height;
        juce::Rectangle<int> prompt, list;
        int pageHeight;
    };
    const Case cases[] = {
        { 460, 250, { 5, 32, 450, 90 }, { 55, 142, 350, 25 }, 200 }, // the dialog's own size
        { 800, 250, { 175, 32, 450, 90 }, { 225, 142, 350, 25 }, 200 }, // wider: 450 wide, centred
        { 400, 225, { 0, 20, 400, 90 }, { 50, 130, 300, 25 }, 175 }, // narrower: the whole width
        { 800, 500, { 175, 157, 450, 90 }, { 225, 267, 350, 25 }, 450 }, // taller: centred down
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ZNetworkInterfaceSelectionDialog dialog;
        dialog.setSize(c.width, c.height);
        auto& screen = screenOf(dialog);
        EXPECT_EQ(dialog.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(0, 0, c.width, c.height - 50));
        EXPECT_EQ(screen.getHeight(), c.pageHeight);
        EXPECT_EQ(screen.ZgetPromptLabel().getBounds(), c.prompt);
        EXPECT_EQ(screen.ZgetChoiceList().getBounds(), c.list);
        EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>((c.width - 70) / 2, c.height - 40, 70, 30));
    }
}
} // namespace
