#pragma once

#include "gui/ZBaseInputTextBox.h"

/** A text box for text properties: any text is taken; the committed text is reported when it
    differs from the last one, or when the box is mixed. */
class ZStringInputTextBox : public ZBaseInputTextBox
{
public:
    ZStringInputTextBox();
    ~ZStringInputTextBox() override;

    /** Shows the text; nothing is reported. */
    void ZsetValue(const juce::String& text);

    bool ZisValidText(const juce::String& text) override;
    void ZcommitText(juce::TextEditor& editor) override;

    /** What the box last reported or was given; the mixed placeholder after it showed the mixed
        state (a text the user can never commit). */
    const juce::String& ZgetLastValue() const noexcept { return lastValue; }

private:
    juce::String lastValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZStringInputTextBox)
};
