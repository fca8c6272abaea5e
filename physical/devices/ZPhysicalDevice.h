#pragma once

#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZZanvorNetworkConfig.h"
#include "model/ZBaseObject.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>

class ZDanteDeviceProxy;
class ZDesignBuffer;
class ZDSPQuarvineNetlist;
class ZDSPQuarvinePreset;
class ZSchematicContainer;
class ZDeviceProxy;
class ZPhysicalDeviceStatusListener;
class ZPhysicalDanteDeviceStatusListener;

/** A device found on the network as the program's views and project devices see it: made by the
    factory around the device's proxy, owned by the physical-device manager.

    It points at its family proxy and its Dante proxy without owning them, and hears them only
    through their change and action messages. Project devices and views listen to it through the
    status listener lists declared beside it (status, and two Dante lists); each list takes a
    listener once. The lists are walked on copies, so a listener may remove itself, or unmap a
    project device, while it is being told. Deleting the device tells every status listener the
    removal (slot 9), last added first. Message thread only.

    The Dante getters and configuration calls answer neutral values (empty, 0, false, muted, clock
    state 6 "NONE") and do nothing until a Dante proxy is attached; the Dante layer fills them in.
*/
class ZPhysicalDevice : public ZBaseObject,
                        public juce::ChangeBroadcaster,
                        public juce::ChangeListener,
                        public juce::ActionListener
{
public:
    static constexpr int definitionId = 320000;

    /** The state byte value of an upload that was asked for. */
    static constexpr std::uint8_t uploadRequestedState = 3;
    /** The Dante clock state code when nothing is known. */
    static constexpr int noClockState = 6;
    /** Entries of the per-channel Dante arrays. */
    static constexpr int danteChannelSlots = 128;

    /** Listens to the proxy (which may be null) and copies its on-line flag. */
    explicit ZPhysicalDevice(ZDeviceProxy* proxy);
    ~ZPhysicalDevice() override;

    //==============================================================================
    ZDeviceProxy* ZgetProxy() const noexcept { return proxy; }
    ZDeviceProxy* ZgetDanteProxy() const noexcept { return danteProxy; }
    bool ZhasDanteProxy() const noexcept { return danteProxy != nullptr; }

    /** Moves the device to a new family proxy of the same device (the manager, when a proxy
        manager replaced the proxy): listens to it and copies its on-line flag. Message thread. */
    void ZreplaceProxy(ZDeviceProxy* newProxy);

    /** Attaches (or with null detaches) the Dante part of the device; slot 4 is told. */
    void ZsetDanteProxy(ZDeviceProxy* newDanteProxy);

    /** A device known only through Dante (overridden by ZDantePhysicalDevice). */
    virtual bool ZisDanteOnlyDevice() const noexcept { return false; }

    /** A Dante-only device, or one with a Dante proxy: the Dante listener lists apply to it. */
    bool ZisDanteCapable() const noexcept { return ZisDanteOnlyDevice() || ZhasDanteProxy(); }

    //==============================================================================
    /** The id of the proxy's identity record; 0 without a proxy. */
    juce::int64 ZgetDeviceID64() const;
    /** The NAME of the proxy's identity record (a copy); empty without one. */
    virtual juce::String ZgetDeviceName() const;
    /** The MODEL_NAME of the proxy's identity record; empty without one. */
    juce::String ZgetModelName() const;
    /** The image resource name of the device's picture. */
    virtual juce::String ZgetDeviceImageName() const;
    /** The maker shown on the device's tile: "Unknown" unless a family knows better. */
    virtual juce::String ZgetManufacturerName() const;
    /** The view type of the device's network-view tile: the proxy's type (its model's view),
        ZDeviceProxy::defaultProxyType without a proxy. */
    int ZgetNetworkViewGUIObjectID() const;
    /** The serial number text the device reported; empty when its family reports none. */
    juce::String ZgetSerialNumber() const;
    /** The identity's version text (a bridge's own firmware version); empty without a proxy. */
    juce::String ZgetFirmwareVersion() const;
    /** Four bytes of the identity, or null without a proxy or identity. */
    const std::uint8_t* ZgetProxySubnetMask() const;
    const std::uint8_t* ZgetProxyGateway() const;
    /** Option-card data of card slot 2, 4 or 5 (index 0 the module id, 1 its channel count) from
        the proxy's Quarvine device definition; 0 for another slot or index, or without one. */
    int ZgetCardSlotData(int slot, int index) const;
    /** The device's model says it carries a Dante interface: a Quarvine model with the Dante flag,
        or a Tolven model that offers the Dante option and a device that reports a Dante card. */
    bool ZisDanteDeclared() const;

    /** The proxy's on-line flag; without a proxy the flag last copied from one. */
    bool ZisOnline() const;

    std::uint8_t ZgetState() const noexcept { return state; }
    bool ZisLoading() const noexcept { return loading; }

    /** The last network setting handed to the device (kept while its command holds it too). */
    ZZanvorNetworkConfig::Ptr ZgetNetworkConfig() const { return networkConfig; }
    /** The firmware image of the last upgrade or recovery asked for; null before one. */
    juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> ZgetFirmwareImage() const { return firmwareImage; }

    //==============================================================================
    // Firmware operations. Each answers true when the work went to the device's proxy, and
    // otherwise false with the reason in errorText, a text for the user (the caller shows it; no
    // box opens here). The base does none of them: false with message 327.

    /** Asks a device reached across networks for its identity again. */
    virtual bool ZreconnectWanDevice(juce::String& errorText);
    /** Upgrades the firmware over the network from the file: firmwareType as the device's model
        names it (1 image, 2 and 3 zip, 4 Tolven), part the piece of the device it is for. */
    virtual bool ZupgradeFirmware(int firmwareType, int part, const juce::File& file, juce::String& errorText);
    /** Recovers the firmware over the network from a recovery file of the kind. */
    virtual bool ZrecoverFirmware(int kind, const juce::File& file, juce::String& errorText);
    /** Upgrades or recovers the firmware over a USB serial port (mode 0 or 1). */
    virtual bool ZupgradeFirmwareOverUSB(int mode, const juce::String& portName, const juce::File& file,
                                         juce::String& errorText);

    /** Marks an upload as asked for: the state byte of the device and of its proxy become 3 (the
        proxy announces a change to its listeners). Nothing without a proxy. */
    void ZsetUploadState();

    //==============================================================================
    /** Listener lists: add once (null ignored), removal takes the listener out. */
    void ZaddStatusListener(ZPhysicalDeviceStatusListener* listener);
    void ZremoveStatusListener(ZPhysicalDeviceStatusListener* listener);
    void ZaddDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener);
    void ZregisterDanteListener(ZPhysicalDanteDeviceStatusListener* listener);
    /** Takes the listener out of both Dante lists. */
    void ZremoveDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener);

    juce::Array<ZPhysicalDeviceStatusListener*> ZgetStatusListeners() const { return statusListeners; }
    /** List 1 (ZaddDanteStatusListener) or 2 (ZregisterDanteListener). */
    juce::Array<ZPhysicalDanteDeviceStatusListener*> ZgetDanteListeners(int list) const;

    //==============================================================================
    /** Where the Dante getters and commands go: the attached Dante proxy, or for a device known
        only through Dante its own proxy; null when neither is a Dante proxy. */
    ZDanteDeviceProxy* ZgetDanteDeviceProxy() const;

    // Dante data of the device, read from ZgetDanteDeviceProxy(); the neutral answer without one.
    // Text getters hand out copies taken under the proxy's or the identity's lock; the address
    // getters point into the identity record, which lives as long as the proxy. The second names
    // are the ones some pages use; each is the same value.
    virtual juce::String ZgetDanteDeviceName() const;
    virtual juce::String ZgetDanteVendorName() const;
    virtual juce::String ZgetDanteProductType() const;
    virtual juce::String ZgetDanteProductVersion() const;
    virtual juce::String ZgetDanteModelName() const;
    virtual juce::String ZgetDanteSoftwareVersion() const;
    virtual juce::String ZgetDanteFirmwareVersion() const;
    virtual juce::int64 ZgetDanteSamplingRate() const;
    virtual juce::Array<juce::int64> ZgetDanteAvailableSamplingRates() const;
    virtual juce::int64 ZgetDanteEncoding() const;
    virtual juce::Array<juce::int64> ZgetDanteAvailableEncodings() const;
    /** Unicast latency, frames per packet and minimum latency. */
    virtual juce::int64 ZgetDantePerformanceValue1() const;
    virtual juce::int64 ZgetDantePerformanceValue2() const;
    virtual juce::int64 ZgetDantePerformanceValue3() const;
    juce::int64 ZgetDanteUnicastLatency() const { return ZgetDantePerformanceValue1(); }
    juce::int64 ZgetDanteUnicastFpp() const { return ZgetDantePerformanceValue2(); }
    juce::int64 ZgetDanteUnicastLatencyMin() const { return ZgetDantePerformanceValue3(); }
    virtual std::uint32_t ZgetDanteCapabilityMask() const;
    virtual int ZgetDanteDeviceClockState(int interfaceNumber) const;
    virtual juce::String ZgetDanteDeviceClockStateName(int interfaceNumber) const;
    virtual int ZgetDanteClockStateCode() const;
    virtual juce::String ZgetDanteClockStateText() const;
    int ZgetDanteClockState() const { return ZgetDanteClockStateCode(); }
    juce::String ZgetDanteClockStateName() const { return ZgetDanteClockStateText(); }
    virtual bool ZgetDanteClockPreferredMaster() const;
    bool ZgetDantePreferredMaster() const { return ZgetDanteClockPreferredMaster(); }
    virtual std::uint32_t ZgetDanteClockValue1() const;
    virtual std::uint32_t ZgetDanteClockValue2() const;
    virtual std::uint16_t ZgetDanteClockValue3() const;
    virtual int ZgetDanteInterfaceCount() const;
    int ZgetDanteNumInterface() const { return ZgetDanteInterfaceCount(); }
    virtual bool ZgetDanteInterfaceOnline(int interfaceNumber) const;
    virtual const std::uint8_t* ZgetDanteDeviceIp(int interfaceNumber) const;
    virtual const std::uint8_t* ZgetDanteDeviceSubnetMask(int interfaceNumber) const;
    virtual const std::uint8_t* ZgetDanteDeviceGateway(int interfaceNumber) const;
    virtual const std::uint8_t* ZgetDanteDeviceDNS(int interfaceNumber) const;
    virtual bool ZgetDanteDeviceDHCP(int interfaceNumber) const;
    virtual const std::uint8_t* ZgetDanteDeviceMac(int interfaceNumber) const;
    virtual juce::int64 ZgetDanteInterfaceSpeed(int interfaceNumber) const;
    virtual int ZgetDanteIfstatTxUtilitization(int interfaceNumber) const;
    virtual int ZgetDanteIfstatRxUtilitization(int interfaceNumber) const;
    virtual int ZgetDanteIfstatTxErrorCount(int interfaceNumber) const;
    virtual int ZgetDanteIfstatRxErrorCount(int interfaceNumber) const;
    int ZgetDanteInterfaceTxUtil(int interfaceNumber) const { return ZgetDanteIfstatTxUtilitization(interfaceNumber); }
    int ZgetDanteInterfaceRxUtil(int interfaceNumber) const { return ZgetDanteIfstatRxUtilitization(interfaceNumber); }
    int ZgetDanteInterfaceTxError(int interfaceNumber) const { return ZgetDanteIfstatTxErrorCount(interfaceNumber); }
    int ZgetDanteInterfaceRxError(int interfaceNumber) const { return ZgetDanteIfstatRxErrorCount(interfaceNumber); }
    /** The channel counts, limited to the danteChannelSlots entries of the channel arrays. */
    virtual int ZgetDanteReceiveChannelCount() const;
    virtual int ZgetDanteTransmitChannelCount() const;
    int ZgetDanteNumReceiveChannels() const { return ZgetDanteReceiveChannelCount(); }
    int ZgetDanteNumTransmitChannels() const { return ZgetDanteTransmitChannelCount(); }
    /** Whole lists of danteChannelSlots entries; empty without a Dante proxy. */
    virtual juce::StringArray ZgetDanteTransmitChannelNames() const;
    virtual juce::StringArray ZgetDanteTransmitChannelLabels() const;
    virtual juce::StringArray ZgetDanteReceiveChannelNames() const;
    virtual juce::StringArray ZgetDanteReceiveConnectionNames() const;
    /** The transmit mute states, one byte per channel (1 muted); empty when unknown. */
    virtual juce::Array<std::uint8_t> ZgetDanteTransmitChannelStates() const;
    juce::Array<std::uint8_t> ZgetDanteTransmitChannelMuteStates() const { return ZgetDanteTransmitChannelStates(); }
    virtual juce::String ZgetDanteTransmitChannelName(int channel) const;
    virtual juce::String ZgetDanteTransmitChannelLabel(int channel) const;
    virtual bool ZgetDanteTransmitChannelMuteState(int channel) const;
    virtual bool ZgetDanteTransmitChannelEnable(int channel) const;
    virtual juce::int64 ZgetDanteTransmitChannelSamplingRate(int channel) const;
    virtual juce::String ZgetDanteReceiveChannelName(int channel) const;
    /** The subscription of a receive channel: "transmit channel@transmit device", or empty. */
    virtual juce::String ZgetDanteReceiveConnectionName(int channel) const;
    virtual bool ZgetDanteReceiveChannelMuteState(int channel) const;
    virtual juce::int64 ZgetDanteReceiveChannelSamplingRate(int channel) const;

    //==============================================================================
    // Dante configuration: handed to ZgetDanteDeviceProxy(); nothing without one.
    virtual void ZconfigSetDeviceName(const juce::String& name);
    virtual void ZconfigSetDeviceTransmitChannelMute(int channel, bool mute);
    virtual void ZconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label);
    virtual void ZconfigSetDeviceReceiveChannelName(int channel, const juce::String& name);
    /** Subscribes the receive channel, naming the transmitting device first (the order of the
        routing pages); the proxy takes the channel first, and both give "channel@device". */
    virtual void ZconfigConnectDeviceReceiveChannel(int channel, const juce::String& transmitDeviceName,
                                                    const juce::String& transmitChannelLabel);
    /** The same subscription with the transmit channel named first. */
    void ZconnectDanteReceiveChannel(int channel, const juce::String& transmitChannelLabel,
                                     const juce::String& transmitDeviceName)
    {
        ZconfigConnectDeviceReceiveChannel(channel, transmitDeviceName, transmitChannelLabel);
    }
    virtual void ZconfigClearDeviceReceiveChannel(int channel);
    void ZclearDanteReceiveChannel(int channel) { ZconfigClearDeviceReceiveChannel(channel); }
    /** Latency in microseconds (0 .. 2^32 - 1) and frames per packet (0 .. 65535); values
        outside are logged and nothing is sent. */
    virtual void ZconfigDeviceUnicastPerformance(juce::int64 latencyMicroseconds, juce::int64 framesPerPacket);
    virtual void ZconfigDeviceInterfaceStatic(int interfaceNumber, std::uint32_t address, std::uint32_t mask,
                                              std::uint32_t dns, std::uint32_t gateway);
    virtual void ZconfigDeviceInterfaceDynamic(int interfaceNumber);
    virtual void ZconfigDeviceEncodingFormat(juce::int64 encoding);
    virtual void ZconfigDeviceSamplingRate(juce::int64 rate);
    /** The two-value forms of the device pages: the second value is not used. */
    void ZconfigDeviceEncodingFormat(juce::int64 encoding, juce::int64) { ZconfigDeviceEncodingFormat(encoding); }
    void ZconfigDeviceSamplingRate(juce::int64 rate, juce::int64) { ZconfigDeviceSamplingRate(rate); }
    virtual void ZconfigDeviceClockingPerferredMaster(bool preferred);
    virtual void ZsendDeviceIfstatClearError();
    virtual void ZsendDeviceIdentify();
    virtual void ZsendDeviceSoftReset();
    /** Stores the byte on the Dante proxy; nothing reads it yet. */
    virtual void ZsetDanteProxyFlag(std::uint8_t value);
    /** Switches the Dante part's interface statistics polling on or off. */
    virtual void ZsetDanteIfstatPolling(bool poll);
    /** Lets the Dante layer forget the device; logged when there is no Dante proxy to name it. */
    virtual void ZcleanupAndDisconnectDevice();

    /** The three-value form of the setup page: latency, an unused value, frames per packet. */
    void ZconfigDeviceUnicastPerformance(juce::int64 latency, int, juce::int64 framesPerPacket)
    {
        ZconfigDeviceUnicastPerformance(latency, framesPerPacket);
    }

    //==============================================================================
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void actionListenerCallback(const juce::String& message) override;

