#pragma once

#include "panels/ZDrawingShapeComponent.h"

/** A rectangle filling the element's box: outlined, and filled when its fill flag is set. Message thread only. */
class ZDrawingRectangleComponent : public ZDrawingShapeComponent
{
public:
    static constexpr int defaultWidth = 60;
    static constexpr int defaultHeight = 60;

    ZDrawingRectangleComponent() noexcept;

    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;

    /** "Rectangle" or "SolidRectangle" with its line thickness. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingRectangleComponent)
};
