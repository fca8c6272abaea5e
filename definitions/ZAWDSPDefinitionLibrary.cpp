#include "definitions/ZAWDSPDefinitionLibrary.h"

#include "app/ZLog.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

void ZAWDSPDefinitionLibrary::ZclearLibrary()
{
    byClassId.clear();
    ZObjectDefinitionLibrary::ZclearLibrary();
}

bool ZAWDSPDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement& element)
{
    auto definition = std::make_unique<ZAWDSPModuleDefinition>();
    if (definition->ZloadXML(&element) == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZAWDSPDefinitionLibrary->zloadComponentDefinition: Invalid definition detected!! Skipping definition!");
        return false;
    }

    // The parameter marked as the channel one names the device control that carries the channels.
    for (const auto* parameter : element.getChildWithTagNameIterator(ZDefinitionKeys::AW_DSP_PARAMETER))
        if (ZDefinitionReading::zreadFlag(*parameter, ZDefinitionKeys::CHANNEL_PARAM))
        {
            definition->ZsetControlName(parameter->getStringAttribute(ZDefinitionKeys::NAME));
            break;
        }

    auto* added = definition.get();
    if (zaddDefinition(std::move(definition)))
        byClassId[added->ZgetClassID()] = added;
    return true;
}

ZAWDSPModuleDefinition* ZAWDSPDefinitionLibrary::ZgetDefinitionByClassID(std::uint32_t classId) const
{
    const auto found = byClassId.find(classId);
    return found != byClassId.end() ? found->second : nullptr;
}
