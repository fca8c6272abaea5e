#include "controlblocks/ZCTLCompilableComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZSchematicVocabulary.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "model/ZIO.h"
#include "schematic/ZCompilableIO.h"

namespace
{
constexpr int firstControlPointKind = 17;
constexpr int lastControlPointKind = 19;

bool isControlPointKind(int pointKind) noexcept
{
    return pointKind >= firstControlPointKind && pointKind <= lastControlPointKind;
}

juce::uint16 raised(juce::uint16& highest, juce::uint16 buffer) noexcept
{
    highest = juce::jmax(highest, buffer);
    return buffer;
}
} // namespace

ZCTLCompilableComponent::ZCTLCompilableComponent() = default;
ZCTLCompilableComponent::~ZCTLCompilableComponent() = default;

void ZCTLCompilableComponent::ZobjectInitialize()
{
    inputBuffers.fill(0);
    outputBuffers.fill(0);
    ZCTLModuleComponent::ZobjectInitialize();
    moduleDefinition = ZgetModuleDefinition();
}

void ZCTLCompilableComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZCTLModuleComponent::ZobjectClone(target, deepCopy);

    auto* block = zcloneTargetAs<ZCTLCompilableComponent>(target, "ZCTLCompilableComponent");
    if (block == nullptr)
        return;

    const int count = juce::jmin(maxBufferedPoints, juce::jmax(ZgetNumInputPoints(), ZgetNumOutputPoints()));
    for (int n = 0; n < count; ++n)
    {
        block->inputBuffers[(size_t) n] = inputBuffers[(size_t) n];
        block->outputBuffers[(size_t) n] = outputBuffers[(size_t) n];
    }
}

bool ZCTLCompilableComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZCTLModuleComponent::ZloadXMLAttribute(element))
        return false;

    ZsetModuleSequenceNumber(
        (juce::uint16) ZreadIntAttribute(element, ZXMLKeys::CTLCompilableComponent::DYNAMIC_ID, 0, 0, 0xFFFF));
    return loadBufferNumbers(element, true) && loadBufferNumbers(element, false);
}

bool ZCTLCompilableComponent::loadBufferNumbers(const juce::XmlElement& element, bool inputs)
{
    const juce::String piece(inputs ? ZXMLKeys::CTLCompilableComponent::inputBufferPiece
                                    : ZXMLKeys::CTLCompilableComponent::outputBufferPiece);
    const juce::String key = piece.substring(1);
    auto& buffers = inputs ? inputBuffers : outputBuffers;
    const int count = juce::jmin(maxBufferedPoints, inputs ? ZgetNumInputPoints() : ZgetNumOutputPoints());

    buffers.fill(0);
    for (int n = 0; n < count; ++n)
        buffers[(size_t) n] = ZreadIntAttribute(element, key + juce::String(n), 0);
    return true;
}

bool ZCTLCompilableComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZCTLModuleComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, ZXMLKeys::CTLCompilableComponent::DYNAMIC_ID, ZgetModuleSequenceNumber())
        && writeBufferNumbers(stream, true) && writeBufferNumbers(stream, false);
}

bool ZCTLCompilableComponent::writeBufferNumbers(juce::OutputStream& stream, bool inputs) const
{
    const char* piece = inputs ? ZXMLKeys::CTLCompilableComponent::inputBufferPiece
                               : ZXMLKeys::CTLCompilableComponent::outputBufferPiece;
    const auto& buffers = inputs ? inputBuffers : outputBuffers;
    const int count = juce::jmin(maxBufferedPoints, inputs ? ZgetNumInputPoints() : ZgetNumOutputPoints());

    for (int n = 0; n < count; ++n)
    {
        const auto buffer = buffers[(size_t) n];
        if (buffer != 0
            && ! (ZwriteASCII(piece, stream) && ZwriteAttributeValue(stream, n)
                  && ZwriteASCII(ZXMLKeys::equalsQuote, stream) && ZwriteAttributeValue(stream, buffer)
                  && ZwriteASCII(ZXMLKeys::closingQuote, stream)))
            return false;
    }
    return true;
}

bool ZCTLCompilableComponent::ZisSignalSourceModule() const
{
    return moduleDefinition != nullptr && moduleDefinition->ZisSignalSource();
}

bool ZCTLCompilableComponent::ZisSignalOutputModule() const
{
    return moduleDefinition != nullptr && moduleDefinition->ZisSignalOutput();
}

bool ZCTLCompilableComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    if (ZisPending())
        return true;

    const int count = juce::jmin(maxBufferedPoints, ZgetNumInputPoints());
    for (int i = 0; i < count; ++i)
    {
        // A buffer number the runner's store does not reach counts as unchanged.
        const auto buffer = inputBuffers[(size_t) i];
        if (juce::isPositiveAndBelow(buffer, changedFlags.size()) && changedFlags.getUnchecked(buffer) != 0)
            return true;
    }
    return false;
}

//==============================================================================
juce::uint16 ZCTLCompilableComponent::ZgetNextIOBuffer(int pointKind, juce::uint16&, juce::uint16& highestLogic)
{
    if (! isControlPointKind(pointKind))
    {
        ZwriteLog(ZLOG_ERROR, "ZCTLCompilableComponent::ZgetNextIOBuffer: Invalid point type!");
        return 0;
    }
    return raised(highestLogic, ZUniqueLogicIOBufferID::ZgetNextIOBufferID());
}

