#include "definitions/ZConnectivityObjectDefinition.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

#include <map>

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

namespace
{
/** Reads a decimal number without sign or leading zero from the text at `position`; -1 when none. */
int readCanonicalNumber(const juce::String& text, int& position)
{
    const int start = position;
    int value = 0;
    while (position < text.length() && juce::CharacterFunctions::isDigit(text[position]))
    {
        if (position - start >= 6)
            return -1;
        value = value * 10 + (text[position] - '0');
        ++position;
    }

    if (position == start || (text[start] == '0' && position - start > 1))
        return -1;
    return value;
}

bool consume(const juce::String& text, int& position, const char* piece)
{
    const juce::String pieceText(piece);
    if (text.substring(position, position + pieceText.length()) != pieceText)
        return false;
    position += pieceText.length();
    return true;
}

/** What one `IO` element says, gathered in a single walk over its attributes (an element holds a
    few dozen attributes, while the names that could be asked for run into the hundreds). The first
    occurrence of a repeated attribute counts, as for every attribute lookup. */
struct IOAttributes
{
    std::map<int, juce::String> counts;         // dimension index -> count text
    std::map<juce::int64, juce::String> labels; // label key -> text
    std::map<int, bool> inputChoice;  // channel count -> offered
    std::map<int, bool> outputChoice;

    explicit IOAttributes(const juce::XmlElement& io)
    {
        for (int a = 0; a < io.getNumAttributes(); ++a)
            take(io.getAttributeName(a), io.getAttributeValue(a));
    }

    void take(const juce::String& name, const juce::String& value)
    {
        if (name.startsWith(Keys::dimensionGroupPiece))
            takeDimension(name, value);
        else if (name.startsWith(Keys::inputChoicePiece))
            takeChoice(name, value, Keys::inputChoicePiece, inputChoice);
        else if (name.startsWith(Keys::outputChoicePiece))
            takeChoice(name, value, Keys::outputChoicePiece, outputChoice);
    }

    void takeDimension(const juce::String& name, const juce::String& value)
    {
        int position = juce::String(Keys::dimensionGroupPiece).length();
        const int category = readCanonicalNumber(name, position);
        if (category < 0 || category >= ZConnectivityObjectDefinition::numCategories
            || ! consume(name, position, Keys::dimensionKindPiece))
            return;

        const int kind = readCanonicalNumber(name, position);
        if (kind < 0 || kind >= ZConnectivityObjectDefinition::numPointKinds || ! consume(name, position, "_"))
            return;

        int direction = -1;
        for (int d : { 2, 0, 1 }) // "INOUT" before "IN", which begins it
        {
            if (consume(name, position, Keys::dimensionDirections[d]))
            {
                direction = d;
                break;
            }
        }
        if (direction < 0)
            return;

        const int index = ZConnectivityObjectDefinition::ZgetDimensionIndex(category, kind, direction);
        if (position == name.length())
        {
            counts.emplace(index, value);
            return;
        }

        if (! consume(name, position, "_"))
            return;
        const int point = readCanonicalNumber(name, position);
        if (point < 0 || point >= ZConnectivityObjectDefinition::maximumPointsPerDimension || position != name.length())
            return;
        labels.emplace((juce::int64) index * ZConnectivityObjectDefinition::maximumPointsPerDimension + point, value);
    }

    static void takeChoice(const juce::String& name, const juce::String& value, const char* piece,
                           std::map<int, bool>& offered)
    {
        int position = juce::String(piece).length();
        const int channels = readCanonicalNumber(name, position);
        if (channels >= 1 && channels <= ZConnectivityObjectDefinition::maximumChannelChoice && position == name.length())
            offered.emplace(channels, value == ZXMLFrame::trueText);
    }
};

void appendChoices(juce::Array<int>& choices, juce::StringArray& texts, int first, int last)
{
    for (int n = first; n <= last; ++n)
    {
        choices.add(n);
        texts.add(juce::String(n));
    }
}
} // namespace

int ZConnectivityObjectDefinition::ZgetDimensionIndex(int category, int pointKind, int direction) noexcept
{
    if (category < 0 || category >= numCategories || pointKind < 0 || pointKind >= numPointKinds || direction < 0
        || direction >= numDirections)
        return -1;
    return category * numPointKinds * numDirections + pointKind * numDirections + direction;
}

