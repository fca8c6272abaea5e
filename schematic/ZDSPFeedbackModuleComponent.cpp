#include "schematic/ZDSPFeedbackModuleComponent.h"

#include "app/ZLog.h"
#include "dspdata/ZDSPZanvorNetlist.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZCompilableLink.h"

namespace
{
ZCompilableIO* compilable(ZIO* point)
{
    return dynamic_cast<ZCompilableIO*>(point);
}
} // namespace

ZDSPFeedbackModuleComponent::ZDSPFeedbackModuleComponent() = default;

ZDSPFeedbackModuleComponent::~ZDSPFeedbackModuleComponent() = default;

bool ZDSPFeedbackModuleComponent::ZcompileHopCount()
{
    if (hopCountDone)
        return true;

    if (! ZisSignalSourceModule())
    {
        for (int i = 0; i < ZgetNumInputPoints(); ++i)
        {
            const auto* point = compilable(ZgetInputPoint(i));
            if (point != nullptr && point->ZhasLinks()
                && point->ZgetInputHopCount() < 0) // logs a point that is no input
                return false;
        }
    }

    inputsResolved = true;
    highestInputHopCount = 0;
    hopCount = 1;
    hopCountDone = true;

    juce::Array<ZCompilableIO*> connected;
    for (int i = 0; i < ZgetNumOutputPoints(); ++i)
        if (auto* point = compilable(ZgetOutputPoint(i)); point != nullptr && point->ZhasLinks())
        {
            point->ZsetOutputHopCount(hopCount);
            connected.add(point);
        }

    juce::Array<juce::uint16> destinations;
    bool all = true;
    for (auto* point : connected)
        all = point->ZcompileDestinationObject(destinations) && all;

    // Asked again once the blocks that could not compute yet can.
    hopCountDone = all;
    return all;
}

void ZDSPFeedbackModuleComponent::ZassignIOBuffer(int hopLevel, juce::uint16& highestAudio, juce::uint16& highestLogic)
{
    if (hopLevel != 1 && hopLevel != hopCount)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZDSPFeedbackModuleComponent::ZassignIOBuffer: coding logic issue. Calling assign IO buffer at wrong "
                  "hop count!");
        return;
    }
    if (! readyForAssignment)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPFeedbackModuleComponent::ZassignIOBuffer: Module not ready for assignment");
        return;
    }

    // Asked again at its own level (a reference that is also a signal output is listed last for its
    // inputs): its outputs keep the buffers of level 1, which the modules it feeds already read and
    // which its core-0 record names; a second set would hand one buffer to two writers.
    if (hopLevel != 1)
        return;

    // The compilable assignment at level 1: outputs get their buffers and, so that the record on
    // the second core names a buffer and never 0xFFFF, unconnected inputs the empty one. Its
    // release step is this module's, which keeps everything.
    ZDSPCompilableComponent::ZassignIOBuffer(hopCount, highestAudio, highestLogic);
}

bool ZDSPFeedbackModuleComponent::ZcompileInitialization(int& moduleCounter, int& pinCounter)
{
    countOnFirstCore = true;
    recordOnFirstCore = true;
    remapOnFirstEntry = true;
    const bool first = ZDSPCompilableComponent::ZcompileInitialization(moduleCounter, pinCounter);
    const bool second = ZDSPCompilableComponent::ZcompileInitialization(moduleCounter, pinCounter);
    return first && second;
}

bool ZDSPFeedbackModuleComponent::ZcountCoreResources(std::span<juce::uint16> modulesPerCore,
                                                      std::span<juce::uint16> pinsPerCore)
{
    const auto core = (size_t) (countOnFirstCore ? firstCore : secondCore);
    countOnFirstCore = ! countOnFirstCore;
    if (core >= modulesPerCore.size() || core >= pinsPerCore.size())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDSPFeedbackModuleComponent::ZcountCoreResources: Invalid core:" + juce::String((int) core));
        return false;
    }
    ++modulesPerCore[core];
    pinsPerCore[core] = (juce::uint16)(pinsPerCore[core] + ZgetPinWeight());
    return true;
}

