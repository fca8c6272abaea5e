#include "ZTestSupport.h"
#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZControlConfigAdvanceScreen.h"
#include "dialogs/panelsetup/ZControlConfigDialog.h"
#include "dialogs/panelsetup/ZControlConfigScreen.h"
#include "dialogs/panelsetup/ZControlConfirmScreen.h"
#include "dialogs/panelsetup/ZControlExitDialog.h"
#include "dialogs/panelsetup/ZControlScreenSelectDialog.h"
#include "dialogs/panelsetup/ZControlScreenSelectScreen.h"
#include "dialogs/panelsetup/ZPanelSetupTestSupport.h"
#include "gui/ZGUITestSupport.h"
#include "gui/ZGUIThumb.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

struct ZControlScreenSelectScreenAccess
{
    static void dropLastPicture(ZControlScreenSelectScreen& screen)
    {
        ZScreenChoiceGridAccess::dropLastPicture(screen.grid);
    }
};

namespace
{
using namespace ZDialogTest;
using Heard = std::vector<std::pair<int, int>>;

juce::Array<juce::Image> pictures(int count)
{
    juce::Array<juce::Image> list;
    for (int i = 0; i < count; ++i)
        list.add(solidPicture(160, 100));
    return list;
}

juce::StringArray captions(int count)
{
    juce::StringArray list;
    for (int i = 0; i < count; ++i)
        list.add("Screen " + juce::String(i + 1));
    return list;
}

void thumbAction(ZGUIThumb& thumb, int action)
{
    const auto left = juce::ModifierKeys::leftButtonModifier;
    if (action == ZGUIThumb::pressed)
        thumb.mouseDown(ZGUITest::mouseEventOn(thumb, { 2.0f, 2.0f }, { 2.0f, 2.0f }, left));
    else if (action == ZGUIThumb::dragged)
        thumb.mouseDrag(ZGUITest::mouseEventOn(thumb, { 9.0f, 4.0f }, { 2.0f, 2.0f }, left));
    else
        thumb.mouseUp(ZGUITest::mouseEventOn(thumb, { 2.0f, 2.0f }, { 2.0f, 2.0f }, left));
    ZWidgetTest::settle();
}

TEST(ZControlScreenSelectDialog, placesTheCellsInRowsThatWrapAndIsAsHighAsItsRows)
{
    struct Case
    {
        int width, cells;
        juce::Point<int> last;
        int height;
    };
    const Case cases[] = {
        { 560, 2, { 200, 20 }, 140 },
        { 560, 3, { 380, 20 }, 260 }, // one full row: the last cell opened a second, empty row
        { 560, 4, { 20, 140 }, 260 },
        { 379, 2, { 20, 140 }, 380 }, // too narrow for two: each cell a row of its own
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.cells << " cells");
        ZControlScreenSelectDialog dialog;
        dialog.ZofferScreens(pictures(c.cells), captions(c.cells));
        auto& screen = dialog.ZgetSelectionScreen();
        screen.ZsetScreenWidth(c.width);
        const int last = c.cells - 1;
        EXPECT_EQ(screen.ZgetPicture(last)->getBounds(), juce::Rectangle<int>(c.last.x, c.last.y, 160, 100));
        EXPECT_EQ(screen.ZgetCaption(last)->getBounds(), juce::Rectangle<int>(c.last.x, c.last.y + 100, 160, 20));
        EXPECT_EQ(screen.ZgetThumb(last)->getDrawableBounds().getPosition().toInt(), c.last);
        EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, c.width, c.height));
    }

    // Lists of different lengths: nothing moves, the page keeps its size.
    ZControlScreenSelectDialog dialog;
    dialog.ZofferScreens(pictures(2), captions(2));
    auto& screen = dialog.ZgetSelectionScreen();
    screen.ZsetScreenWidth(560);
    ZControlScreenSelectScreenAccess::dropLastPicture(screen);
    screen.ZsetScreenWidth(200);
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 560, 140));
    EXPECT_EQ(screen.ZgetPicture(0)->getBounds(), juce::Rectangle<int>(20, 20, 160, 100));
}

