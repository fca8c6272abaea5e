#pragma once

#include "panels/ZDrawingShapeComponent.h"

/** An ellipse inscribed in the element's box: outlined, and filled when its fill flag is set. Message thread only. */
class ZDrawingEllipseComponent : public ZDrawingShapeComponent
{
public:
    static constexpr int defaultWidth = 60;
    static constexpr int defaultHeight = 40;

    ZDrawingEllipseComponent() noexcept;

    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;

    /** "Ellipse" or "SolidEllipse" with its line thickness and the halves of its box. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingEllipseComponent)
};
