#include "gui/ZTimeSelectorBox.h"

ZTimeSelectorBox::ZTimeSelectorBox() = default;

ZTimeSelectorBox::~ZTimeSelectorBox() = default;

void ZTimeSelectorBox::ZcommitText(juce::TextEditor&) {}
