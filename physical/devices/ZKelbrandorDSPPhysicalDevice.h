#pragma once

#include "physical/devices/ZPhysicalDevice.h"

/** A found Kelbrandor DSP device. */
class ZKelbrandorDSPPhysicalDevice : public ZPhysicalDevice
{
public:
    static constexpr int definitionId = 320015;
    using ZPhysicalDevice::ZPhysicalDevice;

    /** Queues the load on the device's Kelbrandor DSP proxy (command 14 with the load flag, else
        13; the proxy gets netlist, schematic, preset, configuration, web upload list, web image
        list, touch-panel flag, name, project text). False without such a proxy or when refused. */
    bool ZloadNetlistPresetSchematic(juce::ReferenceCountedObject* netlist, juce::ReferenceCountedObject* preset,
                                     juce::ReferenceCountedObject* schematic, juce::ReferenceCountedObject* config,
                                     juce::ReferenceCountedObject* webUploadList,
                                     juce::ReferenceCountedObject* webImageList, bool hasTouchPanels,
                                     const juce::String& deviceName, const juce::String& projectText, bool loadFlag);
};
