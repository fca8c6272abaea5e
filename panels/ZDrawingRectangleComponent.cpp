#include "panels/ZDrawingRectangleComponent.h"

#include "definitions/ZPanelVocabulary.h"
#include "export/format/ZDXFWriters.h"
#include "platform/ZThreadCheck.h"

namespace RectangleKeys = ZXMLKeys::DrawingRectangleComponent;

void ZDrawingRectangleComponent::ZobjectInitialize()
{
    ZDrawingComponent::ZobjectInitialize();
    outline = {};
    ZaddOptionFlags(shapeOptionBits);
    ZsetSize(defaultWidth, defaultHeight);
}

void ZDrawingRectangleComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDrawingComponent::ZobjectClone(target, deepCopy);
    if (auto* rectangle = zcloneTargetAs<ZDrawingRectangleComponent>(target, "ZDrawingRectangleComponent"))
        rectangle->outline = outline;
}

bool ZDrawingRectangleComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZDrawingComponent::ZloadXMLAttribute(element))
        return false;

    outline.ZloadXML(element, RectangleKeys::LINE_THICKNESS, RectangleKeys::FILL_AREA);
    return true;
}

bool ZDrawingRectangleComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZDrawingComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && outline.ZwriteXML(stream, RectangleKeys::LINE_THICKNESS, RectangleKeys::FILL_AREA);
}

bool ZDrawingRectangleComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZDrawingComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    outline.ZfillRows(properties, zrowsAreReadOnly(editable, secondFlag));
    return true;
}

bool ZDrawingRectangleComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZDrawingComponent::ZsetPropertyValue(propertyId, value))
        return true;

    return outline.ZsetRow(propertyId, value) && zacceptEdit();
}

bool ZDrawingRectangleComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int>,
                                                 int& handleCounter, juce::uint32)
{
    const auto box = zgetDXFBox(origin);
    if (outline.filled
        && ! ZwriteDXFRoundRectHatch(stream, handleCounter, box.getX(), box.getY(), box.getWidth(), box.getHeight(), 0,
                                     zrgbOfColourName(ZgetComponentColour())))
        return false;

    return ZwriteDXFRoundedPolyline(stream, handleCounter, box.getX(), box.getY(), box.getWidth(), box.getHeight(), 0,
                                    zrgbOfColourName(ZgetBorderColour()));
}
