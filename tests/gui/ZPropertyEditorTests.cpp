#include "ZPropertyEditorTestSupport.h"
#include "app/ZSystemSettings.h"
#include "gui/ZBaseActionButton.h"
#include "gui/ZBaseActionList.h"
#include "gui/ZBasePercentageBar.h"
#include "gui/ZBooleanCheckBox.h"
#include "gui/ZFileSelectionBox.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ZWidgetTest;

namespace
{
constexpr int editorPropertyID = 23;

/** Holds one editor as the property sheet does: id, listener, enabled, laid out, shown. */
template <typename Editor>
struct HeldEditor
{
    explicit HeldEditor(juce::Rectangle<int> bounds = { 0, 0, 240, 24 })
    {
        editor.ZsetPropertyID(editorPropertyID);
        editor.ZaddListener(&log);
        editor.ZsetEnabled(true);
        editor.ZsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        editor.ZsetVisible(true);
    }
    ~HeldEditor() { editor.ZremoveListener(&log); }

    Editor editor;
    ReportLog log;
};

void mixEditor(ZPropertyInputBox& editor)
{
    editor.ZsetSelectionState(true, false);
}

juce::var actionListEntries(int count)
{
    juce::Array<juce::var> entries;
    for (int i = 0; i < count; ++i)
        entries.add("Entry " + juce::String(i + 1));
    return entries;
}

/** Counts the near-black pixels of a region of a snapshot: text drawn there. */
int darkPixelsIn(const juce::Image& image, juce::Rectangle<int> area)
{
    int dark = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y).getBrightness() < 0.3f)
                ++dark;
    return dark;
}
} // namespace

//==============================================================================
TEST(ZBooleanCheckBox, showsAGivenValueEvenWhenMixedAndReportsEachClick)
{
    HeldEditor<ZBooleanCheckBox> held;
    auto& box = held.editor;
    auto& button = box.ZgetButton();
    EXPECT_EQ(button.getButtonText(), "OFF");

    mixEditor(box);
    box.ZsetValue(true);
    EXPECT_EQ(button.getButtonText(), "ON");
    EXPECT_TRUE(button.getToggleState());

    box.ZshowMixedValue();
    EXPECT_EQ(button.getButtonText(), "<-->");
    EXPECT_TRUE(button.getToggleState()) << "the tick stays";
    clickEditorButton(button);
    EXPECT_EQ(held.log.take(), Reports({ "23:bfalse" }));
    EXPECT_EQ(button.getButtonText(), "OFF");
    clickEditorButton(button);
    EXPECT_EQ(held.log.take(), Reports({ "23:btrue" }));
    EXPECT_EQ(button.getButtonText(), "ON");

    box.ZsetValue(false);
    EXPECT_EQ(held.log.take(), Reports()) << "a value set from outside is no click";
    EXPECT_FALSE(button.getToggleState());
}

TEST(ZBooleanCheckBox, aBoxThatShowedTheMixedLabelShowsTheStateItIsGivenAgain)
{
    // The state already equals the value: the label must still lose the mixed placeholder.
    HeldEditor<ZBooleanCheckBox> held;
    auto& box = held.editor;
    box.ZsetValue(true);
    box.ZshowMixedValue();
    box.ZsetSelectionState(false, true);
    box.ZsetValue(true);
    EXPECT_EQ(box.ZgetButton().getButtonText(), "ON");
}

//==============================================================================
TEST(ZBaseActionButton, reportsItsTextAndIsDisabledWhenMixed)
{
    HeldEditor<ZBaseActionButton> held;
    auto& action = held.editor;
    auto& button = action.ZgetButton();
    action.ZsetText("Detail Config");
    clickEditorButton(button);
    EXPECT_EQ(held.log.take(), Reports({ "23:sDetail Config" }));

    mixEditor(action);
    action.ZshowMixedValue();
    action.ZsetText("Load Coefficients");
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.getButtonText(), "Load Coefficients");

    for (const bool enabled : { false, true })
    {
        action.ZsetEnabled(enabled);
        EXPECT_EQ(button.isEnabled(), enabled);
        EXPECT_EQ(button.findColour(juce::TextButton::buttonColourId),
                  juce::Colour(enabled ? 0xFFEDEDEDu : 0xFF9A9A9Au));
    }
}

