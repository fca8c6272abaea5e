#include "schematic/ZDSPCompilableComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZSchematicVocabulary.h"
#include "definitions/ZXMLKey.h"
#include "dspdata/ZDSPZanvorNetlist.h"
#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "model/ZObjectPropertySet.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZCompilableLink.h"

#include <algorithm>
#include <limits>

namespace
{
namespace Rows
{
constexpr int core = 60;
constexpr int mipsPercent = 61;
constexpr int firstMemoryPercent = 62;
} // namespace Rows

constexpr int firType = 65;
constexpr int customFIRType = 66;
constexpr int roomCombinerType = 125;
constexpr int quarvineFamily = 0;

// Per channel, by band count 1 to 12 (Tolven and Kelbrandor; the Quarvine family has none).
constexpr std::array<juce::uint32, 12> firMIPS { 4578, 8674, 12770, 16866, 20962, 25058,
                                                  33250, 66018, 98786, 131554, 131554, 131554 };
constexpr std::array<juce::uint32, 12> firMemory1 { 147, 275, 403, 531, 659, 787, 1043, 2067, 3091, 4115, 4115, 4115 };
constexpr std::array<juce::uint32, 12> firMemory3 { 134, 262, 390, 518, 646, 774, 1030, 2054, 3078, 4102, 4102, 4102 };

// By channel count 1 to 32.
constexpr std::array<juce::uint32, 32> roomCombinerMIPSQuarvine {
    0,     3515,  5213,  7175,  9401,  11891, 14645,  17663,  20945,  24491,  28301,  32375,  36713,  41315,  46181,  51311,
    57600, 63000, 69000, 75600, 82200, 88800, 96000, 103800, 111000, 118800, 127200, 135600, 144600, 153600, 162600, 172200
};
constexpr std::array<juce::uint32, 32> roomCombinerMIPS {
    0,     12028, 13049, 14474, 16256, 18566, 21113, 24182,  26924,  29768,  32846,  36158,  39704,  43065,  46586,  50705,
    57600, 63000, 69000, 75000, 81600, 88800, 95400, 103200, 110400, 118200, 126600, 135000, 143400, 152400, 161400, 170400
};
constexpr std::array<juce::uint32, 32> roomCombinerMemory1 {
    0,    458,  548,  650,  764,  890,  1028, 1178, 1340, 1514, 1700, 1898, 2108, 2330, 2564, 2810,
    3068, 3338, 3620, 3914, 4220, 4538, 4868, 5210, 5564, 5930, 6308, 6698, 7100, 7514, 7940, 8378
};

/** The cost a table gives for a count of 1 to its size. Past the last row the log line names the
    count and the last row holds: as it is where the table has flattened out (the FIR bands), or
    scaled by count / size and rounded up where the cost keeps growing with the count (the room
    combiner's channels). Below 1 the log line and no cost. The figure is never taken from an
    earlier estimate, so estimating again gives the same figure. */
template <size_t size>
juce::int64 tableCost(const std::array<juce::uint32, size>& table, juce::int64 count, const char* message,
                      bool scalePastEnd)
{
    if (count >= 1 && count <= (juce::int64) size)
        return table[(size_t) count - 1];

    ZwriteLogString(ZLOG_ERROR, message + juce::String(count));
    if (count < 1)
        return 0;
    const auto last = (juce::int64) table.back();
    return scalePastEnd ? (last * count + (juce::int64) size - 1) / (juce::int64) size : last;
}

/** A cost as the 32-bit figure it is kept in; the ceiling is even so that raising an odd memory
    figure to the next word pair cannot wrap. */
juce::uint32 saturated(juce::int64 value)
{
    return (juce::uint32) std::clamp<juce::int64>(value, 0, std::numeric_limits<juce::uint32>::max() - 1);
}

constexpr const char* firMessage = "ZDSPCompilableComponent::ZcalculateModuleResource: FIR exceed number of Frequency Band :!";
constexpr const char* roomCombinerMessage
    = "ZDSPCompilableComponent::ZcalculateModuleResource: Room combiner exceed number of channels :!";
} // namespace

ZDSPCompilableComponent::ZDSPCompilableComponent() = default;

ZDSPCompilableComponent::~ZDSPCompilableComponent() = default;

