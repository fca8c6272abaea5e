#pragma once

#include "definitions/ZXMLKey.h"
#include "model/ZObjectPropertySet.h"

/** The line thickness and fill flag that rectangles and ellipses share, with their XML and property
    rows, so the two classes read, write and edit them one way. */
struct ZDrawingOutline
{
    static constexpr int lineThicknessRow = 71;
    static constexpr int filledRow = 72;

    int thickness = 1;
    bool filled = false;

    void ZloadXML(const juce::XmlElement& element, const ZXMLKey& thicknessKey, const ZXMLKey& filledKey);
    bool ZwriteXML(juce::OutputStream& stream, const ZXMLKey& thicknessKey, const ZXMLKey& filledKey) const;
    void ZfillRows(ZObjectPropertySet& properties, bool readOnly) const;

    /** True when the row is one of the two (and the value is then stored). */
    bool ZsetRow(int propertyId, const juce::var& value);
};