//==============================================================================
TEST(ZBaseActionList, showsOneRowAndDeleteButtonPerEntryUpToThirtyTwo)
{
    struct Case
    {
        const char* name;
        int entries;
        bool keepLast;
        int buttons;
        bool enabled;
    };
    const Case cases[] = {
        { "the last entry kept", 1, true, 1, false },
        { "two entries, the last kept", 2, true, 2, true },
        { "one entry that may go", 1, false, 1, true },
        { "33 entries", 33, true, 32, true },
        { "none", 0, true, 0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HeldEditor<ZBaseActionList> held;
        auto& list = held.editor;
        if (c.keepLast)
            list.ZsetKeepLastEntry();
        const auto value = actionListEntries(c.entries);
        list.ZsetEntries(value.getArray());
        list.ZsetSize(240, 18 + 35 * c.entries);

        EXPECT_EQ(list.getNumChildComponents(), c.buttons);
        for (int i = 0; i < c.buttons; ++i)
        {
            auto& button = list.ZgetDeleteButton(i);
            EXPECT_EQ(button.getParentComponent(), &list);
            EXPECT_TRUE(button.isVisible());
            EXPECT_EQ(button.getButtonText(), ZgetUIText(89));
            EXPECT_EQ(button.isEnabled(), c.enabled);
            EXPECT_EQ(button.findColour(juce::TextButton::buttonColourId),
                      juce::Colour(c.enabled ? 0xFFFFC0CBu : 0xFF9A9A9Au));
            EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(240 - 32, 18 + 35 * i, 30, 18));
        }
    }
}

TEST(ZBaseActionList, paintsEachEntryInAGreyRowAndReportsTheRowOfTheDeletePressed)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    HeldEditor<ZBaseActionList> held;
    auto& list = held.editor;
    const auto value = actionListEntries(3);
    list.ZsetEntries(value.getArray());
    list.ZsetSize(240, 18 + 35 * 3);

    const auto image = list.createComponentSnapshot(list.getLocalBounds(), true, 1.0f);
    for (int row = 0; row < 3; ++row)
    {
        SCOPED_TRACE(row);
        const int y = 18 + 35 * row;
        EXPECT_EQ(image.getPixelAt(150, y + 24), juce::Colour(0xFF9A9A9A)) << "below the text, inside the row";
        EXPECT_GT(darkPixelsIn(image, { 2, y, 100, 18 }), 10) << "the entry's text";
        EXPECT_NE(image.getPixelAt(150, y + 31), juce::Colour(0xFF9A9A9A)) << "the gap between rows";
    }

    clickEditorButton(list.ZgetDeleteButton(2));
    EXPECT_EQ(held.log.take(), Reports({ "23:i2" }));
}

TEST(ZBaseActionList, paintsItsOwnCopyAfterTheHoldersValueIsGone)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    HeldEditor<ZBaseActionList> held;
    auto& list = held.editor;
    {
        // The holder's value goes with a new selection before the list paints again.
        auto value = std::make_unique<juce::var>(actionListEntries(2));
        list.ZsetEntries(value->getArray());
    }
    list.ZsetSize(240, 18 + 35 * 2);
    const auto image = list.createComponentSnapshot(list.getLocalBounds(), true, 1.0f);
    EXPECT_GT(darkPixelsIn(image, { 2, 18 + 35, 100, 18 }), 10);
    EXPECT_EQ(list.ZgetEntryCount(), 2);
}

TEST(ZBaseActionList, aDisabledListStaysDisabledThroughNewEntriesAndMixedShowsNone)
{
    HeldEditor<ZBaseActionList> held;
    auto& list = held.editor;
    list.ZsetEnabled(false); // the holder's order: enabled state first, then the value
    const auto value = actionListEntries(2);
    list.ZsetEntries(value.getArray());
    EXPECT_FALSE(list.ZgetDeleteButton(0).isEnabled());
    EXPECT_FALSE(list.ZgetDeleteButton(1).isEnabled());

    list.ZsetEnabled(true);
    EXPECT_TRUE(list.ZgetDeleteButton(1).isEnabled());

    mixEditor(list);
    list.ZshowMixedValue();
    EXPECT_EQ(list.ZgetEntryCount(), 0);
    EXPECT_EQ(list.getNumChildComponents(), 0);
}

//==============================================================================
namespace
{
/** A file box with the alert seam's scripted chooser, the settings' last folder kept and given
    back, and two pictures to choose from. */
class ZFileSelectionBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedLastFolder = ZSystemSettings::Zget().ZgetLastFolder();
        ZSystemSettings::Zget().ZsetLastFolder(startFolder.ZgetFolder().getFullPathName());
        for (auto* name : { "a.png", "b.png" })
            ASSERT_TRUE(pictures.ZgetChildFile(name).replaceWithText("picture"));
    }

    void TearDown() override { ZSystemSettings::Zget().ZsetLastFolder(savedLastFolder); }

    static juce::String lastFolder() { return ZSystemSettings::Zget().ZgetLastFolder(); }

    juce::String savedLastFolder;
    ZTempFolder startFolder, pictures;
    ZScriptedAlerts alerts;
    HeldEditor<ZFileSelectionBox> held { { 5, 6, 201, 41 } };
    ZFileSelectionBox& box = held.editor;
};
} // namespace