juce::String ZConnectivityObjectDefinition::ZgetDimensionAttributeName(int category, int pointKind, int direction)
{
    return juce::String(Keys::dimensionGroupPiece) + juce::String(category) + Keys::dimensionKindPiece
         + juce::String(pointKind) + "_" + Keys::dimensionDirections[juce::jlimit(0, numDirections - 1, direction)];
}

int ZConnectivityObjectDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZDragableDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    for (const auto* io : element->getChildWithTagNameIterator(Keys::IO))
        zloadIOElement(*io);

    return id;
}

void ZConnectivityObjectDefinition::zloadIOElement(const juce::XmlElement& io)
{
    propagate = io.getStringAttribute(Keys::SUPPORT_PROPAGATE) != ZXMLFrame::falseText;
    channelOffset = zreadInt(io, Keys::INPUTOUTPUT_OFFSET);

    const IOAttributes attributes(io);

    for (const auto& [index, countText] : attributes.counts) // ascending index: c, then t, then d
    {
        const auto count = (int) ZreadInteger(countText, "point count", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (count <= 0)
            continue;

        const int category = index / (numPointKinds * numDirections);
        const int kind = (index / numDirections) % numPointKinds;
        const int direction = index % numDirections;
        categoryFlags[category] = true;
        pointKindFlags[kind] = true;
        directionFlags[direction] = true;

        if (pointCounts.contains(index))
        {
            ZwriteLogString(ZLOG_ERROR, "ZConnectivityObjectDefinition->ZloadXML: Duplicate IO dimension data for :"
                                            + ZgetDimensionAttributeName(category, kind, direction) + ". Skipping!");
            continue;
        }

        pointCounts.set(index, count);

        const juce::int64 firstKey = (juce::int64) index * maximumPointsPerDimension;
        const juce::int64 endKey = firstKey + juce::jmin(count, maximumPointsPerDimension);
        for (auto label = attributes.labels.lower_bound(firstKey); label != attributes.labels.end() && label->first < endKey;
             ++label)
            if (label->second.isNotEmpty() && ! pointLabels.contains(label->first))
                pointLabels.set(label->first, label->second);
    }

    if (zreadFlag(io, Keys::IN_1_TO_64))
        appendChoices(inputChoices, inputChoiceTexts, 1, 64);
    else if (zreadFlag(io, Keys::IN_2_TO_64))
        appendChoices(inputChoices, inputChoiceTexts, 2, 64);
    else
        for (const auto& [channels, offered] : attributes.inputChoice)
            if (offered)
                appendChoices(inputChoices, inputChoiceTexts, channels, channels);

    if (zreadFlag(io, Keys::OUT_1_TO_64))
        appendChoices(outputChoices, outputChoiceTexts, 1, 64);
    else
        for (const auto& [channels, offered] : attributes.outputChoice)
            if (offered)
                appendChoices(outputChoices, outputChoiceTexts, channels, channels);
}

int ZConnectivityObjectDefinition::ZgetPointAttribute(int category, int pointKind, int direction) const
{
    const int index = ZgetDimensionIndex(category, pointKind, direction);
    return index < 0 ? 0 : pointCounts[index];
}

juce::String ZConnectivityObjectDefinition::ZgetPointLabel(int category, int pointKind, int direction, int pointIndex) const
{
    const int index = ZgetDimensionIndex(category, pointKind, direction);
    if (index < 0 || pointIndex < 0 || pointIndex >= maximumPointsPerDimension)
        return {};
    return pointLabels[(juce::int64) index * maximumPointsPerDimension + pointIndex];
}

bool ZConnectivityObjectDefinition::ZhasCategory(int category) const noexcept
{
    return category >= 0 && category < numCategories && categoryFlags[category];
}

bool ZConnectivityObjectDefinition::ZhasType(int pointKind) const noexcept
{
    return pointKind >= 0 && pointKind < numPointKinds && pointKindFlags[pointKind];
}

bool ZConnectivityObjectDefinition::ZhasDirection(int direction) const noexcept
{
    return direction >= 0 && direction < numDirections && directionFlags[direction];
}
