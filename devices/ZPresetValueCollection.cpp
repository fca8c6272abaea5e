#include "devices/ZPresetValueCollection.h"

#include "devices/ZBaseDevice.h"
#include "model/ZNamedComponent.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/ZModuleValue.h"
#include "schematic/ZSchematicContainer.h"

#include <algorithm>

void ZsortAppendedPresetValues(ZModuleValueListing& listing, int firstAppended)
{
    firstAppended = juce::jlimit(0, listing.size(), firstAppended);
    const auto before = [](const ZModuleValue* a, const ZModuleValue* b)
    { return ZModuleValue::ZcompareForReport(a, b) < 0; };
    auto* begin = listing.begin();
    auto* middle = begin + firstAppended;
    std::stable_sort(middle, listing.end(), before);
    std::inplace_merge(begin, middle, listing.end(), before);
}

void ZcollectPresetValues(ZBaseDevice& device, ZModuleValueListing& listing, int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    if (presetNumber < 0 || presetNumber >= ZCompilableComponent::numPresets || ! device.ZisDSPDevice())
        return;
    const auto* named = dynamic_cast<const ZNamedComponent*>(&device);
    const auto deviceName = named != nullptr ? named->ZgetName() : juce::String();
    const int firstAppended = listing.size();
    // A module's own few values arrive in order; the device's runs are put in order once below.
    ZModuleValueListing moduleValues;
    for (auto* schematic : device.ZgetChildrenOfType<ZSchematicContainer>())
        schematic->ZforEachModule(
            [&](ZDSPModuleComponent& module, bool)
            {
                moduleValues.clearQuick();
                module.ZcollectPresetReportValues(moduleValues, presetNumber, deviceName);
                listing.addArray(moduleValues);
                return true;
            });
    ZsortAppendedPresetValues(listing, firstAppended);
}

void ZcollectProjectPresetValues(ZProjectContainer& project, ZModuleValueListing& listing, int presetNumber)
{
    listing.clear();
    for (auto* device : project.ZgetChildrenOfType<ZBaseDevice>())
        ZcollectPresetValues(*device, listing, presetNumber);
}
