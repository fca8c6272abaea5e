#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What every dialog of the main window shares in its look: the background with its outline and
    the place of its bottom buttons. Message thread only. */
namespace ZDialogLook
{
/** The UI texts of the two standard buttons. */
inline constexpr int okTextId = 79;
inline constexpr int cancelTextId = 80;

/** The button size along the bottom edge. */
inline constexpr int buttonWidth = 70;
inline constexpr int buttonHeight = 30;

/** Fills the dialog's whole area with the dialog background and draws the 1-pixel outline along
    its edge. */
void ZpaintBackground(juce::Graphics& g, juce::Rectangle<int> area);

/** "Ok" at (width / 2 - 110, height - 40), "Cancel" at (width / 2 + 40, height - 40). */
void ZplaceOkAndCancel(juce::Component& ok, juce::Component& cancel, int width, int height);

/** A dialog's only button, centred on the bottom row. */
void ZplaceSingleButton(juce::Component& button, int width, int height);

/** The texts in the current language ("Ok", "Cancel" in English). */
juce::String ZgetOkText();
juce::String ZgetCancelText();
} // namespace ZDialogLook
