#pragma once

#include "gui/ZBaseComboBox.h"

/** A combo box whose items each stand for a number, their id, which it reports. A number that
    no item has leaves the box showing what it showed. */
class ZNumberComboBox : public ZBaseComboBox
{
public:
    /** What the box holds before it was given or reported a number. */
    static constexpr int noValue = -2147483647;

    ZNumberComboBox();
    ~ZNumberComboBox() override;

    /** Selects the first item of this id; nothing is reported. */
    void ZsetValue(int id);

    void ZcommitSelection(juce::ComboBox& box) override;

    int ZgetLastValue() const noexcept { return lastValue; }

private:
    int lastValue = noValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNumberComboBox)
};
