#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZTouchAboutDialog.h"
#include "dialogs/panelsetup/ZTouchAboutScreen.h"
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

TEST_F(ZTouchAboutDialogFocusTest, showsTheVersionInGreyOnBlackAndItsButtonCloses)
{
    ZTouchAboutDialog dialog;
    const ClosedAtEnd closed(dialog);
    auto& screen = dialog.ZgetScreen();
    screen.ZsetTexts("Zanvor Designer", "Touch panel setup", "");
    RegisteredRequester shell;
    ZshowModalDialog(&dialog, "About", false, true, 36);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    const auto image = screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
    ZGUITest::writeSnapshotForReview(image, "touch-about-landscape.png");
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

TEST(ZTouchAboutDialog, showsThePortraitForReviewAndGoesWithTheSweep)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    auto* dialog = ZTouchAboutDialog::ZgetInstance();
    dialog->setSize(600, 1024);
    dialog->ZgetScreen().ZsetTexts("Zanvor Designer", "Touch panel setup", "");
    ZGUITest::writeSnapshotForReview(dialog->createComponentSnapshot(dialog->getLocalBounds(), true, 1.0f),
                                     "touch-about-portrait.png");
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZTouchAboutDialog::ZdeleteInstance));
    ZdestroyConsoleDialogs();
    EXPECT_EQ(ZTouchAboutDialog::ZgetExistingInstance(), nullptr);
}
} // namespace
