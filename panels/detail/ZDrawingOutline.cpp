#include "panels/detail/ZDrawingOutline.h"

#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"

void ZDrawingOutline::ZloadXML(const juce::XmlElement& element, const ZXMLKey& thicknessKey, const ZXMLKey& filledKey)
{
    thickness = ZreadIntAttribute(element, thicknessKey, 1);
    filled = ZxmlToBool(element.getStringAttribute(filledKey));
}

bool ZDrawingOutline::ZwriteXML(juce::OutputStream& stream, const ZXMLKey& thicknessKey, const ZXMLKey& filledKey) const
{
    return ZwriteAttribute(stream, thicknessKey, thickness) && (! filled || ZwriteAttribute(stream, filledKey, true));
}

void ZDrawingOutline::ZfillRows(ZObjectPropertySet& properties, bool readOnly) const
{
    properties.ZsetProperty(lineThicknessRow, readOnly, thickness);
    properties.ZsetProperty(filledRow, readOnly, filled);
}

bool ZDrawingOutline::ZsetRow(int propertyId, const juce::var& value)
{
    if (propertyId == lineThicknessRow)
        thickness = (int) value;
    else if (propertyId == filledRow)
        filled = (bool) value;
    else
        return false;

    return true;
}
