#include "physical/devices/ZTolvenPhysicalDevices.h"

#include "physical/ZTolvenDeviceID.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"

int ZTolvenDSPPhysicalDevice::ZgetSamplingRate() const
{
    const auto* proxy = ZgetProxy();
    const auto* identity = proxy != nullptr ? dynamic_cast<const ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity()) : nullptr;
    return identity != nullptr ? identity->ZgetSamplingRate() : 0;
}

bool ZTolvenDSPPhysicalDevice::ZloadNetlistPresetSchematic(juce::ReferenceCountedObject* netlist,
                                                           juce::ReferenceCountedObject* preset,
                                                           juce::ReferenceCountedObject* schematic,
                                                           juce::ReferenceCountedObject* config, bool hasTouchPanels,
                                                           const juce::String& deviceName,
                                                           const juce::String& projectText, bool loadFlag)
{
    auto* proxy = zgetProxyAs<ZTolvenDSPDeviceProxy>();
    if (proxy == nullptr)
        return false;

    const int command = loadFlag ? ZRemoteCommand::loadDesignWithData : ZRemoteCommand::loadDesign;
    return proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, command,
                                        { juce::var(netlist), juce::var(schematic), juce::var(preset),
                                          juce::var(config), hasTouchPanels, deviceName, projectText });
}
