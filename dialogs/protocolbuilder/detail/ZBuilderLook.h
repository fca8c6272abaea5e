#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look the protocol builder's rows share: caption labels, the starting backgrounds of boxes
    and fields, the two backgrounds of a control that follows the protocol's editable flag, and the
    pink of every "Delete" button. Message thread. */
namespace ZBuilderLook
{
/** A caption in the label colour at a standard height (18 or 15 times the font scale) that lets
    clicks through to what lies under it. */
void ZstyleLabel(juce::Label& label, float fontHeight, juce::Justification justification);

/** A text field with the starting background and the 18 height. */
void ZstyleTextEditor(juce::TextEditor& editor);

/** A box with the starting background and its text placed as told. */
void ZstyleComboBox(juce::ComboBox& box, juce::Justification justification);

/** The background of a control that the editable flag enables or disables. */
juce::Colour ZgetEditBackground(bool enabled);

/** Enables the field and gives it its background; a field keeps its text either way. */
void ZsetEditorEnabled(juce::TextEditor& editor, bool enabled);
void ZsetComboBoxEnabled(juce::ComboBox& box, bool enabled);

/** A "Delete" button's colour. */
void ZstyleDeleteButton(juce::Button& button);
} // namespace ZBuilderLook
