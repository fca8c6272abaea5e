#include "../model/ZLogCapture.h"
#include "ZWidgetTestSupport.h"
#include "gui/ZDateSelectorBox.h"
#include "gui/ZInt32InputTextBox.h"
#include "gui/ZInt64InputTextBox.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZMultilineInputTextBox.h"
#include "gui/ZStringInputTextBox.h"
#include "gui/ZTimeSelectorBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ZWidgetTest;

namespace
{
/** Writes down every report as "id:value" (value as text, with its type: "i" int, "L" 64-bit,
    "s" string) and may run a step from inside the call. */
class InputBoxTestListener : public ZPropertyInputBoxListener
{
public:
    std::vector<std::string> reports;
    std::function<void()> duringCall;

    void ZpropertyDataChangedHandler(int propertyID, juce::var& value) override
    {
        const char* type = value.isInt() ? "i" : value.isInt64() ? "L" : value.isString() ? "s" : "?";
        reports.push_back(std::to_string(propertyID) + ":" + type + value.toString().toStdString());
        value = "changed by a listener";
        if (duringCall)
            duringCall();
    }
};

/** A box of each kind as the property sheet holds it: id given, listener added, a value set. */
struct BoxUnderTest
{
    std::unique_ptr<ZBaseInputTextBox> box;
    std::function<void()> setFirstValue;
    std::function<void()> setSecondValue;
};

enum class BoxKind
{
    int32,
    int64,
    string,
    multiline,
    date,
    time
};

std::unique_ptr<ZBaseInputTextBox> makeBox(BoxKind kind)
{
    switch (kind)
    {
        case BoxKind::int32:
            return std::make_unique<ZInt32InputTextBox>();
        case BoxKind::int64:
            return std::make_unique<ZInt64InputTextBox>();
        case BoxKind::string:
            return std::make_unique<ZStringInputTextBox>();
        case BoxKind::multiline:
            return std::make_unique<ZMultilineInputTextBox>();
        case BoxKind::date:
            return std::make_unique<ZDateSelectorBox>();
        case BoxKind::time:
            return std::make_unique<ZTimeSelectorBox>();
    }
    return {};
}

/** Feeds the box a value of its kind; number boxes take the text as a number. */
void setValue(ZBaseInputTextBox& box, const juce::String& value)
{
    if (auto* i32 = dynamic_cast<ZInt32InputTextBox*>(&box))
        i32->ZsetValue(value.getIntValue());
    else if (auto* i64 = dynamic_cast<ZInt64InputTextBox*>(&box))
        i64->ZsetValue(value.getLargeIntValue());
    else if (auto* text = dynamic_cast<ZStringInputTextBox*>(&box))
        text->ZsetValue(value);
    settle();
}

class ZInputTextBoxTest : public ::testing::Test
{
protected:
    ZBaseInputTextBox& boxOf(BoxKind kind, const juce::String& value)
    {
        boxes.push_back(makeBox(kind));
        auto& box = *boxes.back();
        box.ZsetPropertyID(42);
        box.ZaddListener(&listener);
        setValue(box, value);
        return box;
    }

    std::vector<std::unique_ptr<ZBaseInputTextBox>> boxes;
    InputBoxTestListener listener;
};

void clearField(juce::TextEditor& field)
{
    field.selectAll();
    field.keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey));
    settle();
}
} // namespace

