#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The layout the choice and text prompts share: a prompt row and a field row centred in the
    space above the buttons. */
namespace ZPromptLayout
{
/** Field width f = min(400, width - 60), left edge (width - f) / 2, top (height - 3 rows - 40) / 2;
    the field a row and a half below the prompt. */
void ZplacePromptAndField(juce::Component& prompt, juce::Component& field, int width, int height, int rowHeight);

/** A text field or drop-down list on the field background with dark text, whatever the
    look-and-feel's scheme (a dark scheme would write white on it). */
void ZstyleField(juce::TextEditor& field);
void ZstyleField(juce::ComboBox& list);

/** A left-justified dialog label in the label colour at the text height. */
void ZstyleLabel(juce::Label& label, float textHeight);
} // namespace ZPromptLayout
