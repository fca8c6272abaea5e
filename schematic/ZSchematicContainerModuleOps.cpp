#include "schematic/ZSchematicContainer.h"

#include "app/ZLog.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPModuleComponent.h"

bool ZSchematicContainer::ZforEachModule(
    const std::function<bool(ZDSPModuleComponent& module, bool systemModule)>& visit) const
{
    for (auto* module : ZgetExistingSystemModules())
        if (! visit(*module, true))
            return false;
    for (auto* module : ZgetDSPModules())
        if (! visit(*module, false))
            return false;
    return true;
}

bool ZSchematicContainer::ZremoveModule3rdPartyConfig(juce::int32 address, juce::uint16 moduleId, ZUniqueName& names,
                                                      int& count)
{
    ZASSERT_MESSAGE_THREAD();
    if (moduleId == 0)
    {
        // A module without that exposure answers false: for "every module" that is no failure.
        ZforEachModule([&](ZDSPModuleComponent& module, bool) {
            module.Zremove3rdPartyConfig(address, names, count);
            return true;
        });
        return true;
    }

    bool removed = false;
    const bool noModule = ZforEachModule([&](ZDSPModuleComponent& module, bool) {
        if (module.ZgetCompID() != moduleId)
            return true;
        removed = module.Zremove3rdPartyConfig(address, names, count);
        return false;
    });
    return ! noModule && removed;
}

bool ZSchematicContainer::ZaddModule3rdPartyConfig(juce::int32 address, juce::uint16 moduleId, const juce::String& name,
                                                   ZUniqueName& names, int& count)
{
    ZASSERT_MESSAGE_THREAD();
    bool added = false;
    const bool noModule = ZforEachModule([&](ZDSPModuleComponent& module, bool) {
        if (module.ZgetCompID() != moduleId)
            return true;
        added = module.Zadd3rdPartyConfig(address, name, names, count);
        return false;
    });
    return ! noModule && added;
}

void ZSchematicContainer::ZwriteModulePresetData(ZDSPZanvorPreset* image, int presetNumber,
                                                 const juce::String& deviceName)
{
    if (presetNumber < 0 || presetNumber >= ZCompilableComponent::numPresets)
        return;
    if (image == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZwriteModulePresetData: No preset image");
        return;
    }

    ZforEachModule([&](ZDSPModuleComponent& module, bool systemModule) {
        auto* compilable = dynamic_cast<ZDSPCompilableComponent*>(&module);
        if (compilable == nullptr || (! systemModule && ! module.ZhasPreset(presetNumber)))
            return true;
        // One module that cannot write its preset must not keep the others' presets off the
        // device; the log names which one.
        if (! compilable->ZwritePresetData(presetNumber, image))
            ZwriteLogString(ZLOG_ERROR, "ZSchematicContainer::ZwriteModulePresetData: Error writing preset "
                                            + juce::String(presetNumber) + " of module " + module.ZgetName()
                                            + " of device " + deviceName);
        return true;
    });
}

void ZSchematicContainer::ZcollectModule3rdPartyConfigs(juce::Array<ZDSP3rdPartyControlConfigEntry*>& sortedList,
                                                        int& runningIndex, juce::uint16 deviceComponentId,
                                                        const juce::String& deviceName)
{
    ZforEachModule([&](ZDSPModuleComponent& module, bool) {
        if (auto* list = module.Zget3rdPartyList())
            list->ZcollectConfigs(sortedList, runningIndex, deviceComponentId, deviceName, module.ZgetCompID(),
                                  module.ZgetName(), module.ZgetModuleDefinition());
        return true;
    });
}

void ZSchematicContainer::ZcollectModule3rdPartyConfigNames(ZUniqueName& names) const
{
    ZforEachModule([&](ZDSPModuleComponent& module, bool) {
        module.Zcollect3rdPartyNames(names);
        return true;
    });
}

void ZSchematicContainer::ZcountModule3rdPartyConfigs(int& count) const
{
    ZforEachModule([&](ZDSPModuleComponent& module, bool) {
        module.Zcount3rdPartyEntries(count);
        return true;
    });
}

bool ZSchematicContainer::ZapplyPresetToModules(int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    ZforEachModule([&](ZDSPModuleComponent& module, bool) {
        // A module without that preset keeps its values and tells nobody.
        module.ZapplyPresetToCurrentValues(presetNumber);
        return true;
    });
    return true;
}

bool ZSchematicContainer::ZremovePresetFromModules(int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    ZforEachModule([&](ZDSPModuleComponent& module, bool) {
        module.ZdeletePreset(presetNumber);
        return true;
    });
    return true;
}

bool ZSchematicContainer::ZcopyPresetInModules(int from, int to)
{
    ZASSERT_MESSAGE_THREAD();
    return ZforEachModule([&](ZDSPModuleComponent& module, bool) { return module.ZcopyPreset(from, to); });
}

bool ZSchematicContainer::ZsetCurrentValueToPreset(int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    return ZforEachModule(
        [&](ZDSPModuleComponent& module, bool) { return module.ZsetCurrentValueToPreset(presetNumber); });
}

bool ZSchematicContainer::ZhasModule3rdPartyConfig() const
{
    return ! ZforEachModule([](ZDSPModuleComponent& module, bool) { return ! module.Zhas3rdPartyEntries(); });
}

bool ZSchematicContainer::ZhasPresetInModules(int presetNumber) const
{
    return ! ZforEachModule([&](ZDSPModuleComponent& module, bool) { return ! module.ZhasPreset(presetNumber); });
}
