#pragma once

#include "physical/devices/ZPhysicalDevice.h"

/** A found Quarvine-family device; the base of every Quarvine and Tolven physical device.

    The operations that send something to the device queue a numbered command on a pooled
    processor of the device's Quarvine-family proxy and answer whether a processor took it; they
    answer false without such a proxy. Message thread. */
class ZQuarvinePhysicalDevice : public ZPhysicalDevice
{
public:
    static constexpr int definitionId = 320001;
    using ZPhysicalDevice::ZPhysicalDevice;

    /** How the device's firmware fits the program, from status word 2 of its identity: 0 when
        incompatible (bit 0x8), 1 when outdated (bit 0x4), else 2; 0 without a proxy. */
    int ZgetModeCode() const;
    /** Status word 2 (bit 0x2: the clock is not synchronised); 0 without a proxy. */
    std::uint32_t ZgetModeFlags() const;

    /** The model's maker, else the program's own maker. */
    juce::String ZgetManufacturerName() const override;
    /** The model's picture, else the default device picture. */
    juce::String ZgetDeviceImageName() const override;

    /** The Dante interface addresses. With a Dante proxy they come from it as for every device;
        without one (the Dante part was not found) interface 0 answers the identity's Dante
        interface 1 and interface 1 its Dante interface 2, so the device's own record of them can
        still be shown and sent. Null or false without a Quarvine identity; another interface
        number is logged and answered neutrally. */
    const std::uint8_t* ZgetDanteDeviceIp(int interfaceNumber) const override;
    const std::uint8_t* ZgetDanteDeviceSubnetMask(int interfaceNumber) const override;
    const std::uint8_t* ZgetDanteDeviceGateway(int interfaceNumber) const override;
    bool ZgetDanteDeviceDHCP(int interfaceNumber) const override;

    //==============================================================================
    bool ZsetDeviceFlash(bool flash);
    bool ZsetDeviceMute(bool mute);
    bool ZclearAllUserData();
    bool ZsendRemoteReset();
    bool ZsyncRealTimeClock();
    /** Sets the device's own password; an empty text clears it. */
    bool ZsendDevicePassword(const juce::String& password);
    bool ZstartNetworkTest(const juce::String& interfaceAddress);
    bool ZstopNetworkTest();

    /** Sends the device's own address settings and name server; with a Dante part, its two
        interfaces keep what they use now. The setting is kept by the device (ZgetNetworkConfig)
        even when no Quarvine proxy takes it. */
    bool ZapplyNetworkConfig(const std::uint8_t* ip, const std::uint8_t* mask, const std::uint8_t* gateway, bool dhcp,
                             const std::uint8_t* dns);
    /** Sends new settings for the two Dante interfaces; the device's own addresses stay as its
        proxy reports them. */
    bool ZsetNetworkConfig(const std::uint8_t* ip1, const std::uint8_t* mask1, const std::uint8_t* gateway1, bool dhcp1,
                           const std::uint8_t* ip2, const std::uint8_t* mask2, const std::uint8_t* gateway2,
                           bool dhcp2);
    /** Four bytes, or null without a Quarvine proxy. */
    const std::uint8_t* ZgetDNSAddress() const;

    //==============================================================================
    /** Keeps the password the user entered for this device in its identity and writes the
        device list again (where it is kept as a salted digest). With force the answer is true;
        otherwise whether the text is the device's own password. An empty text logs out. False
        without a Quarvine-family identity. */
    bool ZsetLoginPassword(const juce::String& password, bool force);
    /** The password the device reported; empty without a Quarvine-family identity. */
    juce::String ZgetDevicePassword() const;
    /** The device has no password, or the login password equals it; false without a
        Quarvine-family proxy. */
    bool ZisAccessGranted() const;

    //==============================================================================
    // What the device's model offers, from the definition its proxy holds (Quarvine or Tolven
    // kind); nothing without a proxy or a definition, so no menu offers what cannot be done.

    /** The firmware file type: 0 none, 1 image, 2 and 3 packages, 4 other. */
    int ZgetFirmwareType() const;
    /** The boot id of the model: the key of its firmware list; 0 when unknown. */
    std::uint16_t ZgetBootID() const;
    /** Whether a recovery boot may be offered (a Tolven-line capability). */
    bool ZcanTarskRecover() const;
    /** Whether the device can blink to identify itself. */
    bool ZsupportsFlash() const;
    /** Whether the device has a clock the program keeps in step with the computer's. */
    bool ZsupportsRealTimeClock() const;

    /** Stops a running transfer or upload of the proxy before its next piece: true when one was
        running. */
    bool ZabortTransfer();

    //==============================================================================
    /** A Quarvine device is not reached across networks: false with message 327. */
    bool ZreconnectWanDevice(juce::String& errorText) override;
    /** Needs the device on line (message 210). Loads the file as a firmware image of the type
        (message 214 when it does not load); an image file (type 1) must name the model's boot id
        and the part as its file type in its trailer (message 213 otherwise). Then queues the
        network upgrade (23) with it; a refused command gives message 214. */
    bool ZupgradeFirmware(int firmwareType, int part, const juce::File& file, juce::String& errorText) override;
    /** Not offered by Quarvine devices: false with message 327. */
    bool ZrecoverFirmware(int kind, const juce::File& file, juce::String& errorText) override;
    /** Loads the file (message 214 when it does not) and queues the USB transfer (24) with the
        mode, the port and the image; the device need not be on line. Mode 0 or 1 only. */
    bool ZupgradeFirmwareOverUSB(int mode, const juce::String& portName, const juce::File& file,
                                 juce::String& errorText) override;
    /** The USB recovery the main window starts for a device it made for it: kind 0 (firmware) or
        1 (diagnostic firmware), else false with a text; then as ZupgradeFirmwareOverUSB. The port
        index is the choice the user made and is not needed beyond the name. */
    bool ZprepareUSBRecovery(int kind, const juce::String& portName, int portIndex, const juce::File& firmwareFile,
                             juce::String& errorText);

protected:
    bool zreportsTransfers() const noexcept override { return true; }

    /** Names the image after the file and queues the command on the Quarvine-family proxy with the
        leading arguments and then the image; keeps the image as the device's last one. False with
        message 214 when no proxy takes it. */
    bool zqueueFirmware(int command, juce::ReferenceCountedObject* image, const juce::File& file,
                        juce::Array<juce::var> leadingArguments, juce::String& errorText);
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

    /** Writes the design read back from the device as a schematic file; false without a Quarvine
        DSP proxy holding one. */
    bool ZexportDeviceSchamaticAndPresetToFile(const juce::File& file) const;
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
