#include "panels/ZControlTouchPanelLEDComponent.h"

#include "app/ZNumberReading.h"
#include "definitions/ZPanelVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"

namespace TouchLedKeys = ZXMLKeys::ControlTouchPanelLEDComponent;

int ZControlTouchPanelLEDComponent::ZgetLEDColourIndex(const juce::String& name) noexcept
{
    return ZNameTables::ZfindLEDColourIndex(name);
}

void ZControlTouchPanelLEDComponent::ZobjectInitialize()
{
    ledId = 0;
    ledLabel.clear();
    ledColour = 0;
    ZControlBaseComponent::ZobjectInitialize();
}

void ZControlTouchPanelLEDComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    auto* led = zcloneTargetAs<ZControlTouchPanelLEDComponent>(target, "ZControlTouchPanelLEDComponent");
    if (led == nullptr || led == this)
        return;

    led->ledId = ledId;
    led->ledLabel = ledLabel;
    led->ledColour = ledColour;
}

bool ZControlTouchPanelLEDComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;

    ledId = (juce::uint8) ZreadIntAttribute(element, TouchLedKeys::LED_ID, 0, 0, 255);
    ledLabel = element.getStringAttribute(TouchLedKeys::LED_LABEL);
    ledColour = (juce::uint8) ZreadIntAttribute(element, TouchLedKeys::LED_COLOUR, 0, 0, 255);
    return true;
}

bool ZControlTouchPanelLEDComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (ledId == 0 || ZwriteAttribute(stream, TouchLedKeys::LED_ID, (int) ledId))
        && (ledLabel.isEmpty() || ZwriteAttribute(stream, TouchLedKeys::LED_LABEL, ledLabel))
        && (ledColour == 0 || ZwriteAttribute(stream, TouchLedKeys::LED_COLOUR, (int) ledColour));
}

juce::String ZControlTouchPanelLEDComponent::ZgetLEDColourName() const
{
    return ZNameTables::ZgetLEDColourName(ledColour);
}

bool ZControlTouchPanelLEDComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! ZControlBaseComponent::ZfillPropertyList(properties, editable, interactive))
        return false;

    const bool locked = ! editable || ! interactive;
    properties.ZsetProperty(colourRow, locked, ZgetLEDColourName());
    if (auto* slot = properties.ZgetSlot(colourRow))
    {
        juce::StringArray names;
        juce::Array<int> indexes;
        for (const char* name : ZNameTables::ledColourNames)
        {
            indexes.add(names.size());
            names.add(name);
        }
        slot->ZsetChoices(names, indexes);
    }

    for (const int row : { showUnitRow, maximumRow, minimumRow, stepRow, nonControllableRow })
        if (auto* slot = properties.ZgetSlot(row))
            slot->Zreset();
    return true;
}

bool ZControlTouchPanelLEDComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZControlBaseComponent::ZsetPropertyValue(propertyId, value))
        return true;
    if (propertyId != colourRow)
        return false;

    const int index = ZgetLEDColourIndex(value.toString());
    if (index < 0)
        return false;
    ledColour = (juce::uint8) index;
    ZmarkModified(true);
    return true;
}

bool ZControlTouchPanelLEDComponent::ZgenerateWebFiles(juce::OutputStream*, juce::OutputStream*, ZWebPageMap*, int&,
                                                       int&)
{
    return true;
}

void ZControlTouchPanelLEDComponent::ZupdatePriorityLabel()
{
    ledLabel = ZgetParameterCount() == 0 ? "Priority : " + juce::String((int) ledId + 1) : ZgetParameterDescription();
}
