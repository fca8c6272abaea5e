#include "gui/ZBaseEditor.h"

ZBaseEditor::ZBaseEditor(ZBaseContainer* container) : ZSelectableDisplay(container) {}

ZBaseEditor::~ZBaseEditor() = default;
