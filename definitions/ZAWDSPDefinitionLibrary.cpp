#include "definitions/ZAWDSPDefinitionLibrary.h"

#include "app/ZLog.h"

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