TEST_F(ZFileSelectionBoxTest, laysOutThePathOverTheTwoButtons)
{
    EXPECT_EQ(box.ZgetComponent()->getBounds(), juce::Rectangle<int>(5, 6, 201, 41));
    EXPECT_EQ(box.ZgetPathField().getBounds(), juce::Rectangle<int>(0, 0, 201, 20));
    EXPECT_EQ(box.ZgetSelectButton().getBounds(), juce::Rectangle<int>(30, 21, 85, 19));
    EXPECT_EQ(box.ZgetClearButton().getBounds(), juce::Rectangle<int>(116, 21, 85, 19));
    box.ZsetSize(100, 30);
    EXPECT_EQ(box.ZgetComponent()->getBounds(), juce::Rectangle<int>(5, 6, 100, 30));
    EXPECT_EQ(box.ZgetClearButton().getBounds(), juce::Rectangle<int>(65, 16, 35, 14));
    box.ZsetPosition(0, 50);
    EXPECT_EQ(box.ZgetComponent()->getBounds(), juce::Rectangle<int>(0, 50, 100, 30));

    EXPECT_EQ(box.ZgetSelectButton().getButtonText(), ZgetUIText(651));
    EXPECT_EQ(box.ZgetClearButton().getButtonText(), ZgetUIText(35));
    EXPECT_FALSE(box.ZgetPathField().isEnabled()) << "display only";
    for (const bool enabled : { false, true })
    {
        box.ZsetEnabled(enabled);
        EXPECT_EQ(box.ZgetSelectButton().isEnabled(), enabled);
        EXPECT_EQ(box.ZgetClearButton().isEnabled(), enabled);
        EXPECT_FALSE(box.ZgetPathField().isEnabled());
        EXPECT_EQ(box.ZgetPathField().findColour(juce::TextEditor::backgroundColourId),
                  juce::Colour(enabled ? 0xFFEDEDEDu : 0xFF9A9A9Au));
    }
}

TEST_F(ZFileSelectionBoxTest, reportsAnotherChosenFileAndMovesTheLastFolder)
{
    const auto a = pictures.ZgetChildFile("a.png").getFullPathName();
    const auto b = pictures.ZgetChildFile("b.png").getFullPathName();
    box.ZsetValueText(a);
    EXPECT_EQ(box.ZgetPathField().getText(), a);
    const auto start = lastFolder();

    alerts.ZqueueFile(juce::File(a));
    clickEditorButton(box.ZgetSelectButton());
    EXPECT_EQ(held.log.take(), Reports()) << "the file already shown";
    EXPECT_EQ(lastFolder(), pictures.ZgetFolder().getFullPathName());

    alerts.ZqueueFile(juce::File(b));
    clickEditorButton(box.ZgetSelectButton());
    EXPECT_EQ(held.log.take(), Reports({ "23:s" + b.toStdString() }));
    EXPECT_EQ(box.ZgetPathField().getText(), b);
    EXPECT_EQ(box.ZgetCurrentPath(), b);

    ASSERT_EQ(alerts.chooserRequests.size(), 2u);
    const auto& request = alerts.chooserRequests[0];
    EXPECT_EQ(request.mode, ZAlertHandler::FileRequest::Mode::open);
    EXPECT_EQ(request.title, ZgetMessageText(7));
    EXPECT_EQ(request.title, "Please select the property file.");
    EXPECT_EQ(request.start, juce::File(start));
    EXPECT_EQ(request.patterns, "*.png");
    EXPECT_EQ(alerts.chooserRequests[1].start, pictures.ZgetFolder()) << "the next chooser starts where the last chose";
}

