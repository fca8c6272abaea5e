#include "physical/devices/ZTolvenPhysicalDevices.h"

#include "physical/ZTolvenDeviceID.h"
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
    return zqueueDesignLoad(zgetProxyAs<ZTolvenDSPDeviceProxy>(), loadFlag,
                            { juce::var(netlist), juce::var(schematic), juce::var(preset), juce::var(config),
                              hasTouchPanels, deviceName, projectText });
}