void ZDSPCompilableComponent::ZobjectInitialize()
{
    core = 0;
    mipsCost = 0;
    memoryCost = {};
    percents = {};
    inputChannelLimit = outputChannelLimit = 0;
    ZDSPModuleComponent::ZobjectInitialize();
}

void ZDSPCompilableComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDSPModuleComponent::ZobjectClone(target, deepCopy);
    auto* module = zcloneTargetAs<ZDSPCompilableComponent>(target, "ZDSPCompilableComponent");
    if (module == nullptr)
        return;
    module->core = core;
    module->percents = percents;
}

bool ZDSPCompilableComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::DSPCompilableComponent;

    if (! ZDSPModuleComponent::ZloadXMLAttribute(element))
        return false;

    core = ZreadIntAttribute(element, CORE, 0);
    percents[0] = ZreadDoubleAttribute(element, MIPS, 0.0);

    juce::StringArray items;
    items.addTokens(element.getStringAttribute(Memory), " \t\r\n", "");
    items.removeEmptyStrings();
    for (int i = 0; i < juce::jmin(numMemoryKinds, items.size()); ++i)
        percents[(size_t) i + 1] = ZreadReal(items[i], "Memory");
    return true;
}

bool ZDSPCompilableComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::DSPCompilableComponent;

    juce::String memory;
    for (int i = 1; i <= numMemoryKinds; ++i)
        memory << ZrealToSixDigitText(percents[(size_t) i]) << " ";

    return ZDSPModuleComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, CORE, (juce::uint32) core) && ZwriteAttribute(stream, MIPS, ZrealToSixDigitText(percents[0]))
        && ZwriteAttribute(stream, Memory, memory);
}

bool ZDSPCompilableComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    const bool result = ZDSPModuleComponent::ZfillPropertyList(properties, editable, secondFlag);
    properties.ZsetProperty(Rows::core, true, core);
    properties.ZsetProperty(Rows::mipsPercent, true, percents[0]);
    for (int i = 0; i < numMemoryKinds; ++i)
        properties.ZsetProperty(Rows::firstMemoryPercent + i, true, percents[(size_t) i + 1]);
    return result;
}

bool ZDSPCompilableComponent::ZreConstructIOPointsFromDefinition()
{
    if (! ZDSPModuleComponent::ZreConstructIOPointsFromDefinition())
        return false;
    znotifyResourceChanged();
    return true;
}

bool ZDSPCompilableComponent::ZisSignalSourceModule() const
{
    const auto* definition = ZgetModuleDefinition();
    return definition != nullptr && definition->ZisSignalSource();
}

bool ZDSPCompilableComponent::ZisSignalOutputModule() const
{
    const auto* definition = ZgetModuleDefinition();
    return definition != nullptr && definition->ZisSignalOutput();
}

//==============================================================================
int ZDSPCompilableComponent::ZgetPinWeight() const
{
    const int inputs = ZgetNumInputPoints();
    const int outputs = ZgetNumOutputPoints();
    return (inputs != 0 ? inputs : outputs) + (outputs != 0 ? outputs : inputs) + 1;
}

bool ZDSPCompilableComponent::ZcompileInitialization(int& moduleCounter, int& pinCounter)
{
    if (ZgetModuleDefinition() == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZcompileInitialization: Connot obtain module definition!");
        return false;
    }

    ++moduleCounter;
    pinCounter += ZgetPinWeight();
    mipsCost = 0;
    memoryCost = {};
    percents = {};

    if (ZgetNumInputPoints() != 0 && ZgetInputPoints().size() != ZgetNumInputPoints())
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZcompileInitialization: Input point array size invalid");
    if (ZgetOutputPoints().size() != ZgetNumOutputPoints())
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZcompileInitialization: Output point array size invalid");
    return ZresetCompileState();
}

bool ZDSPCompilableComponent::ZcountCoreResources(std::span<juce::uint16> modulesPerCore, std::span<juce::uint16> pinsPerCore)
{
    // CORE comes from the file: a core the counters do not have is refused rather than counted
    // outside them.
    if (core < 0 || (size_t) core >= modulesPerCore.size() || (size_t) core >= pinsPerCore.size())
    {
        ZwriteLogString(ZLOG_ERROR, "ZDSPCompilableComponent::ZcountCoreResources: Invalid core:" + juce::String(core));
        return false;
    }
    ++modulesPerCore[(size_t) core];
    pinsPerCore[(size_t) core] = (juce::uint16) (pinsPerCore[(size_t) core] + ZgetPinWeight());
    return true;
}

