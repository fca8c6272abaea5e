#pragma once

#include "devices/ZBaseDevice.h"
#include "model/ZCardConnectivityComponent.h"

class ZQuarvineFamilyDeviceID;
class ZTolvenDeviceDefinition;

/** The base of every project device of the current families: the card-based system-view
    component joined with the project-device interface, answering the device questions from the
    device's definition (its processor and device model included) and falling back to neutral
    answers without one.

    Besides the answers it saves the mapping (MAPPED_DEVICE_ID, MAPPED_CONTROL_IP after the card
    attributes, each only when set), maps a saved id again when a project is opened (unless
    ZdisableMapOnLoad was called), fills the manufacturer and description rows and the device's
    bill-of-materials record, draws the device with its picture and, when it needs a configuration
    map, the mapping line, keeps the Dante names of its network audio points in step with the
    mapped device and decides whether and where the device is pushed. Message thread only.
*/
class ZTolvenBaseDevice : public ZCardConnectivityComponent, public ZBaseDevice
{
public:
    static constexpr int defaultWidth = 200;
    static constexpr int defaultHeight = 300;
    static constexpr int noControlDriver = 9999999;
    static constexpr int manufacturerRow = 20;
    static constexpr int descriptionRow = 42;
    /** The Dante point kind: network audio points become Dante channels. */
    static constexpr int danteAudioPointType = 2;
    static constexpr juce::uint32 mappedTextColour = 0x5A5A5A;
    static constexpr juce::uint32 unmappedTextColour = 0xB85252;

    explicit ZTolvenBaseDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZTolvenBaseDevice() override;

