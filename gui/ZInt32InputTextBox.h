#pragma once

#include "gui/ZNumberInputTextBox.h"

/** An integer text box for 32-bit properties: a typed value beyond the 32-bit range is reported as
    the nearer 32-bit limit. */
class ZInt32InputTextBox : public ZNumberInputTextBox
{
public:
    ZInt32InputTextBox();
    ~ZInt32InputTextBox() override;

    /** Shows the value; nothing is reported. */
    void ZsetValue(int value);

protected:
    juce::var zvalueToReport(juce::int64 value) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZInt32InputTextBox)
};
