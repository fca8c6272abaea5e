#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the dialogs of this folder share of their look beyond gui/ZDialogLook.h (background,
    buttons): label and list styles and the pictures they take from the embedded resources by
    name. Message thread (pictures and drawing belong to components). */
namespace ZDialogStyle
{
/** Replaces `picture` by the embedded picture of that name. An empty name clears it; a name with
    no resource leaves it as it was, so a caller may pass an edition's name that this build lacks;
    a resource that does not decode as a picture clears it (and the decoder logs why). */
void ZloadResourcePicture(const juce::String& resourceName, juce::Image& picture);

/** A label in the dialogs' label colour, at one of the standard font heights. */
void ZstyleLabel(juce::Label& label, float fontHeight, juce::Justification justification);

/** Gives the label the width and the height of its text laid out at that width, plus `margin`:
    a text of many lines in a scroll window scrolls as a whole. */
void ZfitLabelToText(juce::Label& label, int width, int margin);

/** A one-choice list: centred text on the dialogs' field background. */
void ZstyleChoiceList(juce::ComboBox& list);
} // namespace ZDialogStyle
