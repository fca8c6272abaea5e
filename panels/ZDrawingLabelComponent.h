#pragma once

#include "panels/ZDrawingComponent.h"

/** A text in a box with rounded corners. The dynamic label text is the pattern from which the
    copies that a multi-channel expansion makes take their texts; it is set only through XML.
    Message thread only. */
class ZDrawingLabelComponent : public ZDrawingComponent
{
public:
    static constexpr int defaultWidth = 60;
    static constexpr int defaultHeight = 20;
    static constexpr int labelTextRow = 33;
    static constexpr juce::uint16 cornerRadius = 4;

    ZDrawingLabelComponent() = default;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** LABEL_TEXT, DYNAMIC_LABEL_TEXT; without a label text, NAME (as older files kept it). */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The box filled and outlined, and the text centred in it at half the font size. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;

    /** "Label" with its text on one line, as label and as text. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    /** The text of a copy made by a multi-channel expansion, from the dynamic label text: "#i" the
        input label of `outerIndex` (or outerIndex + 1), "#o" the output label of `innerIndex` (or
        innerIndex + 1), "#f" innerIndex + 1, exactly "#GEQFrequency" the band of a graphic
        equaliser of `innerCount` bands (10, 15 or 31). A later rule wins; nothing happens without a
        dynamic label text. The views hear of a change. */
    void ZapplyChannelText(int innerCount, int outerIndex, int innerIndex, const juce::StringArray* inputLabels,
                           const juce::StringArray* outputLabels);

    const juce::String& ZgetLabelText() const noexcept { return labelText; }
    const juce::String& ZgetDynamicLabelText() const noexcept { return dynamicLabelText; }

private:
    juce::String labelText;
    juce::String dynamicLabelText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingLabelComponent)
};
