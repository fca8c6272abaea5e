#pragma once

#include "gui/ZStringInputTextBox.h"

/** A text box that shows a time and takes any text, but never reports: no property is edited
    through it, and a time typed as free text would need a reader of its own before it could be
    applied. */
class ZTimeSelectorBox : public ZStringInputTextBox
{
public:
    ZTimeSelectorBox();
    ~ZTimeSelectorBox() override;

    void ZcommitText(juce::TextEditor& editor) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTimeSelectorBox)
};
