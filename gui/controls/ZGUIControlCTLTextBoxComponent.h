#pragma once

#include "gui/ZClickableLabel.h"
#include "gui/controls/ZGUIControlComponent.h"

class ZControlCTLTextBoxComponent;

/** The view of the text box of a control-logic value. The model's value type decides how the value
    is shown and how a typed text is checked and sent: text, integer, real number, percentage (0 to
    100, one decimal), byte string or IPv4 address. Texts and byte strings can be shown as ASCII or
    as hexadecimal bytes ("0a 41 ff"), with a switch between the two where the conversion mode
    offers one; the label always leaves the switch's 40 pixels free, shown or not. A typed text
    that is refused (too long, out of range, not an address) is reported in a warning box and the
    label shows the value in force again. Message thread only. */
class ZGUIControlCTLTextBoxComponent : public ZGUIControlComponent,
                                       public juce::Label::Listener,
                                       public juce::Button::Listener,
                                       public ZClickableLabelListener
{
public:
    static constexpr int minimumTextBoxWidth = 70;
    static constexpr int minimumTextBoxHeight = 20;
    /** The switch's column at the right. */
    static constexpr int switchWidth = 40;

    explicit ZGUIControlCTLTextBoxComponent(ZComponent* model);
    ~ZGUIControlCTLTextBoxComponent() override;

    /** Starts in hexadecimal. */
    void ZobjectInitialize() override;

    /** Conversion modes 2 and 3 start in ASCII, the others in hexadecimal. */
    void ZattachGUI() override;
    void ZobtainDataFromModel() override;
    void ZcontrolValueChanged(ZControlBaseComponent& control) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label*, juce::TextEditor&) override {}

    /** The display switch: to ASCII only when the value holds nothing but printable bytes. */
    void buttonClicked(juce::Button* button) override;

    void ZclickableLabelMouseDown(const juce::MouseEvent& event) override;
    void ZclickableLabelMouseUp(const juce::MouseEvent& event) override;

    //==============================================================================
    bool ZisHexDisplay() const noexcept { return hexDisplay; }
    ZClickableLabel& ZgetValueLabel() noexcept { return valueLabel; }
    juce::TextButton& ZgetDisplaySwitch() noexcept { return displaySwitch; }

private:
    ZControlCTLTextBoxComponent* textBoxModel() const;
    /** Whether texts are shown and typed as hexadecimal bytes now. */
    bool textInHex(const ZControlCTLTextBoxComponent& model) const noexcept;
    void captionSwitch();
    /** The label shows what the model holds, in the form of the value type. */
    void refreshLabel();
    /** A typed text that is longer than the model allows warns; true when it may be sent. */
    bool lengthAccepted(const ZControlCTLTextBoxComponent& model, const juce::String& text) const;
    void takeTypedText(ZControlCTLTextBoxComponent& model, const juce::String& text);

    bool hexDisplay = true;
    ZClickableLabel valueLabel;
    juce::TextButton displaySwitch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlCTLTextBoxComponent)
};
