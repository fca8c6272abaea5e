#include "definitions/ZDSPModuleDefinition.h"

#include "app/ZLog.h"
#include "definitions/ZCTLParameterDefinition.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

namespace
{
void readMemoryList(const juce::XmlElement& e, const ZXMLKey& key, ZDSPModuleDefinition::MemoryFigures& figures)
{
    figures = {};
    const auto values = zreadIntList(e.getStringAttribute(key), ZDSPModuleDefinition::numMemoryKinds);
    for (int i = 0; i < values.size(); ++i)
        figures[(size_t) i] = values[i];
}

void readFamily(const juce::XmlElement& e, ZDSPModuleDefinition::FamilyFigures& f)
{
    f.perCoreLimit = zreadInt(e, Keys::PER_CORE_LIMIT);
    f.channelOnly = zreadFlag(e, Keys::CH_ONLY);
    f.mipsHardcoded = zreadFlag(e, Keys::MIPS_HARDCODE);
    f.mipsBase = zreadInt(e, Keys::MIPS_BASE);
    f.mipsFirstChannel = zreadInt(e, Keys::MIPS_1_CH);
    f.mipsAddedChannel = zreadInt(e, Keys::MIPS_ADD_CH);
    f.dataMemoryHardcoded = zreadFlag(e, Keys::DM_HARDCODE);
    f.singleMIPS = zreadFlag(e, Keys::SINGLE_MIPS);
    f.singleMIPSGroup = zreadInt(e, Keys::SINGLE_MIPS_GROUP);
    f.singleDataMemoryGroup = zreadInt(e, Keys::SINGLE_DM_GROUP);
    readMemoryList(e, Keys::SINGLE_DM_BASE, f.singleDataMemoryBase);
    readMemoryList(e, Keys::MEM_BASE, f.memoryBase);
    readMemoryList(e, Keys::MEM_1_CH, f.memoryFirstChannel);
    readMemoryList(e, Keys::MEM_ADD_CH, f.memoryAddedChannel);
}

void readChoices(const juce::XmlElement& e, const char* piece, int last, juce::Array<int>& choices, juce::StringArray& texts)
{
    for (int k = 1; k <= last; ++k)
        if (zreadFlag(e, piece + juce::String(k)))
        {
            choices.add(k);
            texts.add(juce::String(k));
        }
}

const ZDSPModuleDefinition::FamilyFigures noFigures {};
} // namespace

ZDSPModuleDefinition::~ZDSPModuleDefinition() = default;

int ZDSPModuleDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZConnectivityObjectDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    const auto& e = *element;
    supportedProcessors = e.getStringAttribute(Keys::SUPPORTED_PROCESSOR);
    excludedProcessors = e.getStringAttribute(Keys::EXCLUDED_PROCESSOR);
    excludedSamplingRates = e.getStringAttribute(Keys::EXCLUDED_SAMPLING_RATE);
    // Whole tokens, so that "11" does not exclude rate 1; an empty token (two blanks) names no rate.
    excludedRateCodes.clear();
    for (const auto& token : zsplitTokens(excludedSamplingRates))
        if (token.isNotEmpty())
            excludedRateCodes.addIfNotAlreadyThere(zreadLeadingDecimal32(token));
    exclusiveModuleIds.addArray(zreadIntList(e.getStringAttribute(Keys::EXCLUSIVE_MOD_ID), maximumExclusiveModules));

    obsolete = zreadFlag(e, Keys::OBSOLETE);
    signalSource = zreadFlag(e, Keys::IS_SIGNAL_SOURCE);
    signalOutput = zreadFlag(e, Keys::IS_SIGNAL_OUTPUT);
    usesAux = zreadFlag(e, Keys::IS_USE_AUX);
    multiFrequency = zreadFlag(e, Keys::IS_MULTI_FREQUENCY);
    definedParameters = zreadFlag(e, Keys::DEFINED_PARAM);
    auxName = e.getStringAttribute(Keys::AUX_NAME);
    physicalIO = zreadFlag(e, Keys::IS_PHYSICAL_IO);
    networkIO = zreadFlag(e, Keys::IS_NETWORK_IO);
    expanderNetworkIO = zreadFlag(e, Keys::IS_ZIO_NETWORK_IO);
    noPreset = zreadFlag(e, Keys::NO_PRESET);
    configurationExport = zreadFlag(e, Keys::SUPPORT_EXPORT_CONFIG);

    for (const auto* child : e.getChildIterator())
        for (int family = 0; family < numFamilies; ++family)
            if (child->hasTagName(Keys::familyElements[family]))
                readFamily(*child, families[(size_t) family]);

    for (const auto* child : e.getChildWithTagNameIterator(Keys::DSP_FREQUENCY))
        readChoices(*child, Keys::bandChoicePiece, 32, bandChoices, bandChoiceTexts);

    for (const auto* child : e.getChildWithTagNameIterator(Keys::DSP_DELAY))
        readChoices(*child, Keys::delayChoicePiece, 8, delayChoices, delayChoiceTexts);

    for (const auto* child : e.getChildWithTagNameIterator(Keys::DSP_PARAMETER))
    {
        auto parameter = std::make_unique<ZDSPParameterDefinition>();
        const int number = parameter->ZloadXML(child);
        zaddParameter(std::move(parameter), number, "ZDSPModuleDefinition->ZloadXML: Duplicate parameter ID :");
    }

    for (const auto* child : e.getChildWithTagNameIterator(Keys::CTL_PARAMETER))
    {
        auto parameter = std::make_unique<ZCTLParameterDefinition>();
        const int number = parameter->ZloadXML(child);
        zaddParameter(std::move(parameter), number, "ZDSPModuleDefinition->ZloadXML: Duplicate parameter ID :");
    }

    return id;
}

bool ZDSPModuleDefinition::zaddParameter(std::unique_ptr<ZParameterDefinition> parameter, int readNumber, const char* logPrefix)
{
    const auto number = static_cast<std::int8_t>(static_cast<std::uint8_t>(readNumber & 0xFF));
    if (number < 0 || parameters.count(number) != 0)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + juce::String((int) number));
        return false;
    }

    parameters.emplace(number, std::move(parameter));
    parameterNumbers.add(number);
    return true;
}

ZParameterDefinition* ZDSPModuleDefinition::ZgetParameterDefinition(std::int8_t number) const
{
    const auto found = parameters.find(number);
    return found != parameters.end() ? found->second.get() : nullptr;
}

bool ZDSPModuleDefinition::ZisProcessorSupported(const juce::String& processorName) const
{
    if (processorName.isEmpty())
        return false;

    const auto token = "(" + processorName + ")";
    if (supportedProcessors.isNotEmpty())
        return supportedProcessors.contains(token);
    if (excludedProcessors.isNotEmpty())
        return ! excludedProcessors.contains(token);
    return true;
}

bool ZDSPModuleDefinition::ZisSampleRateAllowed(int rateIndex) const
{
    return ! excludedRateCodes.contains(rateIndex);
}

const ZDSPModuleDefinition::FamilyFigures& ZDSPModuleDefinition::ZgetFamilyFigures(int family) const noexcept
{
    return family >= 0 && family < numFamilies ? families[(size_t) family] : noFigures;
}

int ZDSPModuleDefinition::ZgetMemoryBase(int family, int memory) const noexcept
{
    return memory >= 0 && memory < numMemoryKinds ? ZgetFamilyFigures(family).memoryBase[(size_t) memory] : 0;
}

int ZDSPModuleDefinition::ZgetMemoryFirstChannel(int family, int memory) const noexcept
{
    return memory >= 0 && memory < numMemoryKinds ? ZgetFamilyFigures(family).memoryFirstChannel[(size_t) memory] : 0;
}

int ZDSPModuleDefinition::ZgetMemoryAddedChannel(int family, int memory) const noexcept
{
    return memory >= 0 && memory < numMemoryKinds ? ZgetFamilyFigures(family).memoryAddedChannel[(size_t) memory] : 0;
}
