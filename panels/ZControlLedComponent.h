#pragma once

#include "panels/ZControlBaseComponent.h"

/** The model of signal LEDs: lit in its colour while the current raw value is at or above the
    threshold (below it when reversed). It shows a value and never sets it; binding and values are
    the base's. Message thread only. */
class ZControlLedComponent : public ZControlBaseComponent
{
public:
    enum LedRow
    {
        thresholdRow = 29,
        ledColourRow = 30,
        invertRow = 32
    };

    static constexpr int ledWidth = 70;
    static constexpr int ledHeight = 30;

    ZControlLedComponent() = default;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The page entry: "Led", the base's fields, then reverse, threshold and colour; the lamp's
        blocks with the value field (read-only for a non-controllable LED). */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    //==============================================================================
    /** Whether the views light the LED for a raw value. */
    bool ZisLitAt(int rawValue) const noexcept { return (rawValue >= threshold) != reversed; }

    int ZgetThreshold() const noexcept { return threshold; }
    const juce::String& ZgetLEDColour() const noexcept { return ledColour; }
    bool ZisReversed() const noexcept { return reversed; }

private:
    int threshold = 0;
    juce::String ledColour;
    bool reversed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlLedComponent)
};
