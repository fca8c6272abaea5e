#pragma once

#include "definitions/ZDragableDefinition.h"

#include <cstdint>

/** A definition of a kind whose objects carry input and output points: how many points of each
    point dimension, their default labels, which channel counts the property sheet offers, the
    channel offset and whether link tags and labels propagate between paired points.

    A point dimension is a category c (0 to 3), a point kind t (0 to 20, the IO point type
    280000 + t) and a direction d (0 input, 1 output, 2 both). Its index is 63 c + 3 t + d; the key
    of the label of point i (0 to 255) is index * 256 + i. Definition files give them as the
    attributes "G_c_T_t_IN|OUT|INOUT" (the count) and "G_c_T_t_IN|OUT|INOUT_i" (a label) of `IO`
    child elements.

    Owned by its library; read-only after loading, readable from any thread.
*/
class ZConnectivityObjectDefinition : public ZDragableDefinition
{
public:
    static constexpr int numCategories = 4;
    static constexpr int numPointKinds = 21;
    static constexpr int numDirections = 3;
    static constexpr int numDimensions = numCategories * numPointKinds * numDirections;
    static constexpr int maximumPointsPerDimension = 256;
    static constexpr int maximumChannelChoice = 128;

    ZConnectivityObjectDefinition() = default;

    /** The dragable reader, then every `IO` child element in document order. A dimension given
        again by a later `IO` element keeps its first count and labels (logged). */
    int ZloadXML(const juce::XmlElement* element) override;

    /** The point count of a dimension, 0 when none is stored or a coordinate is out of range. */
    int ZgetPointAttribute(int category, int pointKind, int direction) const;

    /** The default label of point i of a dimension, empty when none is stored. Points from 256 on
        have no label. */
    juce::String ZgetPointLabel(int category, int pointKind, int direction, int pointIndex) const;

    bool ZhasCategory(int category) const noexcept;
    bool ZhasType(int pointKind) const noexcept;
    bool ZhasDirection(int direction) const noexcept;

    int ZgetChannelOffset() const noexcept { return channelOffset; }
    bool ZisPropagationSupported() const noexcept { return propagate; }

    /** Counts keyed by dimension index. */
    const juce::HashMap<juce::int64, int>& ZgetPointCounts() const noexcept { return pointCounts; }

    const juce::Array<int>& ZgetInputChannelChoices() const noexcept { return inputChoices; }
    const juce::Array<int>& ZgetOutputChannelChoices() const noexcept { return outputChoices; }
    const juce::StringArray& ZgetInputChannelTexts() const noexcept { return inputChoiceTexts; }
    const juce::StringArray& ZgetOutputChannelTexts() const noexcept { return outputChoiceTexts; }

    /** The index of a dimension, -1 when a coordinate is out of range. */
    static int ZgetDimensionIndex(int category, int pointKind, int direction) noexcept;

    /** "G_c_T_t_" followed by "IN", "OUT" or "INOUT". */
    static juce::String ZgetDimensionAttributeName(int category, int pointKind, int direction);

private:
    void zloadIOElement(const juce::XmlElement& io);

    int channelOffset = 0;
    bool propagate = true;
    juce::HashMap<juce::int64, int> pointCounts { 101 };
    juce::HashMap<juce::int64, juce::String> pointLabels { 101 };
    juce::Array<int> inputChoices;
    juce::Array<int> outputChoices;
    juce::StringArray inputChoiceTexts;
    juce::StringArray outputChoiceTexts;
    bool categoryFlags[numCategories] {};
    bool pointKindFlags[numPointKinds] {};
    bool directionFlags[numDirections] {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConnectivityObjectDefinition)
};
