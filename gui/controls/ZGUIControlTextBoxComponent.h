#pragma once

#include "gui/ZClickableLabel.h"
#include "gui/controls/ZGUIControlComponent.h"

/** The view of a text box: the control's value as one line of text over the whole widget; in
    operate mode a double click edits it (unless the control is read-only), and the typed text is
    sent as the control's value. The label then shows the value in force, so a text the control
    refused gives way to the value it kept. A Ctrl-click on the text selects the widget as a click
    on its border would. Message thread only. */
class ZGUIControlTextBoxComponent : public ZGUIControlComponent,
                                    public juce::Label::Listener,
                                    public ZClickableLabelListener
{
public:
    static constexpr int minimumTextBoxWidth = 40;
    static constexpr int minimumTextBoxHeight = 20;

    explicit ZGUIControlTextBoxComponent(ZComponent* model);
    ~ZGUIControlTextBoxComponent() override;

    /** The control's rows, and Detail Config for a generic parameter of a generic-protocol control
        while the super-user switch is on. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;

    /** The model takes the value first; Detail Config opens the generic-control dialog. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    void ZattachGUI() override;
    void ZobtainDataFromModel() override;
    void ZcontrolValueChanged(ZControlBaseComponent& control) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label*, juce::TextEditor&) override {}

    void ZclickableLabelMouseDown(const juce::MouseEvent& event) override;
    void ZclickableLabelMouseUp(const juce::MouseEvent& event) override;

    ZClickableLabel& ZgetValueLabel() noexcept { return valueLabel; }

private:
    void showValue();

    ZClickableLabel valueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlTextBoxComponent)
};