TEST_F(ZInputTextBoxTest, numberBoxesTakeOnlyWhatTheyCanReadWhileTyping)
{
    struct Case
    {
        const char* name;
        BoxKind kind;
        const char* start;
        std::vector<const char*> typed; // one insertion each, as keys or a paste would make them
        const char* shown;
    };
    const Case cases[] = {
        { "a letter is refused", BoxKind::int32, "", { "1", "2", "a" }, "12" },
        { "a minus after the first character is refused", BoxKind::int32, "", { "1", "-", "2" }, "12" },
        { "signs first", BoxKind::int64, "", { "-", "5" }, "-5" },
        { "a plus sign first", BoxKind::int32, "", { "+", "7" }, "+7" },
        { "a blank is refused", BoxKind::int32, "3", { " " }, "3" },
        { "a decimal point is refused", BoxKind::int64, "3", { "." }, "3" },
        { "32-bit boxes take 64-bit texts while typing", BoxKind::int32, "", { "5000000000" }, "5000000000" },
        { "the largest typed value", BoxKind::int64, "", { "1152921504606846975" }, "1152921504606846975" },
        { "one past it", BoxKind::int64, "", { "115292150460684697", "6" }, "115292150460684697" },
        { "the smallest typed value", BoxKind::int32, "", { "-1152921504606846975" }, "-1152921504606846975" },
        { "25 digits are refused, not wrapped", BoxKind::int64, "7", { "1234567890123456789012345" }, "7" },
        { "2^64 + 1 does not wrap round to 1", BoxKind::int32, "", { "18446744073709551617" }, "" },
        { "text boxes take anything", BoxKind::string, "", { "a-1 .+" }, "a-1 .+" },
        { "date boxes take anything", BoxKind::date, "", { "31.12.", "x" }, "31.12.x" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& box = boxOf(c.kind, c.start);
        auto& field = box.ZgetEditor();
        if (juce::String(c.start).isEmpty())
            clearField(field); // a number box given no text shows 0
        field.moveCaretToEnd();
        for (const auto* piece : c.typed)
        {
            field.insertTextAtCaret(piece);
            settle();
        }
        EXPECT_EQ(field.getText(), c.shown);
        EXPECT_EQ(box.ZgetAcceptedText(), c.shown);
    }
    EXPECT_TRUE(listener.reports.empty()) << "typing reports nothing";
}

TEST_F(ZInputTextBoxTest, returnReportsTheTypedValueSaturatedToTheBoxsType)
{
    struct Case
    {
        const char* name;
        BoxKind kind;
        const char* start;
        const char* typed; // replaces the text; nullptr empties the field
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        { "a 32-bit value", BoxKind::int32, "5", "17", { "42:i17" } },
        { "above the 32-bit range", BoxKind::int32, "5", "5000000000", { "42:i2147483647" } },
        { "below the 32-bit range", BoxKind::int32, "5", "-5000000000", { "42:i-2147483648" } },
        { "a 64-bit value", BoxKind::int64, "5", "-1152921504606846975", { "42:L-1152921504606846975" } },
        { "an emptied box reports 0", BoxKind::int32, "5", nullptr, { "42:i0" } },
        { "a lone minus reports 0", BoxKind::int64, "5", "-", { "42:L0" } },
        { "an unchanged value reports nothing", BoxKind::int32, "5", "5", {} },
        { "the same number written otherwise reports nothing", BoxKind::int32, "5", "+05", {} },
        { "a text", BoxKind::string, "Gain", "Gain 2", { "42:sGain 2" } },
        { "an unchanged text reports nothing", BoxKind::string, "Gain", "Gain", {} },
        { "a date box never reports", BoxKind::date, "1.1.2020", "2.2.2022", {} },
        { "a time box never reports", BoxKind::time, "10:00", "11:30", {} },
        { "Return starts a new line in a multi-line box", BoxKind::multiline, "Note", "More", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        listener.reports.clear();
        auto& box = boxOf(c.kind, c.start);
        auto& field = box.ZgetEditor();
        clearField(field);
        if (c.typed != nullptr)
            typeInto(field, c.typed);
        press(field, juce::KeyPress::returnKey);
        EXPECT_EQ(listener.reports, c.reports);
        press(field, juce::KeyPress::returnKey);
        EXPECT_EQ(listener.reports, c.reports) << "a second Return reports nothing";
    }
}

TEST_F(ZInputTextBoxTest, theMultiLineBoxTakesReturnAsANewLine)
{
    auto& box = boxOf(BoxKind::multiline, "Line 1");
    auto& field = box.ZgetEditor();
    field.moveCaretToEnd();
    press(field, juce::KeyPress::returnKey);
    typeInto(field, "Line 2");
    EXPECT_EQ(field.getText(), "Line 1\nLine 2");
    EXPECT_TRUE(listener.reports.empty());
}

TEST_F(ZInputTextBoxTest, escapeRestoresTheTextLastSetFromOutside)
{
    for (const auto kind : { BoxKind::int32, BoxKind::string })
    {
        listener.reports.clear();
        auto& box = boxOf(kind, "5");
        auto& field = box.ZgetEditor();
        field.moveCaretToEnd();
        typeInto(field, "67");
        EXPECT_EQ(box.ZgetAcceptedText(), "567");
        press(field, juce::KeyPress::escapeKey);
        EXPECT_EQ(field.getText(), "5") << "the given text, not the last accepted one";
        press(field, juce::KeyPress::returnKey);
        EXPECT_TRUE(listener.reports.empty());
    }
}

TEST_F(ZInputTextBoxTest, aMixedBoxShowsThePlaceholderAndReportsTheNextCommitOnce)
{
    auto& box = boxOf(BoxKind::int32, "7");
    auto& field = box.ZgetEditor();
    box.ZsetSelectionState(true, false);
    setValue(box, "7");
    EXPECT_EQ(field.getText(), ZPropertyInputBox::ZmixedValueText);
    press(field, juce::KeyPress::returnKey);
    EXPECT_TRUE(listener.reports.empty()) << "the placeholder is never a value";

    field.moveCaretToEnd();
    typeInto(field, "7");
    EXPECT_EQ(field.getText(), "7");
    press(field, juce::KeyPress::returnKey);
    EXPECT_EQ(listener.reports, std::vector<std::string> { "42:i7" }) << "reported although 7 was the last value";
    press(field, juce::KeyPress::returnKey);
    EXPECT_EQ(listener.reports, std::vector<std::string> { "42:i7" }) << "the value now stands for every object";

    // The same for text: a text typed into the placeholder replaces it.
    listener.reports.clear();
    auto& text = boxOf(BoxKind::string, "A");
    text.ZsetSelectionState(true, false);
    setValue(text, "A");
    text.ZgetEditor().setCaretPosition(0);
    typeInto(text.ZgetEditor(), "A");
    EXPECT_EQ(text.ZgetEditor().getText(), "A");
    press(text.ZgetEditor(), juce::KeyPress::returnKey);
    EXPECT_EQ(listener.reports, std::vector<std::string> { "42:sA" });
}

TEST_F(ZInputTextBoxTest, aBoxThatWasMixedShowsTheValueItHeldBeforeForOneObject)
{
    for (const auto kind : { BoxKind::int32, BoxKind::int64, BoxKind::string })
    {
        auto& box = boxOf(kind, "12");
        box.ZsetSelectionState(true, false);
        setValue(box, "12");
        EXPECT_EQ(box.ZgetEditor().getText(), ZPropertyInputBox::ZmixedValueText);
        box.ZsetSelectionState(false, true);
        setValue(box, "12");
        EXPECT_EQ(box.ZgetEditor().getText(), "12");
        press(box.ZgetEditor(), juce::KeyPress::escapeKey);
        EXPECT_EQ(box.ZgetEditor().getText(), "12") << "and Escape comes back to it";
    }
    EXPECT_TRUE(listener.reports.empty());
}

TEST_F(ZInputTextBoxTest, feedingTheSameValuesAgainLeavesTheFieldsAlone)
{
    /** Counts the change notices of every field. */
    struct ChangeCounter : juce::TextEditor::Listener
    {
        int changes = 0;
        void textEditorTextChanged(juce::TextEditor&) override { ++changes; }
    } counter;

    const std::pair<BoxKind, const char*> feeds[] = {
        { BoxKind::int32, "-300" },     { BoxKind::int64, "9000000000" }, { BoxKind::string, "Main hall" },
        { BoxKind::multiline, "a\nb" }, { BoxKind::date, "1.1.2020" },    { BoxKind::time, "12:00" },
    };
    for (const auto& [kind, value] : feeds)
    {
        auto& box = boxOf(kind, "1");
        box.ZgetEditor().addListener(&counter);
        setValue(box, value);
        box.ZgetEditor().setCaretPosition(1);
    }
    EXPECT_EQ(counter.changes, 6);

    counter.changes = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        setValue(*boxes[i], feeds[i].second);
    EXPECT_EQ(counter.changes, 0);
    for (auto& box : boxes)
        EXPECT_EQ(box->ZgetEditor().getCaretPosition(), 1) << "the caret stays where the user left it";
    EXPECT_TRUE(listener.reports.empty()) << "values set from outside are never reported";

    for (auto& box : boxes)
        box->ZgetEditor().removeListener(&counter);
}

TEST_F(ZInputTextBoxTest, typingWritesNothingToTheLog)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_TUNING);
    auto& int32 = boxOf(BoxKind::int32, "1");
    auto& int64 = boxOf(BoxKind::int64, "1");
    for (auto* box : { &int32, &int64 })
    {
        clearField(box->ZgetEditor());
        typeInto(box->ZgetEditor(), "99999999999999999999x");
        box->ZgetEditor().insertTextAtCaret("-123456789012345678901234567890");
        settle();
        press(box->ZgetEditor(), juce::KeyPress::returnKey);
    }
    EXPECT_EQ(log.lines(), std::vector<std::string> {});
    EXPECT_EQ(listener.reports, (std::vector<std::string> { "42:i2147483647", "42:L999999999999999999" }));
}

