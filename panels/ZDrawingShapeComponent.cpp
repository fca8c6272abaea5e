#include "panels/ZDrawingShapeComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"

#include <typeinfo>

ZDrawingShapeComponent::ZDrawingShapeComponent(const char* name, const ZXMLKey& thickness, const ZXMLKey& filled,
                                               juce::Point<int> size) noexcept
    : className(name), thicknessKey(thickness), filledKey(filled), initialSize(size)
{
}

void ZDrawingShapeComponent::ZobjectInitialize()
{
    ZDrawingComponent::ZobjectInitialize();
    thickness = 1;
    filled = false;
    ZaddOptionFlags(shapeOptionBits);
    ZsetSize(initialSize.x, initialSize.y);
}

void ZDrawingShapeComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDrawingComponent::ZobjectClone(target, deepCopy);
    auto* shape = dynamic_cast<ZDrawingShapeComponent*>(&target);
    if (shape == nullptr || typeid(*shape) != typeid(*this))
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(className) + "::ZobjectClone: Invalid object type!");
        return;
    }

    shape->thickness = thickness;
    shape->filled = filled;
}

bool ZDrawingShapeComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZDrawingComponent::ZloadXMLAttribute(element))
        return false;

    thickness = ZreadIntAttribute(element, thicknessKey, 1);
    filled = ZxmlToBool(element.getStringAttribute(filledKey));
    return true;
}

bool ZDrawingShapeComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZDrawingComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, thicknessKey, thickness) && (! filled || ZwriteAttribute(stream, filledKey, true));
}

bool ZDrawingShapeComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZDrawingComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = zrowsAreReadOnly(editable, secondFlag);
    properties.ZsetProperty(lineThicknessRow, readOnly, thickness);
    properties.ZsetProperty(filledRow, readOnly, filled);
    return true;
}

bool ZDrawingShapeComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZDrawingComponent::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId == lineThicknessRow)
        thickness = (int) value;
    else if (propertyId == filledRow)
        filled = (bool) value;
    else
        return false;

    return zacceptEdit();
}
