#pragma once

#include "gui/ZBaseComboBox.h"

/** A combo box of texts, each the value it reports. A text that is not in the list shows the
    placeholder. */
class ZStringComboBox : public ZBaseComboBox
{
public:
    ZStringComboBox();
    ~ZStringComboBox() override;

    /** Selects the first item of exactly this text (case counts); nothing is reported. */
    void ZsetValueText(const juce::String& text);

    void ZcommitSelection(juce::ComboBox& box) override;

    const juce::String& ZgetLastValue() const noexcept { return lastValue; }

private:
    juce::String lastValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZStringComboBox)
};
