#pragma once

#include "model/ZBaseContainer.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "physical/devices/ZPhysicalDanteDeviceStatusListener.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"
#include "schematic/ZSchematicCompileDevice.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

class ZAttributeValueList;
class ZGenericParamIDDefinition;
class ZPhysicalDevice;

/** The parameter definitions of a control driver: a generic protocol's device parameters or a Lua
    driver's parameters. */
using ZDriverParameterDefinitions = std::vector<std::unique_ptr<ZGenericParamIDDefinition>>;

/** What every device placed in a project is besides its system-view component: the container of
    its documents (schematic, control panels, web server, 3rd-party control list, scheduler), the
    link to the found device it maps to, a listener of that device, the capability questions of
    views and compiler, and the frame of its share of the project's save, compile and push.

    Concrete device classes derive from a system-view component class and from this class. Every
    operation here has its neutral default (false, 0, empty text, "Unknown", "device_default_png",
    network-view tile 410000); the device families answer from their definitions.

    Mapping. A device maps to a physical device by 64-bit id (ZmapToPhysicalDevice) or, without
    one, names a control IP address to be pushed to. While mapped, the device is in the physical
    device's status-listener list once, and, for a Dante-capable physical device, in both of its
    Dante lists once each; unmapping and destruction take it out again, and the physical device's
    removal notice unmaps it. The pointer is never owned: physical devices belong to their
    manager. Texts of the mapped device are handed out as copies, so a caller never holds text of a
    physical device that went away. Message thread only.
*/
class ZBaseDevice : public ZBaseContainer,
                    public ZPhysicalDeviceStatusListener,
                    public ZPhysicalDanteDeviceStatusListener,
                    public ZProjectDeviceInterface,
                    public ZSchematicCompileDevice
{
public:
    /** The network-view tile of a device without its own (the generic device tile). */
    static constexpr int defaultNetworkViewType = 410000;

    /** Maps at once to the physical device given (the factory's argument for a device made for a
        found device), or stays unmapped with null. */
    explicit ZBaseDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZBaseDevice() override;

    //==============================================================================
    // The device operations, in slot order.

    virtual juce::uint16 ZgetComponentID();
    /** MODEL_NAME of the mapped device's identity; empty when not mapped. */
    virtual juce::String ZgetModelName();
    virtual juce::String ZgetPhysicalModel();
    juce::String ZgetProcessorName() override;
    virtual bool ZhasFixedArchitecture();
    virtual bool ZhasFixedModules();
    /** Mapped by id to a physical device whose proxy is on line. Asked of the proxy each time. */
    bool ZisMappedDeviceOnline() override;
    bool ZcheckControlIPInUse(const juce::String& ipText, juce::String& message) override;
    virtual int ZgetNetworkViewGUIObjectID();
    /** Drops any earlier mapping, then maps to the physical device of that id; false (and
        unmapped) when the manager holds none. */
    virtual bool ZmapToPhysicalDevice(juce::int64 deviceId);
    /** Leaves the physical device's listener lists and clears id and pointer; always true. */
    virtual bool ZunmapPhysicalDevice();
    /** Stores the text and the control IP record (address 0 for a text that is no dotted IPv4
        address; the kind word set in any case); always true. */
    virtual bool ZsetMappedControlIP(const juce::String& ipText);
    /** Empties the text and zeroes the record; always true. */
    virtual bool ZclearMappedControlIP();
    bool ZisDSPDevice() override;
    virtual bool ZcanExportDesign();
    virtual bool ZcanImportDesign();
    bool ZneedsConfigMap() override;
    bool ZhasControlMap() override;
    ZAttributeValueList* ZgetControlDriverAttributes() override;
    /** The parameter definitions of the device's control driver; null without a driver. */
    virtual const ZDriverParameterDefinitions* ZgetControlDriverDefinition();
    virtual void ZupdateDanteIONamesFromPhysicalDevice(int& receiveCount, int& transmitCount);
    virtual juce::String ZgetManufacturerName();
    /** The mapped physical device's image; "device_default_png" when not mapped. */
    virtual juce::String ZgetDeviceImageName();
    int ZgetDSPType() override;
    /** The count the mapped device's proxy reports for that IO kind and direction; 0 unmapped. */
    virtual int ZgetIOPointCount(int kind, int direction);
    int ZgetMaxAudioIO() override;
    int ZgetMaxNetworkIO() override;
    int ZgetMaxLogicIO() override;
    int ZgetMaxControlIO() override;
    int ZgetMaxTriggerIO() override;
    int ZgetMaxReservedIO() override;
    /** Empty: the named devices answer their name. */
    juce::String ZgetCompileDeviceName() override { return {}; }
    /** None: only the Tolven family checks its phantom power. */
    std::optional<int> ZgetPhantomPowerMaximum() override { return std::nullopt; }
    virtual int ZgetMaxHWChannels();
    virtual int ZgetHWModuleID();
    virtual int ZgetMaxCPUChannels();
    virtual int ZgetCPUModuleID();
    virtual int ZgetMaxSYSChannels();
    virtual int ZgetSYSModuleID();
    void ZforwardToPanels(const ZDeviceTables& tables) override;
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;
    bool ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText) override;
    bool ZmuteAllDanteTransmit(int request, int argument) override;
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;
    bool ZunmuteAllDanteTransmit(int request, int argument) override;
    bool ZregenerateCurrentValues(int request, int argument) override;
    /** The mapped found device: a Quarvine-family device reports its firmware fit (status word 2)
        and whether it waits for a login; a Dante device always fits. */
    ZMappedDeviceReport ZgetMappedDeviceReport() override;

    //==============================================================================
    // Mapping state.

    juce::int64 ZgetMappedDeviceID64() const override { return mappedDeviceId; }
    ZPhysicalDevice* ZgetMappedPhysicalDevice() const noexcept { return mappedDevice; }
    ZControlIPRecord ZgetControlIPRecord() const override { return controlIPRecord; }

    /** Mapped by id and the physical device is known. */
    bool ZisMapped() const noexcept { return mappedDeviceId != 0 && mappedDevice != nullptr; }
    /** The mapped physical device is a Dante device or carries a Dante proxy. */
    bool ZisMappedDanteDevice() const;
    /** NAME of the mapped device's identity; empty when not mapped or without identity. */
    juce::String ZgetMappedDeviceName() const override;
    /** ZgetDanteDeviceName, for the model. */
    juce::String ZgetMappedDanteDeviceName() const override { return ZgetDanteDeviceName(); }
    /** The MAC of the mapped device's identity; the null address when not mapped or without proxy. */
    juce::MACAddress ZgetMappedDeviceMac() const;
    juce::String ZgetMappedControlIP() const { return mappedControlIP; }
    bool ZhasMappedControlIP() const noexcept { return mappedControlIP.isNotEmpty(); }
    /** Mapped: the proxy's on-line flag (false without proxy), which is remembered; not mapped:
        the value remembered last. */
    bool ZgetLastOnlineState();

    //==============================================================================
    // Dante data of the mapped device, for views and setup pages. Each answers the physical
    // device's value, or its default when nothing is mapped (empty, 0, false, none; clock state 6;
    // a transmit channel counts as muted). Interface numbers other than 0 and 1 are refused with a
    // log line naming the operation, mapped or not.

    /** The mapped device's name: its family name, the Dante name for a device known only through
        Dante. */
    juce::String ZgetDeviceName() const;
    juce::String ZgetDanteDeviceName() const;
    juce::String ZgetDanteVendorName() const;
    juce::String ZgetDanteProductType() const;
    juce::String ZgetDanteProductVersion() const;
    juce::String ZgetDanteModelName() const;
    juce::String ZgetDanteSoftwareVersion() const;
    juce::String ZgetDanteFirmwareVersion() const;
    juce::int64 ZgetDanteSamplingRate() const;
    juce::Array<juce::int64> ZgetDanteAvailableSamplingRates() const;
    juce::int64 ZgetDanteEncoding() const;
    juce::Array<juce::int64> ZgetDanteAvailableEncodings() const;
    /** Latency, frames per packet and minimum latency as the Dante layer keeps them. */
    juce::int64 ZgetDantePerformanceValue1() const;
    juce::int64 ZgetDantePerformanceValue2() const;
    juce::int64 ZgetDantePerformanceValue3() const;
    std::uint32_t ZgetDanteCapabilityMask() const;
    int ZgetDanteDeviceClockState(int interfaceNumber) const;
    juce::String ZgetDanteDeviceClockStateName(int interfaceNumber) const;
    int ZgetDanteClockStateCode() const;
    juce::String ZgetDanteClockStateText() const;
    bool ZgetDanteClockPreferredMaster() const;
    std::uint32_t ZgetDanteClockValue1() const;
    std::uint32_t ZgetDanteClockValue2() const;
    std::uint16_t ZgetDanteClockValue3() const;
    int ZgetDanteInterfaceCount() const;
    bool ZgetDanteInterfaceOnline(int interfaceNumber) const;
    /** Four address bytes of the interface, valid while the device stays mapped; null for none. */
    const std::uint8_t* ZgetDanteDeviceIp(int interfaceNumber) const;
    const std::uint8_t* ZgetDanteDeviceSubnetMask(int interfaceNumber) const;
    const std::uint8_t* ZgetDanteDeviceGateway(int interfaceNumber) const;
    bool ZgetDanteDeviceDHCP(int interfaceNumber) const;
    /** Six MAC bytes of the interface, valid while the device stays mapped; null for none. */
    const std::uint8_t* ZgetDanteDeviceMac(int interfaceNumber) const;
    juce::int64 ZgetDanteInterfaceSpeed(int interfaceNumber) const;
    int ZgetDanteIfstatTxUtilitization(int interfaceNumber) const;
    int ZgetDanteIfstatRxUtilitization(int interfaceNumber) const;
    int ZgetDanteIfstatTxErrorCount(int interfaceNumber) const;
    int ZgetDanteIfstatRxErrorCount(int interfaceNumber) const;
    int ZgetDanteReceiveChannelCount() const;
    int ZgetDanteTransmitChannelCount() const;
    juce::StringArray ZgetDanteTransmitChannelNames() const;
    juce::StringArray ZgetDanteTransmitChannelLabels() const;
    juce::StringArray ZgetDanteReceiveChannelNames() const;
    juce::StringArray ZgetDanteReceiveConnectionNames() const;
    /** The transmit mute states, one byte per channel. */
    juce::Array<std::uint8_t> ZgetDanteTransmitChannelStates() const;
    juce::String ZgetDanteTransmitChannelName(int channel) const;
    juce::String ZgetDanteTransmitChannelLabel(int channel) const;
    bool ZgetDanteTransmitChannelMuteState(int channel) const;
    juce::String ZgetDanteReceiveChannelName(int channel) const;
    juce::String ZgetDanteReceiveConnectionName(int channel) const;

    //==============================================================================
    /** The removal notice of the mapped physical device unmaps this device. */
    void ZdeviceDestroyed(ZPhysicalDevice* device) override;