protected:
    // The messages of the firmware operations: the device is not on line, the firmware file did
    // not load (or the proxy refused it), and the device cannot do what was asked.
    static constexpr int notOnlineMessage = 210;
    static constexpr int firmwareLoadMessage = 214;
    static constexpr int unsupportedOperationMessage = 327;

    /** False, logged as "ZPhysicalDevice->" + operation + ": Invalid interface Number " + n, for
        an interface number other than 0 or 1. */
    static bool zisValidInterface(const char* operation, int interfaceNumber);

    void zsetLoading(bool isLoading) noexcept { loading = isLoading; }
    void zsetNetworkConfig(ZZanvorNetworkConfig::Ptr config) { networkConfig = std::move(config); }
    void zsetFirmwareImage(juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> image)
    {
        firmwareImage = std::move(image);
    }

    /** Transfer reports ("l", "m", "n") reach the status listeners only for families whose proxies
        run serial transfers. */
    virtual bool zreportsTransfers() const noexcept { return false; }

    /** Queues a numbered command on the proxy when it is of the class (null proxy: false). */
    template <typename Proxy>
    bool zqueueCommand(int command, std::initializer_list<juce::var> arguments = {}) const
    {
        auto* familyProxy = zgetProxyAs<Proxy>();
        return familyProxy != nullptr
            && familyProxy->ZprocessRemoteCommand(Proxy::kProxyCommandQueued, command, arguments);
    }

    /** Writes the design the proxy read back from the device (its schematic with the device's
        current values, and the presets read back with it put in by applyPresets when given) as a
        schematic file. False, logged under the operation's name, when the proxy holds no design,
        the design does not read as a schematic or the file cannot be written. Message thread: the
        schematic is a container of its own that lives only inside the call and never reaches a
        project. */
    bool zexportDesign(const ZDesignBuffer* design, const juce::File& file, const char* operation,
                       const std::function<void(ZSchematicContainer&)>& applyPresets = {}) const;

    /** Every value of every preset read back from a Tolven device into the schematic's modules;
        a value whose path names no module of the schematic is passed over. */
    static void zapplyReadPresets(ZSchematicContainer& schematic, ZDSPTolvenPreset& presets);
    /** The same for a Quarvine device, whose preset values are named only by their position: value
        i of a preset belongs to parameter entry i of the netlist read with it. */
    static void zapplyReadPresets(ZSchematicContainer& schematic, ZDSPQuarvineNetlist& netlist,
                                  const ZDSPQuarvinePreset& presets);

    /** Queues a design load on a proxy of the family (null: false): command 14 with the load
        flag, else 13, with the arguments in the proxy's order. */
    static bool zqueueDesignLoad(ZDeviceProxy* familyProxy, bool loadFlag, std::initializer_list<juce::var> arguments);

    template <typename Proxy>
    Proxy* zgetProxyAs() const noexcept
    {
        return dynamic_cast<Proxy*>(proxy);
    }

