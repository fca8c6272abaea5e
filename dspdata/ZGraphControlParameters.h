#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** What a response graph on a control panel shows: the kind of graph, the module (id and definition
    name) and, per quantity the kind has, the parameter id within the module. A control that shows
    a graph keeps one record and saves it as a GRAPH_CONTROL element inside its own element.

    Slots 0 to 6 hold the ids of gain, frequency, bandwidth, slope, angle, bypass and filter type,
    read from the element where the kind has the quantity; slots 7 to 11 hold fixed ids that the
    kind implies and are never written. -1 means none. */
class ZGraphControlParameters
{
public:
    static constexpr int numKinds = 10;
    static constexpr int numSlots = 12;
    static constexpr int numReadSlots = 7;

    enum Slot
    {
        gainSlot = 0,
        frequencySlot,
        bandSlot,
        slopeSlot,
        angleSlot,
        bypassSlot,
        filterTypeSlot
    };

    using KindRow = std::array<bool, numSlots>;

    /** One row per graph kind: a set flag in columns 0 to 6 means the kind has that quantity; in
        columns 7 to 11 it gives that slot its fixed id (fixedSlotIds). The response-graph view reads
        this same table. */
    static constexpr std::array<KindRow, numKinds> kindTable { {
        { 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
        { 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
        { 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
        { 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0 },
        { 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
        { 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0 },
        { 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0 },
        { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
        { 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0 },
        { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 },
    } };

    /** The ids that columns 7 to 11 give their slots. */
    static constexpr std::array<juce::int16, numSlots - numReadSlots> fixedSlotIds { 0, 1, 3, 4, 6 };

    /** The band count of kinds that always draw one band (high-pass and low-pass graphs). */
    static constexpr bool ZhasSingleBand(int kind) noexcept { return kind == 5 || kind == 6; }

    ZGraphControlParameters();

    /** All fields; null does nothing. */
    void ZcopyFrom(const ZGraphControlParameters* other);

    /** The GRAPH_CONTROL element: kind, module id and name always (the name escaped), slots 0 to 6
        when set, the band count when not 0. False at the first refused write. */
    bool ZwriteXML(juce::OutputStream& stream) const;

    /** Reads a GRAPH_CONTROL element. A GRAPH_TYPE outside 0 to 9 marks the older form: the kind
        stays as the owner set it and the older keys of that kind are read. Always true. */
    bool ZloadXML(const juce::XmlElement& element);

    int graphKind = 0;
    juce::uint16 moduleId = 0;
    juce::String moduleDefinitionName;
    std::array<juce::int16, numSlots> parameterIds;
    juce::uint8 bandCount = 0;

private:
    void zreadOlderForm(const juce::XmlElement& element);

    JUCE_LEAK_DETECTOR (ZGraphControlParameters)
};
