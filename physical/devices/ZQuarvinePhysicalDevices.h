#pragma once

#include "physical/devices/ZPhysicalDevice.h"

/** A found Quarvine-family device; the base of every Quarvine and Tolven physical device. */
class ZQuarvinePhysicalDevice : public ZPhysicalDevice
{
public:
    static constexpr int definitionId = 320001;
    using ZPhysicalDevice::ZPhysicalDevice;

    /** How the device's firmware fits the program, from status word 2 of its identity: 0 when
        incompatible (bit 0x8), 1 when outdated (bit 0x4), else 2; 0 without a proxy. */
    int ZgetModeCode() const;
};

/** A found Quarvine DSP device: the one project devices download DSP designs to. */
class ZQuarvineDSPPhysicalDevice : public ZQuarvinePhysicalDevice
{
public:
    static constexpr int definitionId = 320002;
    using ZQuarvinePhysicalDevice::ZQuarvinePhysicalDevice;

    /** The netlist and schematic hash texts the device reports; empty without proxy or record. */
    juce::String ZgetNetlistHash() const;
    juce::String ZgetSchematicHash() const;

    /** Queues the load of the four images and the name on the device's Quarvine DSP proxy
        (command 14 with the load flag, else 13; the proxy gets netlist, schematic, preset,
        configuration, name). True when a processor took it; the device is then marked as loading.
        False without such a proxy. */
    bool ZloadNetlistPresetSchematic(juce::ReferenceCountedObject* netlist, juce::ReferenceCountedObject* preset,
                                     juce::ReferenceCountedObject* schematic, juce::ReferenceCountedObject* config,
                                     const juce::String& deviceName, bool loadFlag);

    /** Queues the recall of preset n (16-bit) with its name; false without a Quarvine DSP proxy. */
    bool ZrecallPreset(int presetNumber, const juce::String& presetName);
};

class ZQuarvineMiniPhysicalDevice : public ZQuarvinePhysicalDevice
{
public:
    static constexpr int definitionId = 320003;
    using ZQuarvinePhysicalDevice::ZQuarvinePhysicalDevice;
};

class ZQuarvineTouchPhysicalDevice : public ZQuarvinePhysicalDevice
{
public:
    static constexpr int definitionId = 320004;
    using ZQuarvinePhysicalDevice::ZQuarvinePhysicalDevice;
};

class ZQuarvinePCPhysicalDevice : public ZQuarvinePhysicalDevice
{
public:
    static constexpr int definitionId = 320005;
    using ZQuarvinePhysicalDevice::ZQuarvinePhysicalDevice;
};

class ZQuarvineSMPhysicalDevice : public ZQuarvinePhysicalDevice
{
public:
    static constexpr int definitionId = 320006;
    using ZQuarvinePhysicalDevice::ZQuarvinePhysicalDevice;
};
