#pragma once

#include "gui/ZNumberInputTextBox.h"

/** An integer text box for 64-bit properties (identities, serial numbers). */
class ZInt64InputTextBox : public ZNumberInputTextBox
{
public:
    ZInt64InputTextBox();
    ~ZInt64InputTextBox() override;

    /** Shows the value; nothing is reported. */
    void ZsetValue(juce::int64 value);

protected:
    juce::var zvalueToReport(juce::int64 value) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZInt64InputTextBox)
};
