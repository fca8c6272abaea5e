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

    /** The parts of a Tolven device a network upgrade is for. */
    enum FirmwarePart
    {
        frontPanelPart = 0,
        cpuFirmwarePart = 1,
        mainFirmwarePart = 2, // a firmware package of the model's boards
        ioCardPart = 3, // one I/O card, or the front-panel BIOS
        allIOCardsPart = 7
    };

    /** Queues the WAN identity query (39) on the device's Tolven proxy; false with message 327
        without one, 210 when it is refused. */
    bool ZreconnectWanDevice(juce::String& errorText) override;
    /** Needs the device on line (message 210). Loads the file for the part: the main firmware as a
        package of the model's boards (its check's text when it lacks a part), I/O-card and
        front-panel files as they are, anything else as a Tolven firmware file for the model (message
        213 for another model); message 214 when the file does not load. A package or component
        upgrade the versions do not allow is refused with its text (ZcheckFirmwareVersions). Nothing
        is queued unless every check passed. */
    bool ZupgradeFirmware(int firmwareType, int part, const juce::File& file, juce::String& errorText) override;
    /** Needs the device on line (message 210). Loads the recovery file of the kind for the CPU
        board; a file that does not load, or lacks the two parts the network recovery sends, gives
        message 214. Then queues the network recovery (28). */
    bool ZrecoverFirmware(int kind, const juce::File& file, juce::String& errorText) override;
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
        text, and the project backup when one is given). False without such a proxy or when
        refused. */
    bool ZloadNetlistPresetSchematic(juce::ReferenceCountedObject* netlist, juce::ReferenceCountedObject* preset,
                                     juce::ReferenceCountedObject* schematic, juce::ReferenceCountedObject* config,
                                     bool hasTouchPanels, const juce::String& deviceName,
                                     const juce::String& projectText, bool loadFlag,
                                     const juce::MemoryBlock& projectBackup = {});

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
