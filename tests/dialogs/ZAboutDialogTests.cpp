#include "ZDialogTestSupport.h"
#include "app/ZEditionTables.h"
#include "app/ZProgramVersion.h"
#include "dialogs/ZAboutDialog.h"
#include "dialogs/ZAboutScreen.h"
#include "gui/ZScrollWindow.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using ZGUITest::writeSnapshotForReview;

/** The page alone, drawn over a background of its own, as wide as asked. */
juce::Image snapshotOfPage(ZAboutScreen& screen)
{
    juce::Image image(juce::Image::ARGB, screen.getWidth(), screen.getHeight(), true);
    juce::Graphics g(image);
    g.fillAll(windowBackground());
    screen.paintEntireComponent(g, true);
    return image;
}

TEST(ZAboutScreen, scalesTheLogoToTheUsedWidthAndStacksTheTextsBelow)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    struct Case
    {
        int pageWidth, logoWidth, logoHeight;
        int usedWidth, drawnHeight, left;
    };
    const Case cases[] = {
        { 250, 540, 100, 230, 42, 10 }, // the column is the page less 20 pixels
        { 600, 540, 100, 270, 50, 165 }, // at most 270, centred
        { 600, 0, 0, 270, 0, 165 }, // no logo: the texts move up
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "page " << c.pageWidth << ", logo " << c.logoWidth << " x " << c.logoHeight);
        ZAboutScreen screen;
        screen.ZsetLogo(c.logoWidth > 0 ? solidPicture(c.logoWidth, c.logoHeight) : juce::Image());
        screen.ZsetWidth(c.pageWidth);
        EXPECT_EQ(screen.ZgetUsedWidth(), c.usedWidth);
        EXPECT_EQ(screen.ZgetLogoHeight(), c.drawnHeight);
        EXPECT_EQ(screen.getHeight(), c.drawnHeight + 85) << "without a view, as high as the stack";
        EXPECT_EQ(screen.ZgetTitleLabel().getBounds(),
                  juce::Rectangle<int>(c.left, c.drawnHeight + 20, c.usedWidth, 25));
        EXPECT_EQ(screen.ZgetTextLabel().getBounds(),
                  juce::Rectangle<int>(c.left, c.drawnHeight + 55, c.usedWidth, 20));
        const auto drawn =
            boundsOfDrawing(snapshotOfPage(screen), { 0, 0, c.pageWidth, c.drawnHeight + 20 }, windowBackground());
        if (c.drawnHeight > 0)
            EXPECT_EQ(drawn, juce::Rectangle<int>(c.left, 10, c.usedWidth, c.drawnHeight));
        else
            EXPECT_TRUE(drawn.isEmpty());
    }
}

TEST(ZAboutDialog, centresTheStackInTheHeightItsScrollWindowShows)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZAboutDialog dialog;
    auto& screen = *dynamic_cast<ZAboutScreen*>(dialog.ZgetScrollWindow().getViewedComponent());
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(0, 0, 250, 300));
    EXPECT_EQ(dialog.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(0, 0, 250, 250));
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(90, 260, 70, 30));

    // 200 x 40 at 230 wide: a logo 46 high, a stack of 131 in a view of 250.
    dialog.ZsetInfo(ZgetEditionLogoResource(0), juce::String("Zanvor Designer ") + ZprogramVersion,
                    ZgetEditionLegalNotice(0));
    EXPECT_EQ(screen.ZgetLogoHeight(), 46);
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 250, 250));
    EXPECT_EQ(screen.ZgetTopOffset(), (250 - 131) / 2);
    EXPECT_EQ(screen.ZgetTitleLabel().getY(), 59 + 46 + 20);
    EXPECT_EQ(screen.ZgetTitleLabel().getText(), "Zanvor Designer 4.13.0");
    writeSnapshotForReview(snapshotInWindow(dialog), "dialog-about.png");

    dialog.ZsetInfo({}, "Zanvor Designer 4.13.0", {});
    EXPECT_EQ(screen.ZgetTopOffset(), (250 - 85) / 2) << "without a logo";
    EXPECT_EQ(screen.ZgetTitleLabel().getY(), screen.ZgetTopOffset() + 20);
    EXPECT_EQ(screen.ZgetTextLabel().getY(), screen.ZgetTopOffset() + 55);

    dialog.setSize(250, 120);
    EXPECT_EQ(screen.getHeight(), 85) << "a view lower than the stack scrolls";
    EXPECT_EQ(screen.ZgetTopOffset(), 0);
}

TEST(ZAboutDialog, closesWithZeroOnOk)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZAboutDialog dialog;
    DialogResults results(dialog, 5);
    click(dialog.ZgetOkButton());
    EXPECT_EQ(results.heard(), (std::vector<std::pair<int, int>> { { 5, 0 } }));
}
} // namespace