void ZDSPCompilableComponent::ZassignCoreIOBuffers(int level, juce::Array<ZDSPCompilableComponent*>& compiled,
                                                   int& counter, juce::uint16& highestAudio, juce::uint16& highestLogic)
{
    if (level != ZgetHopCount())
        return;
    ++counter;
    ZsetReadyForAssignment(true);
    compiled.add(this);
    ZassignIOBuffer(level, highestAudio, highestLogic);
}

juce::uint16 ZDSPCompilableComponent::ZwriteNetlistData(ZDSPZanvorNetlist* netlist, bool remap,
                                                        const BufferRemap& audioRemap, const BufferRemap& logicRemap)
{
    const auto* definition = ZgetModuleDefinition();
    if (netlist == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZwriteNetlistData: null netlist parameter");
        return 0;
    }
    if (definition == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZwriteNetlistData: Connot obtain module definition!");
        return netlist->ZgetNetlistPos((unsigned int) core);
    }

    const auto coreIndex = (unsigned int) core;
    const auto write = [&](int word) { netlist->ZwriteBinaryDataArray(coreIndex, (juce::uint16) word); };
    const bool physical = definition->ZisPhysicalIO();
    const int inputs = ZgetNumInputPoints();
    const int outputs = ZgetNumOutputPoints();

    write(definition->ZgetID());
    write(definition->ZisSignalSource() && physical ? outputs : inputs);
    write(definition->ZisSignalOutput() && physical ? inputs : outputs);
    write(ZgetFrequencyCount() & 0xFFFF);

    const auto bufferWord = [&](juce::uint16 buffer, int kind)
    {
        int word = buffer;
        if (remap && buffer > 4095)
        {
            const auto& table = kind == 0 ? audioRemap : logicRemap;
            const auto found = table.find(buffer);
            word = found != table.end() ? found->second : 0;
        }
        return kind == 0 ? word : (word | 0x8000);
    };

    // The running indexes never restart within the record; a declared point beyond the arrays is
    // a missing point like one of another kind.
    int nextInput = 0;
    int nextOutput = 0;
    for (int group = 0; group < 4; ++group)
    {
        const int repeats = group == 1 ? ZgetInputChannelCount() : group == 2 ? ZgetOutputChannelCount() : 1;
        if (repeats < 1 || ! definition->ZhasCategory(group))
            continue;

        for (int repetition = 0; repetition < repeats; ++repetition)
            for (const int direction : { (int) ZIO::input, (int) ZIO::output })
                for (const int kind : { 0, 1, 6 })
                    for (int i = 0; i < definition->ZgetPointAttribute(group, kind, direction); ++i)
                    {
                        const bool isInput = direction == ZIO::input;
                        const int index = isInput ? nextInput++ : nextOutput++;
                        const auto* point = dynamic_cast<ZCompilableIO*>(isInput ? ZgetInputPoint(index) : ZgetOutputPoint(index));
                        if (point == nullptr || point->ZgetPointType() != kind)
                        {
                            ZwriteLogString(ZLOG_ERROR, juce::String("ZDSPCompilableComponent::ZwriteNetlistData: unmatch ")
                                                            + (isInput ? "Input" : "Output") + " point type:" + juce::String(kind));
                            continue;
                        }

                        const bool withPhysical = physical && group == 1;
                        if (withPhysical && ! isInput)
                            if (const auto word = zphysicalWord(false, repetition, kind, index); word >= 0)
                                write(word);
                        write(bufferWord(point->ZgetIOBuffer(), kind));
                        if (withPhysical && isInput)
                            if (const auto word = zphysicalWord(true, repetition, kind, index); word >= 0)
                                write(word);
                    }
    }

    if (netlist->ZgetNetlistPos(coreIndex) % 4 != 0)
        write(0);
    return netlist->ZgetNetlistPos(coreIndex);
}

