#pragma once

#include "gui/controls/ZGUIDrawingComponent.h"

#include <memory>

class ZClickableLabel;
class ZDrawingLabelComponent;

/** The view of a text label drawing element: the model's text, centred, on the component colour.

    The label itself never takes the mouse: in design mode the cover lies over it, and a double
    click on the cover opens the label's multi-line editor in front of everything (Return starts a
    new line). When editing ends the text goes to the model as its label text and the label goes
    back behind the cover. A label with a visible border keeps a 2-pixel margin so that the border
    shows. Message thread only. */
class ZGUIDrawingLabelComponent : public ZGUIDrawingInactiveComponent, public juce::Label::Listener
{
public:
    /** Around a label with a border. */
    static constexpr int borderMargin = 2;

    explicit ZGUIDrawingLabelComponent(ZComponent* model);
    ~ZGUIDrawingLabelComponent() override;

    /** The framework refresh, then the text, colours and font height from the model. */
    void ZobtainDataFromModel() override;

    /** Opens the editor, in front of the cover, with the keyboard focus. */
    void zchildMouseDoubleClick(const juce::MouseEvent& event) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    void labelTextChanged(juce::Label* changed) override;
    void editorHidden(juce::Label* hidden, juce::TextEditor& editor) override;

    ZClickableLabel& ZgetLabel() const noexcept { return *label; }

private:
    ZDrawingLabelComponent* labelModel() const;

    std::unique_ptr<ZClickableLabel> label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDrawingLabelComponent)
};
