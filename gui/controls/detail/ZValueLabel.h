#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZClickableLabel;
class ZGUIControlComponent;

/** What the text box views share about the label through which they show a value and take a
    typed one. Message thread only. */
namespace ZValueLabel
{
/** Transparent, centred, in the view's text colour and the model's font height; edited by a double
    click only, and only while the view is not read-only; losing the focus keeps what was typed. */
void Zprepare(ZClickableLabel& label, const ZGUIControlComponent& view);

/** The in-place editor of the label: the model's font height, a transparent background, and the
    view's text colour for its text and (as a tint) its selection. */
void ZstyleEditor(juce::TextEditor& editor, const ZGUIControlComponent& view);

/** A press on the label with Ctrl held works as a press on the view's border: it selects or
    toggles the widget. */
void ZpassCtrlPress(ZGUIControlComponent& view, const juce::MouseEvent& event);

/** The release of such a press, while the view is not read-only: the move it may have started ends. */
void ZpassCtrlRelease(ZGUIControlComponent& view, const juce::MouseEvent& event);
} // namespace ZValueLabel