TEST(ZControlScreenSelectDialog, aThumbPressEndsWithItsIndexPlusOneAndNothingElseOfTheThumbEndsIt)
{
    struct Case
    {
        const char* name;
        int index; // -2: leave the thumb's own
        std::vector<int> actions;
        Heard expected;
    };
    const Case cases[] = {
        { "press on the second", -2, { ZGUIThumb::pressed }, { { 5, 2 } } },
        { "drag and release", -2, { ZGUIThumb::dragged, ZGUIThumb::released }, {} },
        { "a thumb without index", -1, { ZGUIThumb::pressed }, { { 5, 0 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZControlScreenSelectDialog dialog;
        DialogResults results(dialog, 5);
        dialog.ZofferScreens(pictures(3), captions(3));
        auto& thumb = *dialog.ZgetSelectionScreen().ZgetThumb(1);
        if (c.index != -2)
            thumb.ZsetIndex(c.index);
        for (const int action : c.actions)
            thumbAction(thumb, action);
        EXPECT_EQ(results.heard(), c.expected);
    }
    ZControlScreenSelectDialog dialog;
    DialogResults results(dialog, 5);
    click(dialog.ZgetCancelButton());
    EXPECT_EQ(results.heard(), (Heard { { 5, 0 } }));
}

TEST(ZControlScreenSelectDialog, holdsTheGridAboveACentredCancelInsideAGreyOutline)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZControlScreenSelectDialog dialog;
    dialog.ZofferScreens(pictures(3), captions(3));
    dialog.setSize(600, 330);
    EXPECT_EQ(dialog.ZgetScreenHolder().getBounds(), juce::Rectangle<int>(0, 0, 600, 280));
    EXPECT_EQ(dialog.ZgetCancelButton().getBounds(), juce::Rectangle<int>(265, 290, 70, 30));
    EXPECT_EQ(dialog.ZgetSelectionScreen().getWidth(), 600);
    const auto image = snapshotInWindow(dialog);
    EXPECT_EQ(image.getPixelAt(0, 150), juce::Colour(0xFF808080));
    EXPECT_EQ(image.getPixelAt(599, 150), juce::Colour(0xFF808080));
    EXPECT_EQ(image.getPixelAt(100, 70), juce::Colours::crimson) << "the first picture";
    ZGUITest::writeSnapshotForReview(image, "panelsetup-screen-select.png");
}

TEST(ZControlExitDialog, theLeftButtonStaysAndTheRightOneLeaves)
{
    ZControlExitDialog dialog;
    DialogResults results(dialog, 7);
    EXPECT_EQ(dialog.ZgetQuestionLabel().getText(), ZgetMessageText(17));
    dialog.setSize(400, 160);
    EXPECT_EQ(dialog.ZgetQuestionLabel().getBounds(), juce::Rectangle<int>(0, 80, 400, 30));
    EXPECT_EQ(dialog.ZgetLeftButton().getBounds(), juce::Rectangle<int>(90, 120, 70, 30));
    EXPECT_EQ(dialog.ZgetRightButton().getBounds(), juce::Rectangle<int>(240, 120, 70, 30));
    click(dialog.ZgetLeftButton());
    click(dialog.ZgetRightButton());
    EXPECT_EQ(results.heard(), (Heard { { 7, 0 }, { 7, 1 } }));
}

//==============================================================================
TEST(ZControlConfigDialog, pagesFillTheirViewAboveTheMinimumAndCentreTheirRows)
{
    struct Case
    {
        int parentHeight, minimum, height, offset;
    };
    const Case cases[] = {
        { 100, 220, 220, 0 },
        { 300, 220, 300, 40 },
        { 100, 292, 292, 0 },
        { 300, 292, 300, 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.parentHeight << " / " << c.minimum);
        juce::Component parent;
        parent.setSize(500, c.parentHeight);
        ZControlConfigScreen first;
        ZControlConfigAdvanceScreen second;
        ZControlConfigPage& page = c.minimum == 220 ? (ZControlConfigPage&) first : (ZControlConfigPage&) second;
        parent.addAndMakeVisible(page);
        page.ZsetScreenWidth(500);
        EXPECT_EQ(page.getBounds(), juce::Rectangle<int>(0, 0, 500, c.height));
        EXPECT_EQ(page.ZgetVerticalOffset(), c.offset);
        parent.removeChildComponent(&page);
    }

    // The columns: the whole width when narrow, a 450-pixel column in the middle when wide.
    const struct
    {
        int width, x0, w1;
    } columns[] = { { 400, 20, 240 }, { 450, 20, 290 }, { 650, 120, 290 } };
    for (const auto& c : columns)
    {
        SCOPED_TRACE(c.width);
        ZControlConfigDialog dialog;
        dialog.setSize(c.width, 395);
        auto& first = dialog.ZgetConfigScreen();
        auto& second = dialog.ZgetAdvanceScreen();
        const int o1 = first.ZgetVerticalOffset();
        const int o2 = second.ZgetVerticalOffset();
        EXPECT_EQ(first.getHeight(), 300);
        EXPECT_EQ(o1, 40);
        EXPECT_EQ(first.ZgetCaption(2).getBounds(), juce::Rectangle<int>(c.x0, o1 + 80, 120, 25));
        EXPECT_EQ(first.ZgetInterfaceBox().getBounds(), juce::Rectangle<int>(c.x0 + 120, o1 + 80, c.w1, 25));
        EXPECT_EQ(first.ZgetMacLabel().getBounds(), juce::Rectangle<int>(c.x0 + 120, o1 + 110, c.w1, 25));
        EXPECT_EQ(second.ZgetChoice(3).getBounds(), juce::Rectangle<int>(c.x0 + 120, o2 + 224, c.w1, 25));
        EXPECT_EQ(second.ZgetDescription(1).getBounds(), juce::Rectangle<int>(c.x0 + 120, o2 + 115, c.w1, 38));
        EXPECT_EQ(dialog.ZgetFirstPageHolder().getBounds(), juce::Rectangle<int>(0, 0, c.width, 300));
        EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(c.width / 2 - 110, 340, 70, 30));
        EXPECT_EQ(dialog.ZgetAdvancedButton().getBounds(), juce::Rectangle<int>((c.width - 200) / 2, 300, 200, 30));
        EXPECT_EQ(dialog.ZgetFooterLabel().getBounds(), juce::Rectangle<int>(0, 375, c.width, 15));
    }
}

TEST(ZControlConfigDialog, applyWritesTheChoicesThatNameAValueAndSavesTheSettings)
{
    SettingsInTempFolder saved;
    saved.settings.ZsetLastUsedIP("10.77.0.1");
    struct Case
    {
        const char* name;
        int language; // item id; 0 for none chosen
        const char* address;
        int offline, dspRead, thirdPartyRead, readMode;
        const char* expected;
    };
    const Case cases[] = {
        { "every choice", 4, "10.77.0.9", 3, 7, 4, 2, "3 10.77.0.9 12 300 30 TRUE" },
        { "no language, ids out of range", 0, "10.77.0.9", 0, 0, 0, 1, "3 10.77.0.9 12 300 30 FALSE" },
        { "first items, unchanged address", 1, "10.77.0.9", 1, 1, 1, 0, "0 10.77.0.9 3 0 0 FALSE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZControlConfigDialog dialog;
        DialogResults results(dialog, 9);
        auto& first = dialog.ZgetConfigScreen();
        auto& second = dialog.ZgetAdvanceScreen();
        first.ZsetInterfaces({ "10.77.0.1", "10.77.0.9" }, c.address);
        first.ZgetLanguageBox().setSelectedId(c.language, juce::dontSendNotification);
        const int ids[] = { c.offline, c.dspRead, c.thirdPartyRead, c.readMode };
        for (int row = 0; row < 4; ++row)
            second.ZgetChoice(row).setSelectedId(ids[row], juce::dontSendNotification);
        saved.settings.ZgetSettingsFile().deleteFile();
        click(dialog.ZgetAdvancedButton());
        EXPECT_FALSE(dialog.ZisFirstPageShown());
        click(dialog.ZgetOkButton());
        EXPECT_TRUE(dialog.ZisFirstPageShown()) << "the next showing opens on the first page";
        EXPECT_EQ(results.heard(), (Heard { { 9, 1 } }));
        EXPECT_EQ(savedPanelSettings(saved), c.expected);
    }
    EXPECT_EQ(ZgetUITextLanguage(), 0) << "the first item is English again";
}

TEST(ZControlConfigDialog, cancelOnTheSecondPageReturnsToTheFirstAndWritesNothing)
{
    SettingsInTempFolder saved;
    ZControlConfigDialog dialog;
    DialogResults results(dialog, 9);
    click(dialog.ZgetAdvancedButton());
    EXPECT_FALSE(dialog.ZgetFirstPageHolder().isVisible());
    EXPECT_TRUE(dialog.ZgetSecondPageHolder().isVisible());
    EXPECT_TRUE(dialog.ZgetBackButton().isVisible());
    EXPECT_FALSE(dialog.ZgetAdvancedButton().isVisible());
    dialog.ZgetAdvanceScreen().ZgetChoice(0).setSelectedId(3, juce::dontSendNotification);
    click(dialog.ZgetCancelButton());
    EXPECT_TRUE(dialog.ZisFirstPageShown());
    EXPECT_TRUE(dialog.ZgetFirstPageHolder().isVisible());
    EXPECT_FALSE(dialog.ZgetBackButton().isVisible());
    EXPECT_EQ(results.heard(), (Heard { { 9, 0 } }));
    EXPECT_EQ(saved.settings.ZgetOfflineTolerance(), 3);
    EXPECT_FALSE(saved.settings.ZgetSettingsFile().existsAsFile());
}

TEST(ZControlConfigDialog, showsItsPagesForReview)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    ZControlConfigDialog dialog;
    dialog.ZgetConfigScreen().ZsetInterfaces({ "10.77.0.1", "192.168.7.20" }, "10.77.0.1");
    const auto first = snapshotInWindow(dialog);
    ZGUITest::writeSnapshotForReview(first, "panelsetup-config-basic.png");
    click(dialog.ZgetAdvancedButton());
    const auto second = snapshotInWindow(dialog);
    ZGUITest::writeSnapshotForReview(second, "panelsetup-config-advanced.png");
    // Each page draws its own rows where the other has nothing.
    const auto languageBox = dialog.ZgetConfigScreen().ZgetLanguageBox().getBounds().getCentre();
    const auto descriptionRow = dialog.ZgetAdvanceScreen().ZgetChoice(3).getBounds().getCentre();
    EXPECT_NE(first.getPixelAt(languageBox.x, languageBox.y), windowBackground());
    EXPECT_EQ(first.getPixelAt(descriptionRow.x, descriptionRow.y), windowBackground());
    EXPECT_NE(second.getPixelAt(descriptionRow.x, descriptionRow.y), windowBackground());
}

//==============================================================================
/** Hears the codes of a screen. */
struct HeardCodes final : ZDialogScreenListener
{
    void ZscreenResult(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

TEST(ZControlConfirmScreen, returnConfirmsEvenWithoutAPasswordAndEscapeCancels)
{
    ZControlConfirmScreen screen;
    HeardCodes heard;
    screen.ZaddScreenListener(&heard);
    screen.setSize(500, 400);
    screen.ZsetPrompt("Apply?", true);
    EXPECT_TRUE(screen.ZgetPasswordEditor().isVisible());
    ZWidgetTest::press(screen.ZgetPasswordEditor(), juce::KeyPress::returnKey);
    ZWidgetTest::typeInto(screen.ZgetPasswordEditor(), "secret");
    EXPECT_EQ(screen.ZgetPassword(), "secret");
    ZWidgetTest::press(screen.ZgetPasswordEditor(), juce::KeyPress::escapeKey);
    click(screen.ZgetEnterButton());
    click(screen.ZgetConfirmButton());
    click(screen.ZgetCancelButton());
    EXPECT_EQ(heard.codes, (std::vector<int> { 0, 3, 0, 0, 3 }));

    screen.ZsetPrompt("Again?", false);
    EXPECT_EQ(screen.ZgetPassword(), "") << "a new prompt empties the entry";
    screen.ZremoveScreenListener(&heard);
}

TEST(ZControlConfirmScreen, laysOutTheQuestionWithOrWithoutThePasswordEntry)
{
    ZControlConfirmScreen screen;
    screen.setSize(500, 400);
    screen.ZsetPrompt("With password", true);
    EXPECT_EQ(screen.ZgetMessageLabel().getBounds(), juce::Rectangle<int>(30, 30, 440, 90));
    EXPECT_EQ(screen.ZgetPasswordCaption().getBounds(), juce::Rectangle<int>(30, 120, 440, 20));
    EXPECT_EQ(screen.ZgetPasswordEditor().getBounds(), juce::Rectangle<int>(125, 145, 250, 20));
    EXPECT_EQ(screen.ZgetEnterButton().getBounds(), juce::Rectangle<int>(375, 145, 60, 20));
    EXPECT_EQ(screen.ZgetConfirmButton().getBounds(), juce::Rectangle<int>(110, 300, 100, 30));
    EXPECT_EQ(screen.ZgetCancelButton().getBounds(), juce::Rectangle<int>(290, 300, 100, 30));

    screen.ZsetPrompt("Without", false);
    EXPECT_EQ(screen.ZgetMessageLabel().getBounds(), juce::Rectangle<int>(30, 80, 440, 270));
    EXPECT_EQ(screen.ZgetMessageLabel().getText(), "Without");
    EXPECT_FALSE(screen.ZgetPasswordEditor().isVisible());
    EXPECT_FALSE(screen.ZgetPasswordCaption().isVisible());
    EXPECT_FALSE(screen.ZgetEnterButton().isVisible()) << "no confirming button left alone on the question";
}
} // namespace
