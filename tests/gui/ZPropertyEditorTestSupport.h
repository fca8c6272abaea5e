#pragma once

#include "ZWidgetTestSupport.h"
#include "gui/ZPropertyInputBox.h"

#include <string>
#include <vector>

namespace ZWidgetTest
{
/** Writes down every report as "id:value", the value tagged with its type: "i" int, "L" 64-bit,
    "s" string, "b" bool ("btrue", "bfalse"). */
class ReportLog : public ZPropertyInputBoxListener
{
public:
    std::vector<std::string> reports;

    void ZpropertyDataChangedHandler(int propertyID, juce::var& value) override
    {
        std::string text;
        if (value.isBool())
            text = std::string("b") + (static_cast<bool>(value) ? "true" : "false");
        else if (value.isInt())
            text = "i" + value.toString().toStdString();
        else if (value.isInt64())
            text = "L" + value.toString().toStdString();
        else if (value.isString())
            text = "s" + value.toString().toStdString();
        else
            text = "?" + value.toString().toStdString();
        reports.push_back(std::to_string(propertyID) + ":" + text);
    }

    /** The reports since the last call. */
    std::vector<std::string> take()
    {
        auto taken = std::move(reports);
        reports.clear();
        return taken;
    }
};

/** Clicks the button as its own trigger call does, and delivers what the click posts. */
inline void clickEditorButton(juce::Button& button)
{
    button.triggerClick();
    settle();
}

using Reports = std::vector<std::string>;
} // namespace ZWidgetTest