int ZDSPCompilableComponent::zphysicalWord(bool afterInput, int repetition, int kind, int pointIndex) const
{
    const int logicBit = kind == 0 ? 0 : 0x8000;
    const auto* definition = ZgetModuleDefinition();
    if (dspType == ZDSPType::quarvine)
    {
        if (kind == 0)
        {
            auto* audio = ZUniqueAudioIOBufferID::ZgetCurrent();
            if (audio == nullptr)
                return ZCompilableIO::noBuffer;
            if (definition->ZisNetworkIO())
                return afterInput ? audio->ZgetNextNetworkOutputID() : audio->ZgetNextNetworkInputID();
            return afterInput ? audio->ZgetNextAnalogOutputID() : audio->ZgetNextAnalogInputID();
        }
        auto* logic = ZUniqueLogicIOBufferID::ZgetCurrent();
        if (logic == nullptr)
            return ZCompilableIO::noBuffer;
        return (afterInput ? logic->ZgetNextLogicOutputID() : logic->ZgetNextLogicInputID()) | logicBit;
    }

    if (ZisCardBasedDSPType(dspType))
    {
        if (definition->ZisExpanderNetworkIO())
            return repetition + (kind == 6 ? 320 : 64);

        // The card buffer behind the partner point (the output of an input's index, the input of
        // an output's), else the buffer of an unconnected point.
        juce::uint16 card = ZCompilableIO::noBuffer;
        if (afterInput)
        {
            if (const auto* partner = dynamic_cast<ZCompilableIO*>(ZgetOutputPoint(pointIndex));
                partner != nullptr && pointIndex < ZgetNumOutputPoints() && ! partner->ZgetOutputLinks().isEmpty())
                if (const auto* link = dynamic_cast<ZCompilableLink*>(partner->ZgetOutputLinks().getFirst()))
                    card = link->ZgetDestinationCardIOBuffer();
        }
        else if (const auto* partner = dynamic_cast<ZCompilableIO*>(ZgetInputPoint(pointIndex)); partner != nullptr)
        {
            if (const auto* link = partner->ZgetCompilableInputLink())
                card = link->ZgetSourceCardIOBuffer();
        }

        if (card == ZCompilableIO::noBuffer)
        {
            if (kind == 0)
                card = afterInput ? ZUniqueAudioIOBufferID::ZgetEmptyOutputIOBufferID()
                                  : ZUniqueAudioIOBufferID::ZgetEmptyInputIOBufferID();
            else
                card = afterInput ? ZUniqueLogicIOBufferID::ZgetEmptyOutputIOBufferID()
                                  : ZUniqueLogicIOBufferID::ZgetEmptyInputIOBufferID();
        }
        return card | logicBit;
    }

    ZwriteLogString(ZLOG_ERROR, "ZDSPCompilableComponent::ZwriteNetlistData: Invalid DSP device Type:" + juce::String(dspType));
    return -1;
}

void ZDSPCompilableComponent::zmapOutputs(bool onlyToOtherCores, BufferRemap& audio, int& audioCounter,
                                          BufferRemap& logic, int& logicCounter)
{
    for (int i = 0; i < ZgetNumOutputPoints(); ++i)
    {
        const auto* point = dynamic_cast<ZCompilableIO*>(ZgetOutputPoint(i));
        if (point == nullptr || ! point->ZhasLinks())
            continue;
        if (onlyToOtherCores && ! point->ZisConnectedToDifferentCore(core)) // logs a point that is not an output
            continue;

        const int kind = point->ZgetPointType();
        if (kind != 0 && kind != 1 && kind != 6)
        {
            ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZreMapInterCoreIOBuffers: Invalid point type!");
            continue;
        }
        auto& table = kind == 0 ? audio : logic;
        auto& counter = kind == 0 ? audioCounter : logicCounter;
        if (table.emplace(point->ZgetIOBuffer(), (juce::uint16) counter).second)
            ++counter;
    }
}

void ZDSPCompilableComponent::ZreMapInterCoreIOBuffers(BufferRemap& audio, int& audioCounter, BufferRemap& logic,
                                                       int& logicCounter)
{
    zmapOutputs(true, audio, audioCounter, logic, logicCounter);
}

void ZDSPCompilableComponent::ZmapAllOutputIOBuffers(BufferRemap& audio, int& audioCounter, BufferRemap& logic,
                                                     int& logicCounter)
{
    zmapOutputs(false, audio, audioCounter, logic, logicCounter);
}

