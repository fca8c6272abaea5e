#include "panels/ZDrawingRectangleComponent.h"

#include "definitions/ZPanelVocabulary.h"
#include "export/format/ZDXFWriters.h"
#include "panels/ZWebPageEntry.h"

ZDrawingRectangleComponent::ZDrawingRectangleComponent() noexcept
    : ZDrawingShapeComponent("ZDrawingRectangleComponent", ZXMLKeys::DrawingRectangleComponent::LINE_THICKNESS,
                             ZXMLKeys::DrawingRectangleComponent::FILL_AREA, { defaultWidth, defaultHeight })
{
}

bool ZDrawingRectangleComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int>,
                                                 int& handleCounter, juce::uint32)
{
    const auto box = zgetDXFBox(origin);
    if (ZisFilled()
        && ! ZwriteDXFRoundRectHatch(stream, handleCounter, box.getX(), box.getY(), box.getWidth(), box.getHeight(), 0,
                                     zrgbOfColourName(ZgetComponentColour())))
        return false;

    return ZwriteDXFRoundedPolyline(stream, handleCounter, box.getX(), box.getY(), box.getWidth(), box.getHeight(), 0,
                                    zrgbOfColourName(ZgetBorderColour()));
}

bool ZDrawingRectangleComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                   ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    return zwriteWebEntry(htmlStream, scriptStream, pageMap, pageNumber, objectIndex,
                          ZisFilled() ? "SolidRectangle" : "Rectangle",
                          "lineThickness:" + juce::String(ZgetLineThickness()) + "\n",
                          ZWebPageEntry::ZgetSingleBlock("Rectangle", "ZRectangleObject", ZgetCompID()));
}
