#pragma once

#include "gui/ZStringInputTextBox.h"

/** A text box that shows a date and takes any text, but never reports: no property is edited
    through it, and a date typed as free text would need a reader of its own before it could be
    applied. */
class ZDateSelectorBox : public ZStringInputTextBox
{
public:
    ZDateSelectorBox();
    ~ZDateSelectorBox() override;

    void ZcommitText(juce::TextEditor& editor) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDateSelectorBox)
};
