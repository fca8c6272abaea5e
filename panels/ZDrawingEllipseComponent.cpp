#include "panels/ZDrawingEllipseComponent.h"

#include "definitions/ZPanelVocabulary.h"
#include "export/format/ZDXFWriters.h"
#include "panels/ZWebPageEntry.h"

ZDrawingEllipseComponent::ZDrawingEllipseComponent() noexcept
    : ZDrawingShapeComponent("ZDrawingEllipseComponent", ZXMLKeys::DrawingEllipseComponent::LINE_THICKNESS,
                             ZXMLKeys::DrawingEllipseComponent::FILL_AREA, { defaultWidth, defaultHeight })
{
}

bool ZDrawingEllipseComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int>,
                                               int& handleCounter, juce::uint32)
{
    const auto box = zgetDXFBox(origin);

    // The hatch names the ellipse as its boundary, so the ellipse's handle is taken first and the
    // ellipse is written with it after the hatch.
    int ellipseHandle = handleCounter++;
    if (ZisFilled()
        && ! ZwriteDXFEllipseHatch(stream, handleCounter, ellipseHandle, box.getWidth(), box.getHeight(),
                                   zrgbOfColourName(ZgetComponentColour()), box.getX(), box.getY()))
        return false;

    return ZwriteDXFEllipse(stream, ellipseHandle, box.getWidth(), box.getHeight(),
                            zrgbOfColourName(ZgetBorderColour()), box.getX(), box.getY());
}

bool ZDrawingEllipseComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                 ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    return zwriteWebEntry(htmlStream, scriptStream, pageMap, pageNumber, objectIndex,
                          ZisFilled() ? "SolidEllipse" : "Ellipse",
                          "lineThickness:" + juce::String(ZgetLineThickness()) + ", halfWidth:"
                              + juce::String(ZgetWidth() / 2) + ", halfHeight:" + juce::String(ZgetHeight() / 2) + "\n",
                          ZWebPageEntry::ZgetSingleBlock("Ellipse", "ZEllipseObject", ZgetCompID()));
}