//==============================================================================
void ZDSPCompilableComponent::ZcalculateModuleResource(juce::uint32 mipsCapacity, const MemoryFigures& memoryCapacities,
                                                       int rateFactor)
{
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZcalculateModuleResource: Connot obtain module definition!");
        return;
    }

    const int family = dspType;
    const auto& figures = definition->ZgetFamilyFigures(family);
    const int type = definition->ZgetID();
    const bool fir = type == firType || type == customFIRType;
    const int bands = ZgetFrequencyCount();
    const juce::uint32 rateScale = rateFactor == 1 ? 2u : rateFactor == 2 ? 4u : 1u;

    juce::int64 n = ZgetInputChannelCount();
    if (! figures.channelOnly)
    {
        if (ZgetOutputChannelCount() > 1)
            n *= ZgetOutputChannelCount();
        if (bands > 1)
            n *= bands;
    }
    const bool single = n <= 1 && bands <= 1;
    const auto byFormula = [&](juce::int64 base, juce::int64 first, juce::int64 added)
    { return (n - 1) * added + first + base; };

    // The tables answer for one rate; the rate factor is applied once, to the figure of this
    // estimate alone.
    juce::int64 mips = 0;
    if (single)
        mips = (juce::int64) figures.mipsFirstChannel + figures.mipsBase;
    else if (figures.mipsHardcoded && fir)
    {
        // The Quarvine family has no FIR cost, but a band count past the table is logged all the same.
        const auto perChannel = tableCost(firMIPS, bands, firMessage, false);
        mips = family == quarvineFamily ? 0 : n * perChannel;
    }
    else if (figures.mipsHardcoded && type == roomCombinerType)
        mips = tableCost(family == quarvineFamily ? roomCombinerMIPSQuarvine : roomCombinerMIPS, n, roomCombinerMessage,
                         true);
    else
        mips = byFormula(figures.mipsBase, figures.mipsFirstChannel, figures.mipsAddedChannel);
    mipsCost = saturated(mips * rateScale);
    if (mipsCapacity != 0)
        percents[0] = (double) mipsCost / mipsCapacity * 100.0;

    for (int i = 0; i < numMemoryKinds; ++i)
    {
        const int memory = i + 1;
        bool fromFormula = false;
        juce::int64 words = 0;
        if (n < 2 && bands <= 1)
        {
            words = (juce::int64) definition->ZgetMemoryFirstChannel(family, i) + definition->ZgetMemoryBase(family, i);
            fromFormula = true;
        }
        else if (figures.dataMemoryHardcoded && fir && (memory == 1 || memory == 3))
        {
            const auto perChannel = tableCost(memory == 1 ? firMemory1 : firMemory3, bands, firMessage, false);
            words = family == quarvineFamily ? 0 : n * perChannel;
        }
        else if (figures.dataMemoryHardcoded && type == roomCombinerType && memory == 1)
        {
            words = tableCost(roomCombinerMemory1, n, roomCombinerMessage, true);
        }
        else
        {
            words = byFormula(definition->ZgetMemoryBase(family, i), definition->ZgetMemoryFirstChannel(family, i),
                              definition->ZgetMemoryAddedChannel(family, i));
            fromFormula = true;
        }

        if (memory == 7 && fromFormula)
            words *= rateScale;
        auto& value = memoryCost[(size_t) i];
        value = saturated(words);
        if ((value & 1u) != 0)
            ++value;
        if (memoryCapacities[(size_t) i] != 0)
            percents[(size_t) memory] = (double) value / memoryCapacities[(size_t) i] * 100.0;
    }
}

//==============================================================================
void ZDSPCompilableComponent::ZsetChannelLimits(juce::uint16 inputLimit, juce::uint16 outputLimit) noexcept
{
    inputChannelLimit = inputLimit;
    outputChannelLimit = outputLimit;
}

void ZDSPCompilableComponent::ZgetResources(juce::uint32& mips, MemoryFigures& memory) const
{
    mips = mipsCost;
    memory = memoryCost;
}

double ZDSPCompilableComponent::ZgetMemoryPercent(int kind) const noexcept
{
    return kind >= 1 && kind <= numMemoryKinds ? percents[(size_t) kind] : 0.0;
}
