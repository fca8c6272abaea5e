#include "gui/ZDateSelectorBox.h"

ZDateSelectorBox::ZDateSelectorBox() = default;

ZDateSelectorBox::~ZDateSelectorBox() = default;

void ZDateSelectorBox::ZcommitText(juce::TextEditor&) {}