TEST_F(ZInputTextBoxTest, aListenerRemovedDuringAReportIsNotCalledAgainAndNoneTwice)
{
    auto& box = boxOf(BoxKind::string, "");
    InputBoxTestListener second, third;
    box.ZaddListener(&second);
    box.ZaddListener(&third);
    box.ZaddListener(&second);
    box.ZaddListener(nullptr);
    // Called first, it takes itself and the next one out.
    third.duringCall = [&]
    {
        box.ZremoveListener(&third);
        box.ZremoveListener(&second);
    };
    typeInto(box.ZgetEditor(), "x");
    press(box.ZgetEditor(), juce::KeyPress::returnKey);
    EXPECT_EQ(third.reports, std::vector<std::string> { "42:sx" });
    EXPECT_TRUE(second.reports.empty());
    EXPECT_EQ(listener.reports, std::vector<std::string> { "42:sx" })
        << "the value as committed, not as the first listener left it";

    third.duringCall = nullptr;
    box.ZaddListener(&third);
    typeInto(box.ZgetEditor(), "y");
    press(box.ZgetEditor(), juce::KeyPress::returnKey);
    EXPECT_EQ(third.reports, (std::vector<std::string> { "42:sx", "42:sxy" }));
    EXPECT_EQ(listener.reports, (std::vector<std::string> { "42:sx", "42:sxy" }));
    box.ZremoveListener(&third);
}