private:
    /** Hears the attached Dante proxy apart from the family proxy: an action message carries only
        its text, and a Dante part's "b" or "c" must not pass for the family proxy's. */
    class DantePartListener final : public juce::ActionListener, public juce::ChangeListener
    {
    public:
        explicit DantePartListener(ZPhysicalDevice& deviceToTell) : device(deviceToTell) {}
        void actionListenerCallback(const juce::String& message) override;
        void changeListenerCallback(juce::ChangeBroadcaster*) override { device.sendChangeMessage(); }

    private:
        ZPhysicalDevice& device;
    };

    /** Stops listening to the held proxy and listens to the replacement instead. */
    template <typename Listener>
    static void moveListening(Listener& listener, ZDeviceProxy*& held, ZDeviceProxy* replacement);
    /** Maps a Dante proxy's message to the Dante status slots. */
    void handleDanteAction(juce::juce_wchar letter, int number);
    /** Calls every listener of the two Dante lists once, each while it is still registered. */
    void notifyDanteListeners(const std::function<void(ZPhysicalDanteDeviceStatusListener&)>& call);
    /** The Dante name as last told, the "previous name" of the next rename. */
    void rememberDanteName();
    template <typename Value, typename Read>
    Value fromDante(Value neutral, Read&& read) const;
    template <typename Command>
    void toDante(Command&& command) const;
    void notifyStatusListeners(const std::function<void(ZPhysicalDeviceStatusListener&)>& call);
    void notifyStatusListenersLastFirst(const std::function<void(ZPhysicalDeviceStatusListener&)>& call);
    void handleFamilyAction(juce::juce_wchar letter, int number);

    ZDeviceProxy* proxy = nullptr;
    ZDeviceProxy* danteProxy = nullptr;
    DantePartListener danteListener { *this };
    juce::String lastDanteName;
    juce::Array<ZPhysicalDeviceStatusListener*> statusListeners;
    juce::Array<ZPhysicalDanteDeviceStatusListener*> danteListeners1, danteListeners2;
    bool cachedOnline = false;
    std::uint8_t state = 0;
    bool loading = false;
    ZZanvorNetworkConfig::Ptr networkConfig;
    juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> firmwareImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZPhysicalDevice)
};
