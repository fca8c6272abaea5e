#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZTouchAboutDialog.h"
#include "dialogs/panelsetup/ZTouchAboutScreen.h"
#include "dialogs/panelsetup/ZTouchNetworkSelectionDialog.h"
#include "dialogs/panelsetup/ZTouchNetworkSelectionScreen.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogWindow.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using Heard = std::vector<std::pair<int, int>>;

struct AboutLayoutCase
{
    int width, height;
    juce::Rectangle<int> logo, first, third, button, version;
};

TEST(ZTouchAboutScreen, laysTheLogoTextsButtonAndVersionOutForEachOrientation)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    const AboutLayoutCase cases[] = {
        { 1024,
          600,
          { 243, 112, 178, 41 },
          { 33, 208, 598, 30 },
          { 33, 408, 598, 40 },
          { 701, 272, 287, 55 },
          { 157, 463, 350, 25 } },
        { 600,
          1024,
          { 160, 259, 280, 65 },
          { 30, 409, 540, 30 },
          { 30, 639, 540, 40 },
          { 60, 709, 480, 55 },
          { 125, 895, 350, 25 } },
    };
    ZTouchAboutScreen screen;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        screen.setSize(c.width, c.height);
        EXPECT_EQ(screen.ZgetLogoBounds(), c.logo);
        EXPECT_EQ(screen.ZgetLabel(0).getBounds(), c.first);
        EXPECT_EQ(screen.ZgetLabel(2).getBounds(), c.third);
        EXPECT_EQ(screen.ZgetButton().getBounds(), c.button);
        EXPECT_EQ(screen.ZgetVersionBounds(), c.version);
    }
}

/** The About dialog in a real window. */
class ZTouchAboutDialogFocusTest : public DialogWindowsTest
{
};

TEST_F(ZTouchAboutDialogFocusTest, showsTheVersionInGreyOnBlackAndItsButtonClosesInEitherOrientation)
{
    struct Case
    {
        int width, height;
        const char* snapshot;
    };
    for (const auto& c :
         { Case { 1024, 600, "touch-about-landscape.png" }, Case { 600, 1024, "touch-about-portrait.png" } })
    {
        SCOPED_TRACE(c.snapshot);
        ZTouchAboutDialog dialog;
        const ClosedAtEnd closed(dialog);
        auto& screen = dialog.ZgetScreen();
        screen.ZsetTexts("Zanvor Designer", "Touch panel setup", "");
        dialog.setSize(c.width, c.height);
        RegisteredRequester shell;
        ZshowModalDialog(&dialog, "About", false, true, 36);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        const auto image = screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
        ZGUITest::writeSnapshotForReview(image, c.snapshot);
        EXPECT_TRUE(ZGUITest::pixelIsColour(image, 5, 5, juce::Colours::black));
        // A pixel wholly inside a stroke of the version text has the text's own colour.
        const auto area = screen.ZgetVersionBounds();
        juce::Point<int> inStroke { -1, -1 };
        for (int y = area.getY(); y < area.getBottom() && inStroke.x < 0; ++y)
            for (int x = area.getX(); x < area.getRight() && inStroke.x < 0; ++x)
                if (ZGUITest::pixelIsColour(image, x, y, juce::Colour(ZTouchAboutScreen::versionColour)))
                    inStroke = { x, y };
        ASSERT_GE(inStroke.x, 0) << "no pixel of the version's colour";
        EXPECT_TRUE(ZGUITest::pixelIsColour(image, area.getX() + 2, area.getY() + 2, juce::Colours::black))
            << "the text is centred, not at the rectangle's left";

        ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetButton()));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { 36, 0 } }));
    }
}

TEST(ZTouchAboutDialog, goesWithTheSweep)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    ZTouchAboutDialog::ZgetInstance();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZTouchAboutDialog::ZdeleteInstance));
    ZdestroyConsoleDialogs();
    EXPECT_EQ(ZTouchAboutDialog::ZgetExistingInstance(), nullptr);
}
} // namespace

namespace
{
/** The network interface choice in a real window. */
class ZTouchNetworkSelectionFocusTest : public DialogWindowsTest
{
};

TEST_F(ZTouchNetworkSelectionFocusTest, theNextButtonClosesWithTheChosenIdOrZeroWithoutOneInEitherOrientation)
{
    ZTouchNetworkSelectionDialog dialog;
    const ClosedAtEnd closed(dialog);
    auto& screen = dialog.ZgetScreen();
    screen.ZsetInterfaces({ "10.77.0.1", "", "192.168.1.20" });
    ASSERT_EQ(screen.ZgetInterfaceList().getNumItems(), 2);
    {
        RegisteredRequester shell;
        ZshowModalDialog(&dialog, "Network", false, true, 37);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds(), true, 1.0f),
                                         "touch-network-selection-landscape.png");
        ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetNextButton()));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { 37, 0 } }));
    }
    {
        RegisteredRequester shell;
        screen.ZgetInterfaceList().setSelectedId(2, juce::dontSendNotification);
        dialog.setSize(600, 1024);
        ZshowModalDialog(&dialog, "Network", false, true, 37);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetNextButton()));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { 37, 2 } }));
    }
}

TEST(ZTouchNetworkSelectionScreen, laysItsPartsOutForEachOrientation)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    ZTouchNetworkSelectionDialog dialog;
    auto& screen = dialog.ZgetScreen();
    // 1024 x 600: d = 440, gap 5, t = 215; the next button centred in the 359 button column.
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 1024, 600));
    EXPECT_EQ(screen.ZgetInterfaceList().getBounds(), juce::Rectangle<int>(33, 345, 598, 40));
    EXPECT_EQ(screen.ZgetNextButton().getBounds(), juce::Rectangle<int>(809, 265, 70, 70));
    EXPECT_EQ(screen.ZgetLogoBounds(), juce::Rectangle<int>(246, 66, 172, 40));
    // 600 x 1024: d = 864, gap 10, t = 281; the next button t + 35 above the bottom.
    dialog.setSize(600, 1024);
    EXPECT_EQ(screen.ZgetInterfaceList().getBounds(), juce::Rectangle<int>(30, 421, 540, 40));
    EXPECT_EQ(screen.ZgetNextButton().getBounds(), juce::Rectangle<int>(265, 708, 70, 70));
    ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds(), true, 1.0f),
                                     "touch-network-selection-portrait.png");
}

TEST(ZTouchNetworkSelectionDialog, goesWithTheSweep)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    ZTouchNetworkSelectionDialog::ZgetInstance();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZTouchNetworkSelectionDialog::ZdeleteInstance));
    ZdestroyConsoleDialogs();
    EXPECT_EQ(ZTouchNetworkSelectionDialog::ZgetExistingInstance(), nullptr);
}
} // namespace
