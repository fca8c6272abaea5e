#pragma once

#include "gui/ZClickableLabel.h"
#include "gui/controls/ZGUIControlComponent.h"

#include <array>
#include <memory>
#include <vector>

class ZControlComboBox;
class ZControlDialComponent;
class ZControlSliderThumb;

/** The view of a dial-type control: rotary dials, vertical and horizontal sliders (plain and with
    coloured knobs), a text field with a drag bar, up/down steppers with an optional 1x/5x/10x step
    scale, a drop-down list of values and a radio button. The model's dial type decides which
    children the view builds (thumbs, a value label or a list box), how it lays them out and how a
    drag maps to a value.

    Upward drags raise dials and vertical sliders, rightward drags horizontal ones; every drag step
    sends a value through the model, which puts it on the step grid. The value label edits on a
    double click (unless the model forbids typed input or the view is read-only) and takes numbers
    in the control's real units, or in the user range of a remapped dial. Every computation over
    the range is done in 64 bits or doubles: a one-value range or a widget too small to move in
    maps everything to the minimum, and the default range of all 32-bit values neither overflows
    nor divides by zero.

    The view owns its children; it does not own its model. Message thread only. */
class ZGUIControlDialComponent : public ZGUIControlComponent,
                                 public juce::Label::Listener,
                                 public juce::ComboBox::Listener,
                                 public ZClickableLabelListener
{
public:
    static constexpr int minimumDialWidth = 40;
    static constexpr int minimumDialHeight = 30;

    /** The last position before anything was drawn. */
    static constexpr int noPosition = 2147483647;

    /** The option list shows at most this many steps after the first entry. */
    static constexpr int maximumOptionSteps = 500;

    /** The id of the entry that marks a cut list; it cannot be chosen. */
    static constexpr int tooManyItemsId = -99999999;

    explicit ZGUIControlDialComponent(ZComponent* model);
    ~ZGUIControlDialComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** Press (0), release (1) and drag (2) of a thumb, with the drag offsets from the press already
        divided by the thumb's fine-drag divisor. Thumb types that are no dial thumbs are the
        framework's resize handles. */
    void ZperformThumbAction(int thumbType, int action, double dx, double dy, int index) override;

    void ZobtainDataFromModel() override;
    void zcontrolMouseDown(const juce::MouseEvent& event) override;
    void zcontrolMouseUp(const juce::MouseEvent& event) override;

    /** Takes the type from the model and builds its children anew. */
    void ZrebuildControl() override;

    void paint(juce::Graphics& g) override;

    /** An overlay or child came or went: the cached picture of the widget is drawn anew. */
    void childrenChanged() override;
    void resized() override;

    /** Label, list selection and thumb places follow the model's value; only what moved is
        repainted. */
    void ZcontrolValueChanged(ZControlBaseComponent& control) override;

    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void ZclickableLabelMouseDown(const juce::MouseEvent& event) override;
    void ZclickableLabelMouseUp(const juce::MouseEvent& event) override;

    //==============================================================================
    int ZgetDialType() const noexcept { return dialType; }
    int ZgetStepMultiplier() const noexcept { return stepMultiplier; }
    bool ZisPressed() const noexcept { return pressed; }
    bool ZisDragging() const noexcept { return dragging; }
    int ZgetLastPosition() const noexcept { return lastPosition; }
    const juce::StringArray& ZgetOptionTexts() const noexcept { return optionTexts; }
    juce::Rectangle<int> ZgetAreaRectangle() const noexcept { return area; }
    juce::Rectangle<int> ZgetThumbRectangle() const noexcept { return thumb; }
    juce::Rectangle<int> ZgetLabelRectangle() const noexcept { return labelArea; }
    juce::Colour ZgetKnobColour() const noexcept { return knobColour; }
    juce::Colour ZgetRailColour() const noexcept { return railColour; }

    ZClickableLabel* ZgetValueLabel() const noexcept { return valueLabel.get(); }
    ZControlComboBox* ZgetOptionBox() const noexcept { return optionBox.get(); }
    ZControlSliderThumb* ZgetMainThumb() const noexcept { return mainThumb.get(); }
    ZControlSliderThumb* ZgetUpThumb() const noexcept { return upThumb.get(); }
    ZControlSliderThumb* ZgetDownThumb() const noexcept { return downThumb.get(); }
    ZControlSliderThumb* ZgetBarThumb() const noexcept { return barThumb.get(); }
    /** The scale keys 1x, 5x and 10x (index 0 to 2). */
    ZControlSliderThumb* ZgetScaleThumb(int index) const noexcept;

    /** The control's value held inside the cached range. */
    int ZgetClampedValue() const;

    /** The model's typed-text rules as the label's editing follows them. */
    bool ZisLabelEditable() const;

private:
    ZControlDialComponent* dialModel() const;
    void readColours(const ZControlDialComponent& model);
    void splitOptionLabel();
    void deleteChildren();
    void applyReadOnly();
    std::unique_ptr<ZControlSliderThumb> makeThumb(int type, bool colours);
    void buildValueLabel();
    void buildOptionBox();
    void styleOptionBox();
    void layOut();

    /** Places the thumbs for the value: the dials' positions, the sliders' offsets. */
    void placeThumbs();
    int sliderPlace(int value) const;
    int barLastPosition(int value) const;

    void refreshLabel(const ZControlDialComponent& model, int value);
    void selectOption(int value);
    void send(juce::int64 value);

    double span() const noexcept { return (double) effectiveMaximum - (double) effectiveMinimum; }

    int dialType = 0;
    bool pressed = false;
    juce::String maximumLabel;
    juce::String minimumLabel;
    juce::String optionLabel;
    bool noTextInput = false;
    int stepMultiplier = 1;
    juce::StringArray optionTexts;
    int lastPosition = noPosition;
    juce::Rectangle<int> labelArea;
    juce::Rectangle<int> area;
    juce::Rectangle<int> thumb;
    bool dragging = false;
    double dragStartX = 0.0;
    double dragStartY = 0.0;
    juce::Colour knobColour;
    juce::Colour railColour;
    /** Minimum, maximum and step the option list was built for. */
    std::array<int, 3> listRange {};

    std::unique_ptr<ZClickableLabel> valueLabel;
    std::unique_ptr<ZControlSliderThumb> mainThumb;
    std::unique_ptr<ZControlSliderThumb> upThumb;
    std::unique_ptr<ZControlSliderThumb> downThumb;
    std::array<std::unique_ptr<ZControlSliderThumb>, 3> scaleThumbs;
    std::unique_ptr<ZControlSliderThumb> barThumb;
    std::unique_ptr<ZControlComboBox> optionBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlDialComponent)
};
