#pragma once

#include "definitions/ZXMLKey.h"
#include "panels/ZDrawingComponent.h"

/** What rectangles and ellipses share: a line thickness and a fill flag, with their attributes,
    property rows and clone. Each shape draws itself; the outline takes the border colour and the
    fill the component colour. Message thread only. */
class ZDrawingShapeComponent : public ZDrawingComponent
{
public:
    static constexpr int lineThicknessRow = 71;
    static constexpr int filledRow = 72;

    void ZobjectInitialize() override;

    /** Into a shape of the same class only; another class gets the log line of `className`. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** LINE_THICKNESS always, FILL_AREA when filled. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    int ZgetLineThickness() const noexcept { return thickness; }
    bool ZisFilled() const noexcept { return filled; }

protected:
    /** The class's name for its log lines, its keys (each shape's file vocabulary has its own) and
        its size after initialisation. */
    ZDrawingShapeComponent(const char* className, const ZXMLKey& thicknessKey, const ZXMLKey& filledKey,
                           juce::Point<int> initialSize) noexcept;

private:
    const char* className;
    const ZXMLKey& thicknessKey;
    const ZXMLKey& filledKey;
    juce::Point<int> initialSize;
    int thickness = 1;
    bool filled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingShapeComponent)
};
