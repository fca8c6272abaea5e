#pragma once

#include "ZDialogTestSupport.h"
#include "ZTestSupport.h"
#include "dspdata/ZAttributeValueList.h"
#include "gui/ZBaseDialog.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZWidgetTestSupport.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/** What the tests of the control-binding dialogs share: typed value lists and their definitions,
    the independent checkers of tests/dialogs, and real windows closed the ways a user closes them. */
namespace ZControlDialogTest
{
using ParamDefinitions = std::vector<std::unique_ptr<ZGenericParamIDDefinition>>;

inline void addDefinition(ParamDefinitions& definitions, const juce::String& name, int type)
{
    auto definition = std::make_unique<ZGenericParamIDDefinition>();
    definition->ZsetID((int) definitions.size());
    definition->ZsetName(name);
    definition->ZsetType(type);
    definitions.push_back(std::move(definition));
}

/** Appends a value of the kind that no case of the tests commits: 99 as bytes, 7 as numbers, true,
    "old". */
inline void addDistinctValue(ZAttributeValueList& values, int kind)
{
    const juce::uint8 byte = 0x99;
    switch (kind)
    {
        case 1:
            values.ZaddBinaryValue(&byte, 1);
            break;
        case 2:
            values.ZaddUInt8Value(7);
            break;
        case 3:
            values.ZaddUInt16Value(7);
            break;
        case 4:
            values.ZaddUInt32Value(7);
            break;
        case 5:
            values.ZaddUInt64Value(7);
            break;
        case 6:
            values.ZaddInt8Value(7);
            break;
        case 7:
            values.ZaddInt16Value(7);
            break;
        case 8:
            values.ZaddInt32Value(7);
            break;
        case 9:
            values.ZaddInt64Value(7);
            break;
        case 10:
            values.ZaddDoubleValue(7.0);
            break;
        case 11:
            values.ZaddBoolValue(true);
            break;
        case 12:
            values.ZaddStringValue("old");
            break;
        case 13:
            values.ZaddFloatValue(7.0f);
            break;
        default:
            values.ZaddEmptyValue(kind);
            break;
    }
}

/** Types the text into the field over what it holds and presses Return, as a user commits it. */
inline void enter(juce::TextEditor& field, const juce::String& text)
{
    field.setText({}, juce::dontSendNotification);
    ZWidgetTest::typeInto(field, text);
    ZWidgetTest::press(field, juce::KeyPress::returnKey);
}

/** The value's bytes as lower-case hex without separators. */
inline juce::String valueBytes(const ZAttributeValueList& values, int index)
{
    return juce::String::toHexString(values.ZgetValueData(index), values.ZgetValueSize(index), 0);
}

inline juce::String allValueBytes(const ZAttributeValueList& values)
{
    juce::StringArray all;
    for (int i = 0; i < values.ZgetCount(); ++i)
        all.add(juce::String(values.ZgetKind(i)) + ":" + valueBytes(values, i));
    return all.joinIntoString("|");
}

/** Runs a checker script of the source tree with a file of the cases as JSON as its argument; its
    output, trimmed. */
inline juce::String runChecker(const char* script, const juce::var& cases, juce::uint32& exitCode)
{
    ZTempFolder folder;
    const auto file = folder.ZgetFolder().getChildFile("cases.json");
    file.replaceWithText(juce::JSON::toString(cases));
    const auto path = ZgetSourceTreeFolder().getChildFile(script).getFullPathName();
    return ZrunPython("import runpy, sys\nsys.argv = ['" + path + "', '" + file.getFullPathName()
                          + "']\nrunpy.run_path('" + path + "', run_name='__main__')\n",
                      exitCode);
}

/** Writes a picture of the component as drawn in its window, for review (ZANVOR_WRITE_SNAPSHOTS). */
inline void writeSnapshotForReview(juce::Component& component, const char* fileName)
{
    ZGUITest::writeSnapshotForReview(ZDialogTest::snapshotInWindow(component), fileName);
}

enum class CloseBy
{
    cancel,
    escape,
    closeRequest
};

/** Hears the results of the dialogs shown in real windows while it lives. */
class DialogWindowResults final : public ZModalDialogResultListener
{
public:
    DialogWindowResults() : windowsBefore(juce::Desktop::getInstance().getNumComponents())
    {
        ZaddModalDialogResultListener(this);
    }

    ~DialogWindowResults() override { ZremoveModalDialogResultListener(this); }

    void ZmodalDialogResultCallback(int dialogId, int result) override { heard.emplace_back(dialogId, result); }

    /** Waits until the dialog's window has gone; the one result heard by then, and forgets it. */
    std::optional<std::pair<int, int>> waitForClose(const juce::Component& dialog)
    {
        ZGUITest::deliverUntil(dialog,
                               [this] { return juce::Desktop::getInstance().getNumComponents() == windowsBefore; });
        ZpumpMessages(100);
        std::optional<std::pair<int, int>> result;
        if (heard.size() == 1)
            result = heard.front();
        heard.clear();
        return result;
    }

private:
    std::vector<std::pair<int, int>> heard;
    int windowsBefore = 0;
};

/** Closes the shown dialog with its Cancel button, with Escape while the page has the focus (a
    field takes Escape itself) or with the window manager's close request. */
inline ::testing::AssertionResult closeBy(juce::Component& dialog, juce::Button* cancel, juce::Component& page,
                                          CloseBy how)
{
    switch (how)
    {
        case CloseBy::cancel:
            return ZGUITest::clickCentre(*cancel);
        case CloseBy::escape:
        {
            const auto spot = page.localPointToGlobal(juce::Point<int>(20, 5));
            auto clicked = ZGUITest::runXdotool(ZGUITest::focusWindowThen(dialog, ZWidgetTest::clickAt(spot)));
            if (! clicked)
                return clicked;
            if (! ZpumpMessagesUntil([&page] { return page.hasKeyboardFocus(false); }))
                return ::testing::AssertionFailure() << "the page never took the focus";
            return ZGUITest::pressKeys(dialog, { "Escape" });
        }
        case CloseBy::closeRequest:
        {
            auto focused = ZGUITest::focusWindowOf(dialog);
            return focused ? ZGUITest::sendCloseRequest(dialog) : focused;
        }
    }
    return ::testing::AssertionFailure();
}

/** Skips a test that takes the display's keyboard focus and pointer where ctest does not run it
    as zanvor_box_tests, on a display of its own. */
#define ZCONTROL_DIALOG_TEST_NEEDS_FOCUS()                  \
    do                                                      \
    {                                                       \
        std::string reason;                                 \
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason)) \
            GTEST_SKIP() << reason;                         \
    } while (false)

/** The dialogs in real windows (fixtures named "...FocusTest" run as zanvor_box_tests). */
class ControlDialogFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZCONTROL_DIALOG_TEST_NEEDS_FOCUS();
        results.emplace();
    }

    void TearDown() override { results.reset(); }

    std::optional<std::pair<int, int>> waitForClose(const juce::Component& dialog)
    {
        return results->waitForClose(dialog);
    }

    std::optional<DialogWindowResults> results;
};
} // namespace ZControlDialogTest