TEST_F(ZInputTextBoxTest, aListenerMayDeleteTheBoxFromItsReport)
{
    auto box = std::make_unique<ZStringInputTextBox>();
    InputBoxTestListener later, first;
    box->ZsetPropertyID(7);
    box->ZaddListener(&later);
    box->ZaddListener(&first);
    box->ZsetValue("Old");
    settle();
    first.duringCall = [&] { box.reset(); }; // the holder rebuilds its page with the applied value
    auto& field = box->ZgetEditor();
    typeInto(field, "er");
    press(field, juce::KeyPress::returnKey);
    EXPECT_EQ(box, nullptr);
    EXPECT_EQ(first.reports, std::vector<std::string> { "7:sOlder" });
    EXPECT_TRUE(later.reports.empty()) << "the report ends with the box";
}

TEST_F(ZInputTextBoxTest, layoutAndEnablingReachTheField)
{
    auto& box = boxOf(BoxKind::int32, "1");
    auto& field = box.ZgetEditor();
    EXPECT_EQ(box.ZgetComponent(), &field);
    EXPECT_FALSE(field.isVisible()) << "hidden until the holder shows it";
    EXPECT_FLOAT_EQ(field.getFont().getHeight(), ZgetStandardFontHeights().h12);
    EXPECT_FALSE(field.isMultiLine());

    box.ZsetVisible(true);
    EXPECT_TRUE(field.isVisible() && box.ZisVisible());
    box.ZsetBounds(10, 20, 150, 22);
    box.ZsetSize(160, 24);
    EXPECT_EQ(field.getBounds(), juce::Rectangle<int>(10, 20, 160, 24));
    box.ZsetPosition(5, 6);
    EXPECT_EQ(field.getBounds(), juce::Rectangle<int>(5, 6, 160, 24));
    EXPECT_EQ(box.ZgetBounds(), juce::Rectangle<int>(5, 6, 160, 24));

    EXPECT_EQ(field.findColour(juce::TextEditor::backgroundColourId), juce::Colour(0xFFEDEDED));
    box.ZsetEnabled(false);
    EXPECT_FALSE(field.isEnabled());
    EXPECT_EQ(field.findColour(juce::TextEditor::backgroundColourId), juce::Colour(0xFF9A9A9A));
    box.ZsetEnabled(true);
    EXPECT_TRUE(field.isEnabled());
    EXPECT_EQ(field.findColour(juce::TextEditor::backgroundColourId), juce::Colour(0xFFEDEDED));

    ZMultilineInputTextBox notes;
    EXPECT_TRUE(notes.ZgetEditor().isMultiLine());
    EXPECT_TRUE(notes.ZgetEditor().getReturnKeyStartsNewLine());
}

//==============================================================================
namespace
{
/** Leaving a field commits it: needs the real keyboard focus, in a window of its own. */
class ZInputTextBoxFocusTest : public ZInputTextBoxTest
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        window = std::make_unique<FocusWindow>();
    }

    void TearDown() override { window.reset(); }

    std::unique_ptr<FocusWindow> window;
};
} // namespace

TEST_F(ZInputTextBoxFocusTest, leavingAFieldCommitsItsValue)
{
    struct Case
    {
        const char* name;
        BoxKind kind;
        const char* typed;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        { "a number", BoxKind::int32, "-44", { "42:i-44" } },
        { "a multi-line text, after a new line", BoxKind::multiline, "One\nTwo", { "42:sOne\nTwo" } },
        { "a date never", BoxKind::date, "3.3.2033", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        listener.reports.clear();
        auto& box = boxOf(c.kind, "1");
        box.ZsetVisible(true);
        window->place(box.ZgetEditor(), { 10, 10, 200, 60 });
        ASSERT_TRUE(FocusWindow::focusAndWaitForSelection(box.ZgetEditor()));
        clearField(box.ZgetEditor());
        for (const auto ch : juce::String(c.typed))
        {
            if (ch == '\n')
                press(box.ZgetEditor(), juce::KeyPress::returnKey);
            else
                typeInto(box.ZgetEditor(), juce::String::charToString(ch));
        }
        ASSERT_TRUE(window->focusElsewhere());
        EXPECT_EQ(listener.reports, c.reports);
        window->removeChildComponent(&box.ZgetEditor());
    }
}
