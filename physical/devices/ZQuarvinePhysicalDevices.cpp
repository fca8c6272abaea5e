#include "physical/devices/ZQuarvinePhysicalDevices.h"

#include "physical/ZQuarvineFamilyDeviceID.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommands.h"

namespace
{
constexpr std::uint32_t firmwareIncompatible = 0x8;
constexpr std::uint32_t firmwareOutdated = 0x4;

const ZQuarvineFamilyDeviceID* familyIdentity(const ZDeviceProxy* proxy)
{
    return proxy != nullptr ? dynamic_cast<const ZQuarvineFamilyDeviceID*>(proxy->ZgetDeviceIdentity()) : nullptr;
}
} // namespace

int ZQuarvinePhysicalDevice::ZgetModeCode() const
{
    const auto* proxy = ZgetProxy();
    if (proxy == nullptr || proxy->ZgetDeviceIdentity() == nullptr)
        return 0;

    const auto word = proxy->ZgetDeviceIdentity()->ZgetStatusWord2();
    if ((word & firmwareIncompatible) != 0)
        return 0;
    if ((word & firmwareOutdated) != 0)
        return 1;
    return 2;
}

juce::String ZQuarvineDSPPhysicalDevice::ZgetNetlistHash() const
{
    const auto* identity = familyIdentity(ZgetProxy());
    return identity != nullptr ? identity->ZgetNetlistHash() : juce::String();
}

juce::String ZQuarvineDSPPhysicalDevice::ZgetSchematicHash() const
{
    const auto* identity = familyIdentity(ZgetProxy());
    return identity != nullptr ? identity->ZgetSchematicHash() : juce::String();
}

bool ZQuarvineDSPPhysicalDevice::ZloadNetlistPresetSchematic(juce::ReferenceCountedObject* netlist,
                                                             juce::ReferenceCountedObject* preset,
                                                             juce::ReferenceCountedObject* schematic,
                                                             juce::ReferenceCountedObject* config,
                                                             const juce::String& deviceName, bool loadFlag)
{
    if (! zqueueDesignLoad(zgetProxyAs<ZQuarvineDSPDeviceProxy>(), loadFlag,
                           { juce::var(netlist), juce::var(schematic), juce::var(preset), juce::var(config), deviceName }))
        return false;

    zsetLoading(true);
    return true;
}

bool ZQuarvineDSPPhysicalDevice::ZrecallPreset(int presetNumber, const juce::String& presetName)
{
    auto* proxy = zgetProxyAs<ZQuarvineDSPDeviceProxy>();
    if (proxy == nullptr)
        return false;
    return proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::recallPreset,
                                        { (int) (std::uint16_t) presetNumber, presetName });
}
