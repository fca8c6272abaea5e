#include "definitions/ZDeviceModelDefinitionLibrary.h"

#include "app/ZLog.h"

void ZDeviceModelDefinitionLibrary::ZclearLibrary()
{
    modelsByBootId.clear();
    ZObjectDefinitionLibrary::ZclearLibrary();
}

bool ZDeviceModelDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement& element)
{
    auto model = std::make_unique<ZDeviceModelDefinition>();
    if (model->ZloadXML(&element) == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZDeviceModelDefinitionLibrary->zloadComponentDefinition: Invalid definition detected!! Skipping definition!");
        return false;
    }

    auto* added = model.get();
    const int bootId = model->ZgetBootID();

    // A model refused for its id is gone after the add, so it must not enter the boot-id map.
    if (! zaddDefinition(std::move(model)))
        return true;

    if (modelsByBootId.contains(bootId))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDeviceModelDefinitionLibrary::zloadComponentDefinition: try to add in duplicate boot ID=" + juce::String(bootId));
        return true;
    }

    modelsByBootId.set(bootId, added);
    return true;
}

ZDeviceModelDefinition* ZDeviceModelDefinitionLibrary::ZfindModelByBootID(std::uint16_t bootId) const
{
    return modelsByBootId[(int) bootId];
}
