#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"

#include "proxies/ZKelbrandorDSPDeviceProxy.h"

bool ZKelbrandorDSPPhysicalDevice::ZloadNetlistPresetSchematic(
    juce::ReferenceCountedObject* netlist, juce::ReferenceCountedObject* preset, juce::ReferenceCountedObject* schematic,
    juce::ReferenceCountedObject* config, juce::ReferenceCountedObject* webUploadList,
    juce::ReferenceCountedObject* webImageList, bool hasTouchPanels, const juce::String& deviceName,
    const juce::String& projectText, bool loadFlag)
{
    return zqueueDesignLoad(zgetProxyAs<ZKelbrandorDSPDeviceProxy>(), loadFlag,
                            { juce::var(netlist), juce::var(schematic), juce::var(preset), juce::var(config),
                              juce::var(webUploadList), juce::var(webImageList), hasTouchPanels, deviceName,
                              projectText });
}