    //==============================================================================
    void ZobjectInitialize() override;
    /** The card-based copy; the mapping is not copied, a clone starts unmapped. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    /** The card-based load, then a mapping of a positive saved id (its answer ignored: a device
        not on the network keeps its saved id). */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                         int& handleCounter, juce::uint32 colour) override;
    void ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                      bool topLevel, int& itemCounter, int& subItemCounter) override;
    /** The component, its points and every child document. */
    bool ZsetModifiedFlag(bool flag) override;
    /** Refuses an empty or duplicate label of a Dante output point; otherwise the connectivity rule. */
    bool ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                           juce::String& message) override;
    bool ZpropagatePointLabel(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                              juce::String& message) override;
    bool ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text) override;
    juce::uint16 ZgetDeviceCompID() override;

    //==============================================================================
    juce::uint16 ZgetComponentID() override;
    juce::String ZgetModelName() override;
    juce::String ZgetPhysicalModel() override;
    juce::String ZgetProcessorName() override;
    bool ZhasFixedArchitecture() override;
    bool ZhasFixedModules() override;
    bool ZcheckControlIPInUse(const juce::String& ipText, juce::String& message) override;
    int ZgetNetworkViewGUIObjectID() override;
    bool ZmapToPhysicalDevice(juce::int64 deviceId) override;
    bool ZunmapPhysicalDevice() override;
    bool ZsetMappedControlIP(const juce::String& ipText) override;
    bool ZclearMappedControlIP() override;
    bool ZcanExportDesign() override;
    bool ZcanImportDesign() override;
    bool ZneedsConfigMap() override;
    bool ZhasControlMap() override;
    void ZupdateDanteIONamesFromPhysicalDevice(int& receiveCount, int& transmitCount) override;
    juce::String ZgetDeviceImageName() override;
    int ZgetDSPType() override;
    int ZgetIOPointCount(int kind, int direction) override;
    int ZgetMaxAudioIO() override;
    int ZgetMaxNetworkIO() override;
    int ZgetMaxLogicIO() override;
    int ZgetMaxControlIO() override;
    int ZgetMaxTriggerIO() override;
    int ZgetMaxReservedIO() override;
    int ZgetMaxHWChannels() override;
    int ZgetHWModuleID() override;
    int ZgetMaxCPUChannels() override;
    int ZgetCPUModuleID() override;
    int ZgetMaxSYSChannels() override;
    int ZgetSYSModuleID() override;
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;
    bool ZmuteAllDanteTransmit(int request, int argument) override;
    bool ZunmuteAllDanteTransmit(int request, int argument) override;
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;

    //==============================================================================
    // Definition data for views and dialogs.
    int ZgetMaxPhantomChannels();
    std::optional<int> ZgetPhantomPowerMaximum() override { return ZgetMaxPhantomChannels(); }
    juce::String ZgetCompileDeviceName() override { return ZgetName(); }
    /** The control driver is chosen by type; the id is always the "none" id. */
    int ZgetControlDriverID() const noexcept { return noControlDriver; }
    int ZgetControlDriverType();
    juce::StringArray ZgetSeriesModels();
    juce::String ZgetExcludedProjectType();
    bool ZhasSchedulerOption();
    bool ZhasControllerOption();
    bool ZhasCanOption();
    /** The picture of the device's system-view block: definition IMAGE; empty without definition. */
    juce::String ZgetSystemComponentImage();

    /** Loading leaves a saved mapping unmapped from now on (devices made for views of a file). */
    void ZdisableMapOnLoad() noexcept { mapOnLoad = false; }
    bool ZmapsOnLoad() const noexcept { return mapOnLoad; }

    //==============================================================================
    // Dante configuration of the mapped device: handed to the physical device only when the device
    // is Dante-capable (mapped to a Dante device or to one with a Dante proxy); otherwise nothing.
    void ZconfigSetDeviceName(const juce::String& name);
    void ZconfigSetDeviceTransmitChannelMute(int channel, bool mute);
    void ZconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label);
    void ZconfigSetDeviceReceiveChannelName(int channel, const juce::String& name);
    /** Subscribes the receive channel to a transmit channel of another device (note the order:
        the transmitting device's name first). */
    void ZconfigConnectDeviceReceiveChannel(int channel, const juce::String& transmitDeviceName,
                                            const juce::String& transmitChannelLabel);
    void ZconfigClearDeviceReceiveChannel(int channel);
    /** The setup page's form: latency in microseconds, a value the page passes back unused, and the
        frames per packet. */
    void ZconfigDeviceUnicastPerformance(juce::int64 latencyMicroseconds, juce::int64 unused, juce::int64 framesPerPacket);
    void ZconfigDeviceUnicastPerformance(juce::int64 latencyMicroseconds, juce::int64 framesPerPacket);
    void ZconfigDeviceInterfaceStatic(int interfaceNumber, std::uint32_t address, std::uint32_t mask, std::uint32_t dns,
                                      std::uint32_t gateway);
    void ZconfigDeviceInterfaceDynamic(int interfaceNumber);
    /** Pages pass two values; the first is the encoding (or rate), the second is not used. */
    void ZconfigDeviceEncodingFormat(juce::int64 encoding, juce::int64 unused = 0);
    void ZconfigDeviceSamplingRate(juce::int64 rate, juce::int64 unused = 0);
    void ZconfigDeviceClockingPerferredMaster(bool preferred);
    void ZsendDeviceIfstatClearError();
    void ZsendDeviceIdentify();
    void ZsendDeviceSoftReset();
    /** The one-byte flag of the mapped device's Dante proxy. */
    void ZsetDanteProxyFlag(std::uint8_t value);
    /** Switches the interface statistics polling of the mapped device's Dante part. */
    void ZsetDanteIfstatPolling(bool poll);

    /** True with the mapped physical device when its Dante part is not the Dante card of a Tolven
        device (a device known only through Dante, or another family's device with a Dante
        proxy); else false and null. */
    bool ZgetDanteOnlyProxy(ZPhysicalDevice*& physicalDevice) const;

    //==============================================================================
    // Quarvine-family access of the mapped device; false or 0 for any other device.
    /** The device has no password, or the login password the user entered equals it. */
    bool ZisDevicePasswordAccepted() const;
    /** The device reports a password. */
    bool ZisDevicePasswordSet() const;
    /** How the device's firmware fits the program (0 incompatible, 1 outdated, 2 fits); 2 for a
        device known only through Dante. */
    int ZgetDeviceModeCode() const;

    /** The device definition, or null when the component's definition is of another kind. */
    const ZTolvenDeviceDefinition* ZgetTolvenDefinition() const;

    /** The options text of the bill of materials: "2 x (A), 1 x (B)" over the option slots, then
        the Dante card entry when the definition offers one (written even when none is chosen). */
    juce::String ZgetOptionsText() const;

protected:
    /** The size of the device's block, kept through initialisation. */
    void zsetBlockSize(int width, int height);

private:
    /** Calls the action with the mapped physical device when the device is Dante-capable. */
    template <typename Action>
    void withDanteDevice(Action&& action) const;
    /** Calls the action with the n-th network audio point of the list (n counting those points). */
    template <typename Action>
    static void forEachDantePoint(const juce::Array<ZIO*>& points, Action&& action);
    bool setDanteTransmitMute(bool mute);
    /** A mapping change marks the device (and so the project) modified. */
    bool markedIfChanged(bool changed);
    /** The identity of a mapped Quarvine-family physical device; null otherwise. */
    const ZQuarvineFamilyDeviceID* quarvineIdentity() const;
    /** What the mapping line of the drawing shows. */
    juce::String mappingLineText() const;

    bool mapOnLoad = false;
    juce::Point<int> blockSize;

    JUCE_DECLARE_NON_COPYABLE (ZTolvenBaseDevice)
};
