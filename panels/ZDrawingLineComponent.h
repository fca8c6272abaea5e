#pragma once

#include "panels/ZDrawingComponent.h"

/** A straight line across the element's box, in the border colour. The line type (1 to 16) picks
    the direction in four groups of four: horizontal through the middle, vertical through the
    middle, bottom-left to top-right, top-left to bottom-right; within a group a plain line, an
    arrowhead at the start, at the end, at both ends. Message thread only. */
class ZDrawingLineComponent : public ZDrawingComponent
{
public:
    static constexpr int defaultWidth = 60;
    static constexpr int defaultHeight = 20;
    static constexpr int lineThicknessRow = 71;
    static constexpr int lineTypeRow = 89;

    /** An arrowhead of a horizontal line is this long and the line's thickness + arrowExtraHeight
        high. */
    static constexpr int arrowLength = 15;
    static constexpr int arrowExtraHeight = 10;

    ZDrawingLineComponent() = default;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The line (a point line for a type outside 1 to 16) and, for horizontal lines, its
        arrowheads. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;

    /** "Line" with its thickness and its type: the browser draws the same sixteen lines as
        the editor, so it needs the direction and arrowheads. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    int ZgetLineType() const noexcept { return lineType; }
    int ZgetLineThickness() const noexcept { return thickness; }

private:
    int lineType = 1;
    int thickness = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingLineComponent)
};
