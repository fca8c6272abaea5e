#include "ZDialogTestSupport.h"
#include "dialogs/ZConsoleStartUpDialog.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using ZGUITest::writeSnapshotForReview;

/** The dialog writes Settings.xml: the settings live in a folder of the test's own. */
class ZConsoleStartUpDialogTest : public ::testing::Test
{
protected:
    SettingsInTempFolder saved;
    ZSystemSettings& settings = saved.settings;
};

TEST_F(ZConsoleStartUpDialogTest, savesTheInverseOfTheTickAndClosesWithTheButtonsCode)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    struct Case
    {
        int button; // 0..3 the options, 4 "Exit"
        bool ticked;
        int code;
        const char* written;
    };
    const Case cases[] = {
        { 1, true, 2, "FALSE" }, { 1, false, 2, "TRUE" }, { 0, false, 1, "TRUE" },
        { 2, true, 3, "FALSE" }, { 3, false, 4, "TRUE" }, { 4, true, -1, "FALSE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "button " << c.button << (c.ticked ? " ticked" : " clear"));
        ASSERT_TRUE(settings.ZgetSettingsFile().deleteFile());
        ZConsoleStartUpDialog dialog;
        DialogResults results(dialog, 3);
        dialog.ZgetDoNotShowToggle().setToggleState(c.ticked, juce::dontSendNotification);
        click(c.button < 4 ? static_cast<juce::Button&>(dialog.ZgetOptionButton(c.button)) : dialog.ZgetExitButton());
        EXPECT_EQ(results.heard(), (std::vector<std::pair<int, int>> { { 3, c.code } }));
        EXPECT_EQ(saved.savedDisplayStartup(), c.written) << "written at once";
        EXPECT_EQ(settings.ZgetDisplayStartup(), ! c.ticked);
    }
}

TEST_F(ZConsoleStartUpDialogTest, showsItsTextsInTheCurrentLanguageAtItsSize)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleStartUpDialog dialog;
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(0, 0, 650, 430));
    EXPECT_EQ(dialog.ZgetOptionButton(2).getButtonText(), "Start \"Network View\"");
    EXPECT_EQ(dialog.ZgetExitButton().getButtonText(), "Exit");
    EXPECT_EQ(dialog.ZgetExitButton().getBounds(), juce::Rectangle<int>(560, 395, 80, 25));
    EXPECT_FALSE(dialog.ZgetDoNotShowToggle().getToggleState());
    dialog.ZsetBanner({}, "Zanvor Designer" + ZgetUIText(525));
    EXPECT_EQ(dialog.ZgetBannerLabel().getText(), "Zanvor Designer Startup");
}

TEST_F(ZConsoleStartUpDialogTest, scalesTheBannerToFitItsBoxKeepingItsProportions)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    struct Case
    {
        int width, height, drawnWidth, drawnHeight;
    };
    const Case cases[] = { { 300, 60, 150, 30 }, { 100, 100, 50, 50 }, { 120, 40, 120, 40 }, { 600, 400, 75, 50 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ZConsoleStartUpDialog dialog;
        dialog.ZsetBannerPicture(solidPicture(c.width, c.height));
        const auto drawn = boundsOfDrawing(snapshotInWindow(dialog), { 0, 0, 220, 79 }, windowBackground());
        EXPECT_EQ(drawn, juce::Rectangle<int>(50, 20, c.drawnWidth, c.drawnHeight));
    }
}

TEST_F(ZConsoleStartUpDialogTest, takesItsBannerFromTheEmbeddedPictures)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleStartUpDialog dialog;
    dialog.ZsetBanner("LogoWhiteOnBlack_png", "Zanvor Designer Startup");
    EXPECT_EQ(dialog.ZgetBannerBounds(), juce::Rectangle<int>(50, 20, 150, 30)) << "a 200 x 40 logo";
    writeSnapshotForReview(snapshotInWindow(dialog), "dialog-start-up.png");
    dialog.ZsetBanner("NoSuchPicture_png", "Zanvor Designer Startup");
    EXPECT_EQ(dialog.ZgetBannerBounds(), juce::Rectangle<int>(50, 20, 150, 30)) << "an unknown name keeps it";
    dialog.ZsetBanner("SystemDevice_xml", "Zanvor Designer Startup");
    EXPECT_TRUE(dialog.ZgetBannerBounds().isEmpty()) << "bytes that are no picture leave none";
    dialog.ZsetBanner("LogoWhiteOnBlack_png", "Zanvor Designer Startup");
    dialog.ZsetBanner({}, {});
    EXPECT_TRUE(dialog.ZgetBannerBounds().isEmpty()) << "an empty name clears it";
    EXPECT_TRUE(boundsOfDrawing(snapshotInWindow(dialog), { 0, 0, 220, 79 }, windowBackground()).isEmpty());
}
} // namespace