TEST_F(ZFileSelectionBoxTest, aCancelOrAFileThatIsNotThereReportsNothing)
{
    const auto start = lastFolder();
    alerts.ZqueueFileCancel();
    clickEditorButton(box.ZgetSelectButton());
    EXPECT_EQ(held.log.take(), Reports());
    EXPECT_EQ(lastFolder(), start) << "a cancel keeps the last folder";

    alerts.ZqueueFile(pictures.ZgetChildFile("missing.png"));
    clickEditorButton(box.ZgetSelectButton());
    EXPECT_EQ(held.log.take(), Reports());
    EXPECT_EQ(box.ZgetCurrentPath(), "");
    EXPECT_EQ(lastFolder(), pictures.ZgetFolder().getFullPathName()) << "the folder was chosen all the same";

    alerts.ZqueueFile(pictures.ZgetFolder());
    clickEditorButton(box.ZgetSelectButton());
    EXPECT_EQ(held.log.take(), Reports()) << "a folder is no file";
}

TEST_F(ZFileSelectionBoxTest, clearReportsTheEmptyTextEvenWhenEmptyAndAMixedBoxReportsAChoice)
{
    clickEditorButton(box.ZgetClearButton());
    box.ZsetValueText("/somewhere/picture.png");
    clickEditorButton(box.ZgetClearButton());
    EXPECT_EQ(held.log.take(), Reports({ "23:s", "23:s" }));
    EXPECT_EQ(box.ZgetPathField().getText(), "");

    const auto a = pictures.ZgetChildFile("a.png").getFullPathName();
    box.ZsetValueText(a);
    mixEditor(box);
    box.ZsetValueText(a);
    EXPECT_EQ(box.ZgetPathField().getText(), "<-->");
    alerts.ZqueueFile(juce::File(a));
    clickEditorButton(box.ZgetSelectButton());
    EXPECT_EQ(held.log.take(), Reports({ "23:s" + a.toStdString() })) << "one object's file, now every object's";
}

TEST_F(ZFileSelectionBoxTest, anExtensionSetsTheChoosersPattern)
{
    const struct
    {
        const char* given;
        const char* pattern;
    } cases[] = { { "dspxml", "*.dspxml" }, { ".txt", "*.txt" }, { "*.png;*.jpg", "*.png;*.jpg" } };
    for (const auto& c : cases)
    {
        box.ZsetFileExtension(c.given);
        clickEditorButton(box.ZgetSelectButton());
        ASSERT_FALSE(alerts.chooserRequests.empty());
        EXPECT_EQ(alerts.chooserRequests.back().patterns, c.pattern) << c.given;
    }
}

//==============================================================================
TEST(ZBasePercentageBar, writesThePercentAndColoursTheBarByTheLevels)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    struct Case
    {
        double warning, alarm, percent;
        const char* text;
        double progress;
        juce::uint32 colour;
    };
    const Case cases[] = {
        { 0.9, 0.999, 95.0, "95.00%", 0.95, 0xFFFFFF00 }, { 0.9, 0.999, 100.0, "100.00%", 0.9999, 0xFFFF0000 },
        { 0.9, 0.999, 5.0, "5.00%", 0.05, 0xFF808080 },   { 0.9, 0.999, 250.0, "250.00%", 0.9999, 0xFFFF0000 },
        { 0.0, 0.0, 95.0, "95.00%", 0.95, 0xFF808080 },   { 0.0, 0.0, 100.0, "100.00%", 0.9999, 0xFF808080 },
        { 0.0, 0.0, 5.0, "5.00%", 0.05, 0xFF808080 },     { 0.9, 0.999, -20.0, "-20.00%", 0.0, 0xFF808080 },
    };
    ZScopedCommaLocale comma; // the text must not take the process's decimal comma
    ASSERT_TRUE(comma.ZisActive()) << comma.ZgetOutput();
    juce::LookAndFeel_V4 look; // a flat bar, so the colour reads from one pixel
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        HeldEditor<ZBasePercentageBar> held { { 0, 0, 400, 20 } };
        auto& percent = held.editor;
        percent.ZgetBar().setLookAndFeel(&look);
        percent.ZsetLimits(c.warning, c.alarm);
        percent.ZsetPercentage(c.percent);
        EXPECT_EQ(percent.ZgetText(), c.text);
        EXPECT_DOUBLE_EQ(percent.ZgetProgress(), c.progress);
        EXPECT_EQ(percent.ZgetBar().findColour(juce::ProgressBar::foregroundColourId), juce::Colour(c.colour));
        if (c.progress > 0.0)
        {
            // The bar takes the value from its own timer.
            const bool drawn =
                ZpumpMessagesUntil([&] { return pixelOf(percent.ZgetBar(), 10, 10) == juce::Colour(c.colour); }, 5000);
            EXPECT_TRUE(drawn) << pixelOf(percent.ZgetBar(), 10, 10).toDisplayString(true);
        }
        percent.ZgetBar().setLookAndFeel(nullptr);
        EXPECT_EQ(held.log.take(), Reports());
    }
}
