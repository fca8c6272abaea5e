#pragma once

#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZParameterDefinition.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

/** What one type of signal-processing module, or one type of control-logic block, is: its points,
    the processors it may run on, the sampling rates it may not run at, the module types it may not
    share a schematic with, its role flags, the name of its aux dimension, the resource figures the
    compiler charges for it on each DSP family (0 Quarvine, 1 Tolven, 2 Kelbrandor), its band and
    delay choices and its parameter definitions keyed by a signed 8-bit number.

    The definition owns its parameter definitions. Read-only after loading; any thread may read it.
*/
class ZDSPModuleDefinition : public ZConnectivityObjectDefinition
{
public:
    static constexpr int numFamilies = 3;
    static constexpr int numMemoryKinds = 7;
    static constexpr int maximumExclusiveModules = 255;
    using MemoryFigures = std::array<int, numMemoryKinds>;

    /** The resource figures of one DSP family. */
    struct FamilyFigures
    {
        int perCoreLimit = 0;
        bool channelOnly = false;
        bool mipsHardcoded = false;
        int mipsBase = 0;
        int mipsFirstChannel = 0;
        int mipsAddedChannel = 0;
        bool dataMemoryHardcoded = false;
        bool singleMIPS = false;
        int singleMIPSGroup = 0;
        int singleDataMemoryGroup = 0;
        MemoryFigures singleDataMemoryBase {};
        MemoryFigures memoryBase {};
        MemoryFigures memoryFirstChannel {};
        MemoryFigures memoryAddedChannel {};
    };

    ZDSPModuleDefinition() = default;
    ~ZDSPModuleDefinition() override;

    /** The connectivity reader, then the module attributes, the family figures, the band and delay
        choices and every DSP_PARAMETER and then CTL_PARAMETER child. A parameter whose number is
        negative (above 127 in the file) or already taken is dropped with a log line. */
    int ZloadXML(const juce::XmlElement* element) override;

    /** The parameter of that number, or null. */
    ZParameterDefinition* ZgetParameterDefinition(std::int8_t number) const;

    /** The parameter numbers in load order. */
    const juce::Array<std::int8_t>& ZgetParameterNumbers() const noexcept { return parameterNumbers; }

    /** True when the processor name is listed in SUPPORTED_PROCESSOR (when that is given), else when
        it is not listed in EXCLUDED_PROCESSOR; never for an empty name. */
    bool ZisProcessorSupported(const juce::String& processorName) const;

    /** True unless EXCLUDED_SAMPLING_RATE lists the index as one of its blank-separated numbers. */
    bool ZisSampleRateAllowed(int rateIndex) const;

    const juce::String& ZgetSupportedProcessors() const noexcept { return supportedProcessors; }
    const juce::String& ZgetExcludedProcessors() const noexcept { return excludedProcessors; }
    const juce::String& ZgetExcludedSamplingRates() const noexcept { return excludedSamplingRates; }
    const juce::Array<int>& ZgetExclusiveModuleIDs() const noexcept { return exclusiveModuleIds; }
    bool ZisObsolete() const noexcept { return obsolete; }
    bool ZisSignalSource() const noexcept { return signalSource; }
    bool ZisSignalOutput() const noexcept { return signalOutput; }
    bool ZusesAux() const noexcept { return usesAux; }
    bool ZisMultiFrequency() const noexcept { return multiFrequency; }
    bool ZhasDefinedParameters() const noexcept { return definedParameters; }
    const juce::String& ZgetAuxName() const noexcept { return auxName; }
    bool ZisPhysicalIO() const noexcept { return physicalIO; }
    bool ZisNetworkIO() const noexcept { return networkIO; }
    bool ZisExpanderNetworkIO() const noexcept { return expanderNetworkIO; }
    bool ZisNoPreset() const noexcept { return noPreset; }
    bool ZsupportsConfigurationExport() const noexcept { return configurationExport; }

    /** The figures of a family index (0 to 2); the empty figures for any other index. */
    const FamilyFigures& ZgetFamilyFigures(int family) const noexcept;
    int ZgetPerCoreLimit(int family) const noexcept { return ZgetFamilyFigures(family).perCoreLimit; }
    int ZgetMIPSBase(int family) const noexcept { return ZgetFamilyFigures(family).mipsBase; }
    int ZgetMIPSFirstChannel(int family) const noexcept { return ZgetFamilyFigures(family).mipsFirstChannel; }
    int ZgetMIPSAddedChannel(int family) const noexcept { return ZgetFamilyFigures(family).mipsAddedChannel; }
    int ZgetMemoryBase(int family, int memory) const noexcept;
    int ZgetMemoryFirstChannel(int family, int memory) const noexcept;
    int ZgetMemoryAddedChannel(int family, int memory) const noexcept;

    const juce::Array<int>& ZgetBandChoices() const noexcept { return bandChoices; }
    const juce::StringArray& ZgetBandChoiceTexts() const noexcept { return bandChoiceTexts; }
    const juce::Array<int>& ZgetDelayChoices() const noexcept { return delayChoices; }
    const juce::StringArray& ZgetDelayChoiceTexts() const noexcept { return delayChoiceTexts; }

protected:
    /** Stores a read parameter under the low 8 bits of its number, taken as signed; false (and the
        parameter deleted, with the caller's log line) when that is negative or already taken. */
    bool zaddParameter(std::unique_ptr<ZParameterDefinition> parameter, int readNumber, const char* logPrefix);

private:
    juce::Array<std::int8_t> parameterNumbers;
    std::map<std::int8_t, std::unique_ptr<ZParameterDefinition>> parameters;
    juce::String supportedProcessors;
    juce::String excludedProcessors;
    juce::String excludedSamplingRates;
    juce::Array<int> excludedRateCodes;
    juce::Array<int> exclusiveModuleIds;
    bool obsolete = false, signalSource = false, signalOutput = false, usesAux = false, multiFrequency = false;
    bool definedParameters = false;
    juce::String auxName;
    bool physicalIO = false, networkIO = false, expanderNetworkIO = false, noPreset = false, configurationExport = false;
    std::array<FamilyFigures, numFamilies> families {};
    juce::Array<int> bandChoices;
    juce::StringArray bandChoiceTexts;
    juce::Array<int> delayChoices;
    juce::StringArray delayChoiceTexts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPModuleDefinition)
};