protected:
    /** The control-driver attribute list, for the device classes that build one. */
    void zsetControlDriverAttributes(std::unique_ptr<ZAttributeValueList> attributes);

    /** The id read from a saved project, without a physical device (the saved-mapped state); an
        earlier mapping is dropped first. */
    void zsetSavedDeviceID(juce::int64 deviceId);

    /** MAPPED_DEVICE_ID (0 when absent) as the saved id, MAPPED_CONTROL_IP (empty when absent) as
        the control IP text and record. The physical device is not looked up here. */
    void zreadMappingAttributes(const juce::XmlElement& element);
    /** MAPPED_DEVICE_ID when the id is not 0, MAPPED_CONTROL_IP when the text is set; false when
        the stream refused one. */
    bool zwriteMappingAttributes(juce::OutputStream& stream) const;

private:
    void attachTo(ZPhysicalDevice& device);
    /** The mapped device when the interface number is 0 or 1; otherwise logs the refusal. */
    ZPhysicalDevice* deviceForInterface(const char* operation, int interfaceNumber) const;

    juce::int64 mappedDeviceId = 0;
    ZPhysicalDevice* mappedDevice = nullptr;
    juce::String mappedControlIP;
    ZControlIPRecord controlIPRecord;
    std::unique_ptr<ZAttributeValueList> controlDriverAttributes;
    bool lastOnlineState = false;

    JUCE_DECLARE_NON_COPYABLE (ZBaseDevice)
};
