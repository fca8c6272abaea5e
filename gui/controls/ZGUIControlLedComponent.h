#pragma once

#include "gui/controls/ZGUIControlComponent.h"

class ZControlLedComponent;

/** The view of a signal LED: a lamp that is lit in its colour while the model says the control's
    raw value lights it, and dimmed otherwise, with the threshold and its unit written beside it. A
    value change repaints the lamp only, and only when it turns on or off. The LED shows a value and
    never sends one. Message thread only. */
class ZGUIControlLedComponent : public ZGUIControlComponent
{
public:
    static constexpr juce::uint32 defaultColour = 0xFFFF0000;
    /** The unlit lamp: the lit colour at this opacity. */
    static constexpr float offOpacity = 0.3f;
    static constexpr float lampCornerSize = 5.0f;
    /** The threshold text starts here; the lamp lies left of it. */
    static constexpr int textLeft = 25;

    explicit ZGUIControlLedComponent(ZComponent* model);
    ~ZGUIControlLedComponent() override;

    void ZobjectInitialize() override;

    /** The control's rows, with Detail Config for 3rd-party and generic bindings (reading only). */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    void ZobtainDataFromModel() override;
    void ZcontrolValueChanged(ZControlBaseComponent& control) override;

    void paint(juce::Graphics& g) override;

    /** The lamp in the view's coordinates. */
    juce::Rectangle<int> ZgetLampBounds() const noexcept;

    /** The threshold's text with the unit of the parameter's definition. */
    juce::String ZgetThresholdText() const;

    bool ZisLit() const noexcept { return lit; }
    juce::Colour ZgetOnColour() const noexcept { return onColour; }
    juce::Colour ZgetOffColour() const noexcept { return offColour; }

protected:
    /** Every partial repaint the LED asks for passes here. */
    virtual void zrepaintArea(juce::Rectangle<int> area) { repaint(area); }

private:
    ZControlLedComponent* ledModel() const;
    void readColours();

    juce::Colour onColour { defaultColour };
    juce::Colour offColour { juce::Colour(defaultColour).withAlpha(offOpacity) };
    bool lit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlLedComponent)
};
