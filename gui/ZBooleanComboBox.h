#pragma once

#include "gui/ZBaseComboBox.h"

/** A combo box of "True" (id 1) and "False" (id 2) that reports a boolean; a new box shows
    "False". */
class ZBooleanComboBox : public ZBaseComboBox
{
public:
    ZBooleanComboBox();
    ~ZBooleanComboBox() override;

    /** Selects "True" or "False"; nothing is reported. */
    void ZsetValue(bool value);

    void ZcommitSelection(juce::ComboBox& box) override;

    bool ZgetLastValue() const noexcept { return lastValue; }

private:
    bool lastValue = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBooleanComboBox)
};
