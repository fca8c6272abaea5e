#pragma once

#include "physical/devices/ZQuarvinePhysicalDevices.h"

/** A found Tolven-line device: a Quarvine-family device. Built directly (no factory id) for a
    device under recovery; the subclasses are the kinds project devices map to. */
class ZTolvenPhysicalDevice : public ZQuarvinePhysicalDevice
{
public:
    using ZQuarvinePhysicalDevice::ZQuarvinePhysicalDevice;
};

class ZTolvenDSPPhysicalDevice : public ZTolvenPhysicalDevice
{
public:
    static constexpr int definitionId = 320008;
    using ZTolvenPhysicalDevice::ZTolvenPhysicalDevice;

    /** SAMPLING_RATE of the device's identity record; 0 without one. */
    int ZgetSamplingRate() const;

    /** Queues the load on the device's Tolven DSP proxy (command 14 with the load flag, else 13;
        the proxy gets netlist, schematic, preset, configuration, touch-panel flag, name, project
        text). False without such a proxy or when refused. */
    bool ZloadNetlistPresetSchematic(juce::ReferenceCountedObject* netlist, juce::ReferenceCountedObject* preset,
                                     juce::ReferenceCountedObject* schematic, juce::ReferenceCountedObject* config,
                                     bool hasTouchPanels, const juce::String& deviceName,
                                     const juce::String& projectText, bool loadFlag);
};

class ZTolvenControlPhysicalDevice : public ZTolvenPhysicalDevice
{
public:
    static constexpr int definitionId = 320009;
    using ZTolvenPhysicalDevice::ZTolvenPhysicalDevice;
};

class ZZtouchPhysicalDevice : public ZTolvenPhysicalDevice
{
public:
    static constexpr int definitionId = 320011;
    using ZTolvenPhysicalDevice::ZTolvenPhysicalDevice;
};

class ZZwallPhysicalDevice : public ZTolvenPhysicalDevice
{
public:
    static constexpr int definitionId = 320012;
    using ZTolvenPhysicalDevice::ZTolvenPhysicalDevice;
};

class ZZWPMertoPhysicalDevice : public ZZwallPhysicalDevice
{
public:
    static constexpr int definitionId = 320014;
    using ZZwallPhysicalDevice::ZZwallPhysicalDevice;
};

class ZTolvenZWPIOPhysicalDevice : public ZTolvenPhysicalDevice
{
public:
    static constexpr int definitionId = 320013;
    using ZTolvenPhysicalDevice::ZTolvenPhysicalDevice;
};
