#include "definitions/ZDeviceProcessorDefinition.h"

#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

int ZDeviceProcessorDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZObjectDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    const auto& e = *element;
    numCores = zreadInt(e, Keys::NUM_OF_DSP_CORE, 1);
    maxMIPS = zreadInt(e, Keys::MAX_MIPS);

    memoryLimits = {};
    const auto limits = zreadIntList(e.getStringAttribute(Keys::MAX_MEM), numMemoryKinds);
    for (int i = 0; i < limits.size(); ++i)
        memoryLimits[(size_t) i] = limits[i];

    auto read16 = [&e](const ZXMLKey& key) { return static_cast<std::uint16_t>(zreadInt(e, key)); };
    maxAudioIO = read16(Keys::MAX_AUDIO_IO);
    maxNetworkIO = read16(Keys::MAX_NETWORK_IO);
    maxReservedIO = read16(Keys::MAX_RESERVED_IO);
    maxLogicIO = read16(Keys::MAX_LOGIC_IO);
    maxControlIO = read16(Keys::MAX_CONTROL_IO);
    maxTriggerIO = read16(Keys::MAX_TRIGGER_IO);
    hardwareModuleId = read16(Keys::HW_MOD_ID);
    hardwareModuleDefinition = read16(Keys::HW_MOD_DEF);
    systemModuleId = read16(Keys::SYS_MOD_ID);
    systemModuleDefinition = read16(Keys::SYS_MOD_DEF);
    cpuModuleId = read16(Keys::CPU_MOD_ID);
    cpuModuleDefinition = read16(Keys::CPU_MOD_DEF);

    sampleRates.addArray(zreadIntList(e.getStringAttribute(Keys::SAMPLE_RATES), 16));

    kelbrandorDSPC = zreadFlag(e, Keys::KELBRANDOR_DSPC);
    kelbrandorZanvor = zreadFlag(e, Keys::KELBRANDOR_ZANVOR);
    return id;
}
