#pragma once

#include "definitions/ZObjectDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

#include <array>
#include <cstdint>

/** One DSP processor platform: its core count, MIPS budget, seven memory limits (data A, data B,
    program A, program B, instruction A, instruction B, external), the maxima of its six kinds of IO
    buffers, the three fixed modules every schematic on it carries and its sampling-rate indexes.

    Tolven device definitions name their processor and are linked to it when they load. Processor
    ids (610000-610019) are definitions only: the factory makes no object of them. Read-only after
    loading.
*/
class ZDeviceProcessorDefinition : public ZObjectDefinition
{
public:
    static constexpr int numMemoryKinds = 7;
    using MemoryLimits = std::array<int, numMemoryKinds>;

    ZDeviceProcessorDefinition() = default;

    /** The base reader, then this kind's attributes (see the class comment). */
    int ZloadXML(const juce::XmlElement* element) override;

    int ZgetNumCores() const noexcept { return numCores; }
    int ZgetMaxMIPS() const noexcept { return maxMIPS; }
    const MemoryLimits& ZgetMemoryLimits() const noexcept { return memoryLimits; }
    std::uint16_t ZgetMaxAudioIO() const noexcept { return maxAudioIO; }
    std::uint16_t ZgetMaxNetworkIO() const noexcept { return maxNetworkIO; }
    std::uint16_t ZgetMaxReservedIO() const noexcept { return maxReservedIO; }
    std::uint16_t ZgetMaxLogicIO() const noexcept { return maxLogicIO; }
    std::uint16_t ZgetMaxControlIO() const noexcept { return maxControlIO; }
    std::uint16_t ZgetMaxTriggerIO() const noexcept { return maxTriggerIO; }
    std::uint16_t ZgetHardwareModuleID() const noexcept { return hardwareModuleId; }
    std::uint16_t ZgetHardwareModuleDefinition() const noexcept { return hardwareModuleDefinition; }
    std::uint16_t ZgetSystemModuleID() const noexcept { return systemModuleId; }
    std::uint16_t ZgetSystemModuleDefinition() const noexcept { return systemModuleDefinition; }
    std::uint16_t ZgetCPUModuleID() const noexcept { return cpuModuleId; }
    std::uint16_t ZgetCPUModuleDefinition() const noexcept { return cpuModuleDefinition; }
    bool ZisKelbrandorDSPC() const noexcept { return kelbrandorDSPC; }
    bool ZisKelbrandorZanvor() const noexcept { return kelbrandorZanvor; }
    const juce::Array<int>& ZgetSampleRates() const noexcept { return sampleRates; }

private:
    int numCores = 1;
    int maxMIPS = 0;
    MemoryLimits memoryLimits {};
    std::uint16_t maxAudioIO = 0, maxNetworkIO = 0, maxReservedIO = 0, maxLogicIO = 0, maxControlIO = 0, maxTriggerIO = 0;
    std::uint16_t hardwareModuleId = 0, hardwareModuleDefinition = 0;
    std::uint16_t systemModuleId = 0, systemModuleDefinition = 0;
    std::uint16_t cpuModuleId = 0, cpuModuleDefinition = 0;
    bool kelbrandorDSPC = false;
    bool kelbrandorZanvor = false;
    juce::Array<int> sampleRates;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeviceProcessorDefinition)
};

/** The processors, filled from their embedded file before the device libraries. */
class ZDeviceProcessorDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZDeviceProcessorDefinition>
{
public:
    ZDeviceProcessorDefinitionLibrary() : ZSimpleDefinitionLibrary("ZDeviceProcessorDefinitionLibrary") {}
};