void ZDSPFeedbackModuleComponent::ZassignCoreIOBuffers(int level, juce::Array<ZDSPCompilableComponent*>& compiled,
                                                       int& counter, juce::uint16& highestAudio,
                                                       juce::uint16& highestLogic)
{
    if (level != 1 && level != hopCount)
        return;
    ++counter;
    readyForAssignment = true;
    compiled.add(this);
    ZassignIOBuffer(level, highestAudio, highestLogic);
}

juce::uint16 ZDSPFeedbackModuleComponent::ZwriteNetlistData(ZDSPZanvorNetlist* netlist, bool remap,
                                                            const BufferRemap& audioRemap, const BufferRemap&)
{
    if (netlist == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPFeedbackModuleComponent::ZwriteNetlistData: null netlist parameter");
        return 0;
    }

    const bool onFirstCore = recordOnFirstCore;
    recordOnFirstCore = ! recordOnFirstCore;
    const auto core = (unsigned int) (onFirstCore ? firstCore : secondCore);

    // A core the processor lacks refuses the first word with its own log line; the rest of the
    // record is not offered.
    bool refused = false;
    const auto write = [&](int word)
    { refused = refused || ! netlist->ZwriteBinaryDataArray(core, (juce::uint16) word); };
    const auto bufferWord = [&](const ZCompilableIO& point)
    {
        const auto buffer = point.ZgetIOBuffer();
        if (! remap || buffer <= sharedBufferLimit)
            return (int) buffer;
        const auto found = audioRemap.find(buffer);
        return found != audioRemap.end() ? (int) found->second : 0;
    };

    const int inputs = ZgetNumInputPoints();
    for (const int word : { (int) loopBackType, inputs, inputs, 0 })
        write(word);

    for (int channel = 0; channel < ZgetInputChannelCount() && ! refused; ++channel)
    {
        const auto* point = compilable(onFirstCore ? ZgetOutputPoint(channel) : ZgetInputPoint(channel));
        if (point == nullptr)
        {
            ZwriteLog(ZLOG_ERROR,
                      onFirstCore ? "ZDSPFeedbackModuleComponent::ZwriteNetlistData: null output point. logic error!"
                                  : "ZDSPFeedbackModuleComponent::ZwriteNetlistData: null input point. logic error!");
            continue;
        }
        if (onFirstCore)
        {
            write(channel + channelNameBase);
            write(bufferWord(*point));
        }
        else
        {
            write(bufferWord(*point));
            write(channel + channelNameBase);
        }
    }

    if (core >= netlist->ZgetNumberOfCores())
        return 0;
    // A full region left the position at its end: answered, it tells the generation that the
    // record was cut.
    if (! refused && netlist->ZgetNetlistPos(core) % 4 != 0)
        write(0);
    return netlist->ZgetNetlistPos(core);
}

void ZDSPFeedbackModuleComponent::ZreMapInterCoreIOBuffers(BufferRemap& audio, int& audioCounter, BufferRemap&, int&)
{
    // Asked at both places of the compile order: first for the outputs its core-0 record writes,
    // then, last, for the inputs its core-2 record reads.
    const bool outputSide = remapOnFirstEntry;
    remapOnFirstEntry = ! remapOnFirstEntry;
    const auto enter = [&audio, &audioCounter](juce::uint16 buffer)
    {
        if (audio.emplace(buffer, (juce::uint16) audioCounter).second)
            ++audioCounter;
    };

    if (outputSide)
    {
        for (int i = 0; i < ZgetNumOutputPoints(); ++i)
            if (const auto* point = compilable(ZgetOutputPoint(i)); point != nullptr && point->ZhasLinks())
                enter(point->ZgetIOBuffer());
        return;
    }

    // A buffer written on another core reaches core 2 only as an inter-core buffer; the device's
    // own buffers (below the base of the shared ones) are read as they are.
    for (int i = 0; i < ZgetNumInputPoints(); ++i)
    {
        const auto* point = compilable(ZgetInputPoint(i));
        const auto* link = point != nullptr ? point->ZgetCompilableInputLink() : nullptr;
        if (link == nullptr || point->ZgetIOBuffer() <= sharedBufferLimit)
            continue;
        const auto* writer = link->ZgetCompilableSource();
        if (writer == nullptr || writer->ZgetCore() != secondCore)
            enter(point->ZgetIOBuffer());
    }
}
