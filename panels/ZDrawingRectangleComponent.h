#pragma once

#include "panels/ZDrawingComponent.h"
#include "panels/detail/ZDrawingOutline.h"

/** A rectangle: outlined, and filled in the component colour when its fill flag is set. Its outline takes the border colour; the line thickness is kept for the
    element's view and web entry. Message thread only. */
class ZDrawingRectangleComponent : public ZDrawingComponent
{
public:
    static constexpr int defaultWidth = 60;
    static constexpr int defaultHeight = 60;

    ZDrawingRectangleComponent() = default;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;

    int ZgetLineThickness() const noexcept { return outline.thickness; }
    bool ZisFilled() const noexcept { return outline.filled; }

private:
    ZDrawingOutline outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingRectangleComponent)
};