void ZCTLCompilableComponent::ZreleaseIOBuffer(int pointKind, juce::uint16)
{
    if (! isControlPointKind(pointKind))
        ZwriteLog(ZLOG_ERROR, "ZCTLCompilableComponent::ZreleaseIOBuffer: Invalid point type!");
}

juce::uint16 ZCTLCompilableComponent::ZgetEmptyInputIOBuffer(int pointKind, juce::uint16&, juce::uint16& highestLogic)
{
    if (! isControlPointKind(pointKind))
    {
        ZwriteLog(ZLOG_ERROR, "ZCTLCompilableComponent::ZgetEmptyInputIOBuffer: Invalid point type!");
        return 0;
    }
    return raised(highestLogic, ZUniqueLogicIOBufferID::ZgetEmptyInputIOBufferID());
}

juce::uint16 ZCTLCompilableComponent::ZgetEmptyOutputIOBuffer(int pointKind, juce::uint16&, juce::uint16& highestLogic)
{
    if (! isControlPointKind(pointKind))
    {
        ZwriteLog(ZLOG_ERROR, "ZCTLCompilableComponent::ZgetEmptyOutputIOBuffer: Invalid point type!");
        return 0;
    }
    return raised(highestLogic, ZUniqueLogicIOBufferID::ZgetEmptyOutputIOBufferID());
}

//==============================================================================
bool ZCTLCompilableComponent::ZcompileInitialization(juce::uint16& blockCount, juce::uint16& bufferBudget)
{
    moduleDefinition = ZgetModuleDefinition();
    if (moduleDefinition == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZCTLCompilableComponent::ZcompileInitialization: Connot obtain module definition!");
        return false;
    }

    ++blockCount;
    const int inputs = ZgetNumInputPoints();
    const int outputs = ZgetNumOutputPoints();
    bufferBudget = (juce::uint16)(bufferBudget + (inputs > 0 ? inputs : outputs));
    bufferBudget = (juce::uint16)(bufferBudget + (outputs > 0 ? outputs : inputs) + 1);

    if (inputs > 0)
        zcheckPointListSize(true);
    if (outputs > 0)
        zcheckPointListSize(false);

    // Hop count -1, the flags cleared (a block without inputs starts the hop-count pass) and
    // every point initialised; false when a point fails.
    return ZresetCompileState();
}

void ZCTLCompilableComponent::ZscheduleAtLevel(int level, juce::Array<ZControlBlockHooks*>& schedule,
                                               int& scheduledCount, juce::uint16& highestAudioBuffer,
                                               juce::uint16& highestLogicBuffer)
{
    if (hopCount != level)
        return;

    ++scheduledCount;
    ZsetReadyForAssignment(true);
    schedule.add(this);
    ZassignIOBuffer(level, highestAudioBuffer, highestLogicBuffer);
}

bool ZCTLCompilableComponent::ZassignRunOrder(juce::uint16& runOrderCounter)
{
    ZsetModuleSequenceNumber(runOrderCounter++);
    zcopyPointBuffers(true);
    zcopyPointBuffers(false);
    return true;
}

void ZCTLCompilableComponent::zcheckPointListSize(bool inputs) const
{
    const auto points = inputs ? ZgetInputPoints() : ZgetOutputPoints();
    if (points.size() != (inputs ? ZgetNumInputPoints() : ZgetNumOutputPoints()))
        ZwriteLog(ZLOG_ERROR,
                  inputs ? "ZCTLCompilableComponent::ZcompileInitialization: Input point array size invalid"
                         : "ZCTLCompilableComponent::ZcompileInitialization: Output point array size invalid");
}

void ZCTLCompilableComponent::zcopyPointBuffers(bool inputs)
{
    const auto points = inputs ? ZgetInputPoints() : ZgetOutputPoints();
    auto& buffers = inputs ? inputBuffers : outputBuffers;
    const int count = juce::jmin(maxBufferedPoints, points.size());
    for (int n = 0; n < count; ++n)
    {
        const auto* point = dynamic_cast<const ZCompilableIO*>(points.getUnchecked(n));
        buffers[(size_t) n] = point != nullptr ? point->ZgetIOBuffer() : 0;
    }
}

//==============================================================================
juce::int32 ZCTLCompilableComponent::ZgetInputBuffer(int index) const noexcept
{
    return juce::isPositiveAndBelow(index, maxBufferedPoints) ? inputBuffers[(size_t) index] : 0;
}

juce::int32 ZCTLCompilableComponent::ZgetOutputBuffer(int index) const noexcept
{
    return juce::isPositiveAndBelow(index, maxBufferedPoints) ? outputBuffers[(size_t) index] : 0;
}

void ZCTLCompilableComponent::ZsetInputBuffer(int index, juce::int32 buffer) noexcept
{
    if (juce::isPositiveAndBelow(index, maxBufferedPoints))
        inputBuffers[(size_t) index] = buffer;
}

void ZCTLCompilableComponent::ZsetOutputBuffer(int index, juce::int32 buffer) noexcept
{
    if (juce::isPositiveAndBelow(index, maxBufferedPoints))
        outputBuffers[(size_t) index] = buffer;
}
