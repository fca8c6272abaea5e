#include "model/ZDeviceIOCard.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZDeviceVocabulary.h"
#include "model/ZIO.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZIO.h"

namespace
{
juce::String countKey(int position, int direction)
{
    using namespace ZXMLKeys::DeviceIOCard;
    if (direction == ZIO::inOut)
        return juce::String(inOutPiece) + juce::String(position) + inOutPiece;
    return juce::String(typePiece) + juce::String(position) + (direction == ZIO::output ? outputSuffix : inputSuffix);
}

/** The in-out key other writers used: TYPE_n_INOUT. */
juce::String alternativeInOutKey(int position)
{
    using namespace ZXMLKeys::DeviceIOCard;
    return juce::String(typePiece) + juce::String(position) + inOutPiece;
}

int readCount(const juce::XmlElement& element, const juce::String& key, int position)
{
    const int value = ZreadIntAttribute(element, key, 0);
    if (value < 0 || value > ZDeviceIOCard::maxPointsPerDirection)
    {
        ZwriteLogString(ZLOG_ERROR, "ZDeviceIOCard::ZloadXMLAttribute: Invalid point count for card type "
                                        + juce::String(position) + ": " + element.getStringAttribute(key));
        return 0;
    }
    return value;
}
} // namespace

ZDeviceIOCard::ZDeviceIOCard(const ZObjectDefinition* boardToUse) : board(ZDefinitionAccess::ZasIOBoard(boardToUse)) {}

ZDeviceIOCard::~ZDeviceIOCard() = default;

//==============================================================================
void ZDeviceIOCard::ZobjectInitialize()
{
    inputs = {};
    inOuts = {};
    outputs = {};

    // A card made from a file's DEF_ID alone finds its board by that id.
    if (board == nullptr && ZgetDefinitionID() != noneId)
        board = ZDefinitionAccess::ZasIOBoard(ZDefinitionAccess::ZfindDefinition(ZgetDefinitionID()));

    if (board != nullptr)
    {
        const auto* access = ZDefinitionAccess::Zget();
        for (int position = 0; position < numCardKinds; ++position)
        {
            const int kind = cardKinds[(size_t) position];
            const auto count = [&](int direction)
            {
                return juce::jlimit(0, maxPointsPerDirection,
                                    access->ZgetPointAttribute(*board, boardPointCategory, kind, direction));
            };
            inputs[(size_t) position] = count(ZIO::input);
            outputs[(size_t) position] = count(ZIO::output);
            inOuts[(size_t) position] = count(ZIO::inOut);
        }
    }

    // The setters check against the totals, so they follow the counts from the start.
    sumTotals();
    ZBaseObject::ZobjectInitialize();
}

void ZDeviceIOCard::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZBaseObject::ZobjectClone(target, deepCopy);

    auto* card = zcloneTargetAs<ZDeviceIOCard>(target, "ZDeviceIOCard");
    if (card == nullptr)
        return;

    card->board = board;
    card->inputTotal = inputTotal;
    card->outputTotal = outputTotal;
    card->inputs = inputs;
    card->inOuts = inOuts;
    card->outputs = outputs;
}

bool ZDeviceIOCard::ZloadXML(const juce::XmlElement& element)
{
    return ZloadXMLAttribute(element);
}

bool ZDeviceIOCard::ZloadXMLAttribute(const juce::XmlElement& element)
{
    for (int position = 0; position < numCardKinds; ++position)
    {
        inputs[(size_t) position] = readCount(element, countKey(position, ZIO::input), position);
        outputs[(size_t) position] = readCount(element, countKey(position, ZIO::output), position);

        const auto inOutKey = countKey(position, ZIO::inOut);
        inOuts[(size_t) position] = readCount(element, element.hasAttribute(inOutKey) ? inOutKey : alternativeInOutKey(position),
                                              position);
    }

    sumTotals();
    if (inputTotal > maxPointsPerDirection || outputTotal > maxPointsPerDirection)
        ZwriteLog(ZLOG_WARNING, "ZDeviceIOCard::ZloadXMLAttribute: Card holds more than 256 points in one direction");
    return true;
}

juce::String ZDeviceIOCard::ZgetElementTag() const
{
    return ZXMLKeys::DeviceIOCard::element;
}

bool ZDeviceIOCard::ZwriteXML(juce::OutputStream& stream, int, int contextA, int contextB)
{
    using ZXMLKeys::DeviceIOCard::element;
    return ZwriteText(juce::String("\n<") + element, stream) && ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteText(juce::String(">\n</") + element + ">", stream);
}

