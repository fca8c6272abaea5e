#pragma once

#include "gui/ZStringInputTextBox.h"

/** A text box for long texts (descriptions, notes): the field wraps its lines and Return starts a
    new line, so only leaving the field commits the text. */
class ZMultilineInputTextBox : public ZStringInputTextBox
{
public:
    ZMultilineInputTextBox();
    ~ZMultilineInputTextBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZMultilineInputTextBox)
};
