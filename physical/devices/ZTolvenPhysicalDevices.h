#pragma once

#include "physical/devices/ZQuarvinePhysicalDevices.h"

/** A found Tolven-line device: a Quarvine-family device. Built directly (no factory id) for a
    device under recovery; the subclasses are the kinds project devices map to. */
class ZTolvenPhysicalDevice : public ZQuarvinePhysicalDevice
{
public:
    using ZQuarvinePhysicalDevice::ZQuarvinePhysicalDevice;

    /** The card code of I/O slot 0 .. 23 (0: no card, also out of range or without a Tolven
        identity). */
    int ZgetCardType(int slot) const;
    /** The Dante option card code, 0 for none. */
    int ZgetDanteCardType() const;
    /** DANTE_OPTION_AVAILABLE and IOCARD_MAX of the proxy's Tolven model; false and 0 without. */
    bool ZisDanteOptionAvailable() const;
    int ZgetIOCardCount() const;

    /** Whether the option cards the device reported are those of a design: slot n holds
        designCards[n] for n below count and no card above it, and the Dante card is danteCard.
        0 and 9999999 both mean an empty slot (designs write the one, identities the other).
        False without a Tolven identity or more than 24 design cards. */
    bool ZcompareCardConfig(const int* designCards, int count, int danteCard) const;

    /** Sends the recovery boot mode to the device (no reply comes); false without a Tolven proxy. */
    bool ZsendFirmwareUpgradeMode8();

    /** Loads the file into a Tolven firmware image of the type (4: an xfw file) and queues the
        firmware upgrade (command 23) with it on the device's Tolven proxy. False with message 210
        in errorText without a Tolven proxy, with the loader's text when the file does not load, and
        with message 214 when the proxy refuses the command. The flag is not read. */
    virtual bool ZstartFirmwareUpgrade(int firmwareType, bool unusedFlag, const juce::File& file,
                                       juce::String& errorText);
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

    /** Writes the design read back from the device as a schematic file; false without a Tolven
        DSP proxy holding one. */
    bool ZexportDeviceSchamaticAndPresetToFile(const juce::File& file) const;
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

    /** Reads the amplifier or USB state into the identity ("e" follows); false unless the proxy
        is a wall-plate proxy that took the command. */
    bool ZrequestAmpInfo();
    bool ZrequestUSBInfo();
};