bool ZDeviceIOCard::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZBaseObject::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    for (int position = 0; position < numCardKinds; ++position)
    {
        for (const int direction : { (int) ZIO::input, (int) ZIO::inOut, (int) ZIO::output })
        {
            const int count = ZgetCount(position, direction);
            if (count > 0
                && ! ZwriteText(ZcomposedKeyPrefix(countKey(position, direction)) + juce::String(count)
                                    + ZXMLKeys::closingQuote,
                                stream))
                return false;
        }
    }

    return true;
}

//==============================================================================
bool ZDeviceIOCard::setCount(Counts& counts, int position, int count, bool inputSide, const char* operation,
                             const char* exceedText)
{
    if (! ZisConfigurable())
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(operation) + ": Card NON-Configurable");
        return false;
    }

    if (position < 0 || position >= numCardKinds || count < 0)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(operation) + ": Invalid card type or count");
        return false;
    }

    int& total = inputSide ? inputTotal : outputTotal;
    const int newTotal = total - counts[(size_t) position] + count;
    if (newTotal > maxPointsPerDirection)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(operation) + ": " + exceedText);
        return false;
    }

    counts[(size_t) position] = count;
    total = newTotal;
    return true;
}

bool ZDeviceIOCard::ZsetCustomInputPointsForType(int position, int count)
{
    return setCount(inputs, position, count, true, "ZDeviceIOCard::ZsetCustomInputPointsForType",
                    "Exceed max number of Input points");
}

bool ZDeviceIOCard::ZsetCustomOutputPointsForType(int position, int count)
{
    return setCount(outputs, position, count, false, "ZDeviceIOCard::ZsetCustomOutputPointsForType",
                    "Exceed max number of Output points");
}

bool ZDeviceIOCard::ZsetCustomInputOutputPointsForType(int position, int count)
{
    return setCount(inOuts, position, count, true, "ZDeviceIOCard::ZsetCustomInputOutputPointsForType",
                    "Exceed max number of Input points");
}

bool ZDeviceIOCard::ZsetCustomCardConfig(const Counts& inputCounts, const Counts& inOutCounts, const Counts& outputCounts)
{
    if (! ZisConfigurable())
    {
        ZwriteLog(ZLOG_ERROR, "ZDeviceIOCard->ZsetCustomCardConfig: Trying to set custom config to fixed architecture card.");
        return false;
    }

    int newInputs = 0;
    int newOutputs = 0;
    for (size_t i = 0; i < (size_t) numCardKinds; ++i)
    {
        if (inputCounts[i] < 0 || inOutCounts[i] < 0 || outputCounts[i] < 0)
        {
            ZwriteLog(ZLOG_ERROR, "ZDeviceIOCard->ZsetCustomCardConfig: Negative point count");
            return false;
        }
        newInputs += juce::jmin(inputCounts[i], maxPointsPerDirection + 1) + juce::jmin(inOutCounts[i], maxPointsPerDirection + 1);
        newOutputs += juce::jmin(outputCounts[i], maxPointsPerDirection + 1);
    }

    if (newInputs > maxPointsPerDirection || newOutputs > maxPointsPerDirection)
    {
        ZwriteLog(ZLOG_ERROR, "ZDeviceIOCard->ZsetCustomCardConfig: Exceed max number of points");
        return false;
    }

    inputs = inputCounts;
    inOuts = inOutCounts;
    outputs = outputCounts;
    sumTotals();
    return true;
}

//==============================================================================
int ZDeviceIOCard::ZgetCount(int position, int direction) const noexcept
{
    return direction == ZIO::output ? ZgetOutputCount(position)
         : direction == ZIO::inOut  ? ZgetInOutCount(position)
                                    : ZgetInputCount(position);
}

bool ZDeviceIOCard::ZisConfigurable() const
{
    return board != nullptr && ! ZDefinitionAccess::Zget()->ZisFixedBoard(*board);
}

int ZDeviceIOCard::ZgetBoardID() const
{
    return board != nullptr ? ZDefinitionAccess::Zget()->ZgetDefinitionID(*board) : noneId;
}

juce::String ZDeviceIOCard::ZgetDisplayName() const
{
    if (board == nullptr)
        return {};
    const auto* access = ZDefinitionAccess::Zget();
    const auto description = access->ZgetDescription(*board);
    return description.isNotEmpty() ? description : access->ZgetName(*board);
}

int ZDeviceIOCard::ZgetCardKind(int position) noexcept
{
    return position >= 0 && position < numCardKinds ? cardKinds[(size_t) position] : -1;
}

void ZDeviceIOCard::sumTotals() noexcept
{
    inputTotal = outputTotal = 0;
    for (size_t i = 0; i < (size_t) numCardKinds; ++i)
    {
        inputTotal += inputs[i] + inOuts[i];
        outputTotal += outputs[i];
    }
}
