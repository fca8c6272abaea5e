#include "panels/ZDrawingLineComponent.h"

#include "app/ZNumberReading.h"
#include "definitions/ZPanelVocabulary.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZWebPageEntry.h"
#include "platform/ZThreadCheck.h"

namespace LineKeys = ZXMLKeys::DrawingLineComponent;

void ZDrawingLineComponent::ZobjectInitialize()
{
    ZDrawingComponent::ZobjectInitialize();
    lineType = 1;
    thickness = 1;
    ZaddOptionFlags(shapeOptionBits);
    ZsetSize(defaultWidth, defaultHeight);
}

void ZDrawingLineComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDrawingComponent::ZobjectClone(target, deepCopy);
    if (auto* line = zcloneTargetAs<ZDrawingLineComponent>(target, "ZDrawingLineComponent"))
    {
        line->lineType = lineType;
        line->thickness = thickness;
    }
}

bool ZDrawingLineComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZDrawingComponent::ZloadXMLAttribute(element))
        return false;

    thickness = ZreadIntAttribute(element, LineKeys::LINE_THICKNESS, 1);
    lineType = ZreadIntAttribute(element, LineKeys::LINE_TYPE, 1);
    return true;
}

bool ZDrawingLineComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZDrawingComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, LineKeys::LINE_THICKNESS, thickness)
        && ZwriteAttribute(stream, LineKeys::LINE_TYPE, lineType);
}

bool ZDrawingLineComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZDrawingComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = zrowsAreReadOnly(editable, secondFlag);
    properties.ZsetProperty(lineThicknessRow, readOnly, thickness);
    properties.ZsetProperty(lineTypeRow, readOnly, lineType);
    return true;
}

bool ZDrawingLineComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZDrawingComponent::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId == lineThicknessRow)
        thickness = (int) value;
    else if (propertyId == lineTypeRow)
        lineType = (int) value;
    else
        return false;

    return zacceptEdit();
}

bool ZDrawingLineComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                            int& handleCounter, juce::uint32 colour)
{
    if (! ZDrawingComponent::ZwriteDXFEntity(stream, origin, size, handleCounter, colour))
        return false;

    const auto box = zgetDXFBox(origin);
    const int left = box.getX(), top = box.getY(), right = left + box.getWidth(), bottom = top - box.getHeight();
    const auto lineColour = zrgbOfColourName(ZgetBorderColour());

    if (lineType < 1 || lineType > 16)
        return ZwriteDXFLine(stream, handleCounter, 0, 0, 0, 0, lineColour);

    const int group = (lineType - 1) / 4;
    const int arrows = (lineType - 1) % 4; // 0 none, 1 at the start, 2 at the end, 3 both
    const int middleY = top - box.getHeight() / 2;
    const int middleX = left + box.getWidth() / 2;

    switch (group)
    {
        case 0:
            break;
        case 1:
            return ZwriteDXFLine(stream, handleCounter, middleX, top, middleX, bottom, lineColour);
        case 2:
            return ZwriteDXFLine(stream, handleCounter, left, bottom, right, top, lineColour);
        default:
            return ZwriteDXFLine(stream, handleCounter, left, top, right, bottom, lineColour);
    }

    if (! ZwriteDXFLine(stream, handleCounter, left, middleY, right, middleY, lineColour))
        return false;

    // A thickness from a file may be anything; the arrow's height stays inside int.
    const int arrowHeight = (int) juce::jlimit<juce::int64>(0, 1'000'000, (juce::int64) thickness + arrowExtraHeight);
    const int arrowTop = middleY + arrowHeight / 2;
    if ((arrows == 1 || arrows == 3)
        && ! ZwriteDXFTriangleHatch(stream, handleCounter, arrowLength, arrowHeight, true, lineColour, left, arrowTop))
        return false;

    return (arrows != 2 && arrows != 3)
        || ZwriteDXFTriangleHatch(stream, handleCounter, arrowLength, arrowHeight, false, lineColour,
                                  right - arrowLength, arrowTop);
}

bool ZDrawingLineComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                              ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    return zwriteWebEntry(htmlStream, scriptStream, pageMap, pageNumber, objectIndex, "Line",
                          "lineThickness:" + juce::String(thickness) + ", lineType:" + juce::String(lineType) + "\n",
                          ZWebPageEntry::ZgetSingleBlock("Line", "ZLineObject", ZgetCompID()));
}
