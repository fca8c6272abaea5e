#pragma once

#include "panels/ZControlBaseComponent.h"

/** The model of level meters: a bar of LED segments, vertical or horizontal, with or without a
    peak line, that shows a parameter value and never sets it. Binding and values are the base's.

    The segment count is held to 1..32 however it arrives: the views draw one segment per count,
    and a count of 0 or below would give them nothing to divide the bar by.

    Message thread only. */
class ZControlMeterComponent : public ZControlBaseComponent
{
public:
    /** The meter kinds; 0 is "not set", which only an element without the type can give. */
    enum MeterType
    {
        noType = 0,
        verticalMeter = 1,
        horizontalMeter = 2,
        verticalPeakMeter = 3,
        horizontalPeakMeter = 4
    };

    enum MeterRow
    {
        ledCountRow = 75,
        ledColourRow = 76,
        ledOffColourRow = 77,
        meterTypeRow = 87,
        maximumLabelRow = 90,
        minimumLabelRow = 91
    };

    static constexpr int defaultLEDCount = 16;
    static constexpr int fewestLEDs = 1;
    static constexpr int mostLEDs = 32;
    static constexpr int meterWidth = 50;
    static constexpr int meterHeight = 100;

    /** The web object type of a meter type; empty for any other type. */
    static juce::String ZgetWebTypeName(int type);

    /** The meter-type list of the property sheet: labels and their types. */
    static juce::StringArray ZgetMeterTypeLabels();
    static juce::Array<int> ZgetMeterTypeOrder();

    /** The LED counts the sheet offers, each its own id. */
    static juce::Array<int> ZgetLEDCountChoices();

    /** A segment count held inside what the views can draw. */
    static int ZlimitLEDCount(int count) noexcept { return juce::jlimit(fewestLEDs, mostLEDs, count); }

    ZControlMeterComponent() = default;

    //==============================================================================
    void ZobjectInitialize() override;

    /** The base's part first; the definition name is not copied, so a copy is not taken for the
        library meter it came from. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** A meter without a type takes it from the library definition's name. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The page entry: the web type, the base's fields and the two colours; the vertical or
        horizontal blocks for types 1 to 4 only. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    //==============================================================================
    int ZgetMeterType() const noexcept { return meterType; }
    int ZgetLEDCount() const noexcept { return ledCount; }
    const juce::String& ZgetLEDColour() const noexcept { return ledColour; }
    const juce::String& ZgetLEDOffColour() const noexcept { return ledOffColour; }
    const juce::String& ZgetMaxLabel() const noexcept { return maxLabel; }
    const juce::String& ZgetMinLabel() const noexcept { return minLabel; }
    const juce::String& ZgetDefinitionName() const noexcept { return definitionName; }

    /** Types 1 and 3 stand upright; 2 and 4 lie. */
    bool ZisVertical() const noexcept { return meterType == verticalMeter || meterType == verticalPeakMeter; }
    bool ZisHorizontal() const noexcept { return meterType == horizontalMeter || meterType == horizontalPeakMeter; }

private:
    bool zsetLabel(juce::String& field, const juce::String& text);
    juce::String zpageFragment() const;

    int meterType = verticalMeter;
    int ledCount = defaultLEDCount;
    juce::String ledColour;
    juce::String ledOffColour;
    juce::String maxLabel;
    juce::String minLabel;
    juce::String definitionName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlMeterComponent)
};
