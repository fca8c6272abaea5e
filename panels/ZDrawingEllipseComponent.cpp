#include "panels/ZDrawingEllipseComponent.h"

#include "definitions/ZPanelVocabulary.h"
#include "export/format/ZDXFWriters.h"
#include "platform/ZThreadCheck.h"

namespace EllipseKeys = ZXMLKeys::DrawingEllipseComponent;

void ZDrawingEllipseComponent::ZobjectInitialize()
{
    ZDrawingComponent::ZobjectInitialize();
    outline = {};
    ZaddOptionFlags(shapeOptionBits);
    ZsetSize(defaultWidth, defaultHeight);
}

void ZDrawingEllipseComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDrawingComponent::ZobjectClone(target, deepCopy);
    if (auto* ellipse = zcloneTargetAs<ZDrawingEllipseComponent>(target, "ZDrawingEllipseComponent"))
        ellipse->outline = outline;
}

bool ZDrawingEllipseComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZDrawingComponent::ZloadXMLAttribute(element))
        return false;

    outline.ZloadXML(element, EllipseKeys::LINE_THICKNESS, EllipseKeys::FILL_AREA);
    return true;
}

bool ZDrawingEllipseComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZDrawingComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && outline.ZwriteXML(stream, EllipseKeys::LINE_THICKNESS, EllipseKeys::FILL_AREA);
}

bool ZDrawingEllipseComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZDrawingComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    outline.ZfillRows(properties, zrowsAreReadOnly(editable, secondFlag));
    return true;
}

bool ZDrawingEllipseComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZDrawingComponent::ZsetPropertyValue(propertyId, value))
        return true;

    return outline.ZsetRow(propertyId, value) && zacceptEdit();
}

bool ZDrawingEllipseComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int>,
                                               int& handleCounter, juce::uint32)
{
    const auto box = zgetDXFBox(origin);

    // The hatch names the ellipse as its boundary, so the ellipse's handle is taken first and the
    // ellipse is written with it after the hatch.
    int ellipseHandle = handleCounter++;
    if (outline.filled
        && ! ZwriteDXFEllipseHatch(stream, handleCounter, ellipseHandle, box.getWidth(), box.getHeight(),
                                   zrgbOfColourName(ZgetComponentColour()), box.getX(), box.getY()))
        return false;

    return ZwriteDXFEllipse(stream, ellipseHandle, box.getWidth(), box.getHeight(),
                            zrgbOfColourName(ZgetBorderColour()), box.getX(), box.getY());
}
