#include "gui/ZMultilineInputTextBox.h"

ZMultilineInputTextBox::ZMultilineInputTextBox()
{
    auto& field = ZgetEditor();
    field.setMultiLine(true, true);
    field.setReturnKeyStartsNewLine(true);
}

ZMultilineInputTextBox::~ZMultilineInputTextBox() = default;
