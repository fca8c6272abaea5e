#include "gui/controls/ZGUIControlLedComponent.h"

#include "gui/ZSharedFacePictures.h"
#include "panels/ZControlLedComponent.h"

ZGUIControlLedComponent::ZGUIControlLedComponent(ZComponent* model) : ZGUIControlComponent(model) {}

ZGUIControlLedComponent::~ZGUIControlLedComponent() = default;

ZControlLedComponent* ZGUIControlLedComponent::ledModel() const
{
    return dynamic_cast<ZControlLedComponent*>(ZgetDataModel());
}

void ZGUIControlLedComponent::readColours()
{
    const auto* led = ledModel();
    onColour = led != nullptr ? juce::Colours::findColourForName(led->ZgetLEDColour(), juce::Colour(defaultColour))
                              : juce::Colour(defaultColour);
    offColour = onColour.withAlpha(offOpacity);
}

void ZGUIControlLedComponent::ZobjectInitialize()
{
    readColours();
    ZGUIControlComponent::ZobjectInitialize();
    lit = false;
}

bool ZGUIControlLedComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    return zfillDetailConfigRows(properties, editable, interactive);
}

bool ZGUIControlLedComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    // An LED only ever reads its parameter.
    return zsetDetailConfigValue(propertyId, value, true, false);
}

void ZGUIControlLedComponent::ZobtainDataFromModel()
{
    ZGUIControlComponent::ZobtainDataFromModel();
    readColours();
    if (const auto* led = ledModel())
        lit = led->ZisLitAt(led->ZgetCurrentRawValue());
}

void ZGUIControlLedComponent::ZcontrolValueChanged(ZControlBaseComponent&)
{
    const auto* led = ledModel();
    if (led == nullptr)
        return;
    const bool nowLit = led->ZisLitAt(led->ZgetCurrentRawValue());
    if (nowLit == lit)
        return;
    lit = nowLit;
    zrepaintArea(ZgetLampBounds());
}

juce::Rectangle<int> ZGUIControlLedComponent::ZgetLampBounds() const noexcept
{
    return { 5, 5, 15, getHeight() - 10 };
}

juce::String ZGUIControlLedComponent::ZgetThresholdText() const
{
    const auto* led = ledModel();
    if (led == nullptr)
        return {};
    // The text of a value of a parameter with a definition ends in the definition's unit already;
    // without a definition there is no unit to add.
    return led->ZgetMappedValueText(led->ZgetThreshold());
}

void ZGUIControlLedComponent::paint(juce::Graphics& g)
{
    ZGUIControlComponent::paint(g);
    const auto* led = ledModel();
    if (led == nullptr)
        return;

    g.setColour(lit ? onColour : offColour);
    ZSharedFacePictures::ZfillRoundedShape(g, ZgetLampBounds().toFloat(), lampCornerSize);

    const auto clip = g.getClipBounds();
    if (clip.getRight() <= ZgetLampBounds().getRight())
        return;
    g.setColour(ZgetTextColourValue());
    g.setFont((float) led->ZgetFontSize());
    g.drawText(ZgetThresholdText(), juce::Rectangle<int>(textLeft, 5, getWidth() - textLeft, getHeight() - 10),
               juce::Justification::centredLeft, true);
}
