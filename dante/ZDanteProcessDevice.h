#pragma once

#include "dante/layer/ZDanteLayerTypes.h"
#include "platform/ZCriticalSection.h"

#include <array>
#include <cstdint>
#include <vector>

class ZDanteProcessDeviceList;

/** What the Dante layer knows of one Dante device: identity, interfaces, statistics, clocking,
    channel counts and up to 128 transmit and 128 receive channels, plus the layer's own per-device
    state (routing handle, ping, reopen and keep-alive bookkeeping).

    Threads: the Dante processing thread writes the record; proxies, physical devices and
    configuration commands read it on their own threads. Every field is guarded by the record's own
    lock and every getter returns a copy taken under it, so a reader never sees a text being
    replaced. Records are reference-counted: whoever holds a Ptr keeps the record alive even after
    the list has dropped it. Nothing else is locked while the record's lock is held.

    Setters compare, store when the value differs, and return true when they stored, so that the
    writer raises its event only on a change. A bad channel (0..127) or interface (0..1) index logs
    the setter's line with the index and changes nothing.
*/
class ZDanteProcessDevice : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDanteProcessDevice>;

    static constexpr int numInterfaces = 2;
    static constexpr int numChannels = 128;
    static constexpr int numClockPorts = 2;
    static constexpr int numRoutingValues = 3;
    /** The clock state a record starts with: the layer's code for "no state" (ZDanteClockState). */
    static constexpr std::int32_t initialClockState = 6;
    static constexpr std::int32_t initialReopenTries = 5;

    using MacAddress = std::array<std::uint8_t, 6>;
    /** Sampling rates or encodings; compared as wholes. */
    using ValueList = std::vector<juce::int64>;

    ZDanteProcessDevice();
    ~ZDanteProcessDevice() override;

    //==============================================================================================
    /** The Dante device name; also the record's key in the list. */
    juce::String ZgetName() const;
    /** The id in the list: an allocated id of 2^48 or more until the device's own id is known;
        -1 before the list has set it. */
    juce::int64 ZgetDeviceID() const;

    //==============================================================================================
    // The layer's per-device state.

    /** Set when routing is opened, null once closed. The record never closes it. */
    ZDanteRoutingDevice* ZgetRoutingHandle() const;
    void ZsetRoutingHandle(ZDanteRoutingDevice* handle);

    /** Set once the list has let the record go; whoever still holds it then only reads it, and
        nothing queues work for it or reports it on line again. */
    bool ZisRemoved() const;

    bool ZisOnline() const;
    void ZsetOnline(bool online);
    bool ZisKeepAliveRegistered() const;
    void ZsetKeepAliveRegistered(bool registered);
    bool ZisManufacturerInfoReceived() const;
    void ZsetManufacturerInfoReceived(bool received);
    /** Monotonic milliseconds (ZmonotonicMilliseconds) after which an unanswered manufacturer
        query may be sent again; 0 when no query is awaited. */
    juce::int64 ZgetManufacturerQueryDeadline() const;
    void ZsetManufacturerQueryDeadline(juce::int64 millisecondsSince1970);
    bool ZisOpened() const;
    void ZsetOpened(bool opened);
    bool ZisCapabilitiesOk() const;
    void ZsetCapabilitiesOk(bool ok);
    std::int32_t ZgetOpenStallCounter() const;
    void ZsetOpenStallCounter(std::int32_t count);
    std::int32_t ZgetReopenTriesLeft() const;
    void ZsetReopenTriesLeft(std::int32_t tries);
    bool ZisPingActive() const;
    void ZsetPingActive(bool active);
    /** 10 at the start of a ping cycle, -1 when idle. */
    std::int32_t ZgetPingRetriesLeft() const;
    void ZsetPingRetriesLeft(std::int32_t retries);

    /** The outstanding background update of the device (0 = none). The clear takes the id it
        expects, so that a late result of an older request does not clear a newer one. */
    bool ZhasPendingBackgroundRequest() const;
    void ZsetPendingBackgroundRequest(ZDanteRequestID id);
    void ZclearPendingBackgroundRequest(ZDanteRequestID id);
    ZDanteRequestID ZgetPendingBackgroundRequest() const;

    /** The channel handles of the last full channel refresh; owned by the layer. */
    std::vector<ZDanteTxChannel*> ZgetTransmitChannelHandles() const;
    std::vector<ZDanteRxChannel*> ZgetReceiveChannelHandles() const;
    void ZsetChannelHandles(std::vector<ZDanteTxChannel*> transmit, std::vector<ZDanteRxChannel*> receive);

    //==============================================================================================
    // Whole values: compare, store, tell.

    bool ZsetManufacturerID(juce::int64 id);
    juce::int64 ZgetManufacturerID() const;
    bool ZsetModelID(juce::int64 id);
    juce::int64 ZgetModelID() const;
    bool ZsetManufacturerName(const juce::String& text);
    juce::String ZgetManufacturerName() const;
    bool ZsetProductTypeName(const juce::String& text);
    juce::String ZgetProductTypeName() const;
    /** Major, minor and build joined by dots. */
    bool ZsetProductVersion(const juce::String& text);
    juce::String ZgetProductVersion() const;
    bool ZsetModelName(const juce::String& text);
    juce::String ZgetModelName() const;
    bool ZsetSoftwareVersion(const juce::String& text);
    juce::String ZgetSoftwareVersion() const;
    bool ZsetFirmwareVersion(const juce::String& text);
    juce::String ZgetFirmwareVersion() const;

    bool ZsetSamplingRate(juce::int64 rate);
    juce::int64 ZgetSamplingRate() const;
    bool ZsetAvailableSamplingRates(const ValueList& rates);
    ValueList ZgetAvailableSamplingRates() const;
    bool ZsetEncoding(juce::int64 encoding);
    juce::int64 ZgetEncoding() const;
    bool ZsetAvailableEncodings(const ValueList& encodings);
    ValueList ZgetAvailableEncodings() const;

    /** The three routing values of the device (index 0..2); a bad index changes nothing. */
    bool ZsetRoutingValue(int index, juce::int64 value);
    juce::int64 ZgetRoutingValue(int index) const;

    /** The five values of the clocking status: clock state, preferred leader and the three
        further values whose meaning the layer's clocking body documents. */
    bool ZsetClockState(std::int32_t state);
    std::int32_t ZgetClockState() const;
    bool ZsetPreferredLeader(bool preferred);
    bool ZisPreferredLeader() const;
    bool ZsetClockingFirstValue(std::int32_t value);
    std::int32_t ZgetClockingFirstValue() const;
    bool ZsetClockingSecondValue(std::int32_t value);
    std::int32_t ZgetClockingSecondValue() const;
    bool ZsetClockingThirdValue(std::int16_t value);
    std::int16_t ZgetClockingThirdValue() const;

    bool ZsetCapabilityMask(std::int32_t mask);
    std::int32_t ZgetCapabilityMask() const;
    bool ZsetInterfaceCount(std::int32_t count);
    std::int32_t ZgetInterfaceCount() const;

    /** Channel counts as the layer reports them; the slots stay 128 whatever they say. */
    void ZsetChannelCounts(std::uint16_t transmit, std::uint16_t receive);
    std::uint16_t ZgetTransmitChannelCount() const;
    std::uint16_t ZgetReceiveChannelCount() const;

    //==============================================================================================
    // Per channel (index 0..127).

    bool ZupdateTransmitChannelName(int index, const juce::String& name, const juce::String& label);
    bool ZupdateTransmitChannelInfo(int index, std::int32_t rate, bool enabled, bool muted);
    bool ZupdateReceiveChannelName(int index, const juce::String& name);
    /** The subscription: transmit channel name, at-sign, transmit device name. */
    bool ZupdateReceiveChannelConnectionName(int index, const juce::String& subscription);
    bool ZudpateReceiveChannelInfo(int index, std::int32_t rate, bool muted);

    juce::String ZgetTransmitChannelName(int index) const;
    juce::String ZgetTransmitChannelLabel(int index) const;
    std::int32_t ZgetTransmitChannelSamplingRate(int index) const;
    bool ZisTransmitChannelEnabled(int index) const;
    bool ZisTransmitChannelMuted(int index) const;
    juce::String ZgetReceiveChannelName(int index) const;
    juce::String ZgetReceiveChannelSubscription(int index) const;
    std::int32_t ZgetReceiveChannelSamplingRate(int index) const;
    bool ZisReceiveChannelMuted(int index) const;

    //==============================================================================================
    // Per interface (0..1); addresses as ConMon reports them (first octet most significant).

    bool ZsetDanteDeviceInterfaceDHCP(int interfaceIndex, bool dhcp);
    bool ZsetDanteDeviceInterfaceDNS(int interfaceIndex, std::uint32_t address);
    bool ZsetDanteDeviceInterfaceGateway(int interfaceIndex, std::uint32_t address);
    bool ZsetDanteDeviceInterfaceSubnet(int interfaceIndex, std::uint32_t mask);
    bool ZsetDanteDeviceInterfaceIP(int interfaceIndex, std::uint32_t address);
    bool ZsetDanteDeviceInterfaceMac(int interfaceIndex, const MacAddress& mac);
    bool ZsetDanteDevieIfFlags(int interfaceIndex, std::uint16_t flags);
    bool ZsetDanteDevieIfRxError(int interfaceIndex, std::int32_t count);
    bool ZsetDanteDevieIfTxError(int interfaceIndex, std::int32_t count);
    bool ZsetDanteDevieIfRxUtil(int interfaceIndex, std::int32_t value);
    bool ZsetDanteDevieIfTxUtil(int interfaceIndex, std::int32_t value);
    /** The state of clock port 0 or 1 (the layer's port-state codes). */
    bool ZsetDanteDeviceClockState(int port, std::int32_t state);

    bool ZgetInterfaceDHCP(int interfaceIndex) const;
    std::uint32_t ZgetInterfaceDNS(int interfaceIndex) const;
    std::uint32_t ZgetInterfaceGateway(int interfaceIndex) const;
    std::uint32_t ZgetInterfaceSubnet(int interfaceIndex) const;
    std::uint32_t ZgetInterfaceIP(int interfaceIndex) const;
    MacAddress ZgetInterfaceMac(int interfaceIndex) const;
    std::uint16_t ZgetInterfaceFlags(int interfaceIndex) const;
    std::int32_t ZgetInterfaceRxErrors(int interfaceIndex) const;
    std::int32_t ZgetInterfaceTxErrors(int interfaceIndex) const;
    std::int32_t ZgetInterfaceRxUtilisation(int interfaceIndex) const;
    std::int32_t ZgetInterfaceTxUtilisation(int interfaceIndex) const;
    std::int32_t ZgetPortState(int port) const;

private:
    friend class ZDanteProcessDeviceList;

    struct Channel;
    struct Interface;

    // Only the list names a record and moves it between ids: the keys must match its tables.
    void zsetName(const juce::String& text);
    void zsetDeviceID(juce::int64 id);
    void zmarkRemoved();

    template <typename Value>
    bool storeIfChanged(Value& field, const Value& value);
    template <typename Value>
    Value readLocked(const Value& field) const;
    bool checkChannel(int index, const char* setterLine) const;
    bool checkInterface(int index, const char* setterLine) const;

    mutable ZCriticalSection lock;

    juce::String name;
    juce::int64 deviceId = -1;
    ZDanteRoutingDevice* routingHandle = nullptr;
    bool removed = false;
    bool online = false;
    bool keepAliveRegistered = false;
    bool manufacturerInfoReceived = false;
    juce::int64 manufacturerQueryDeadline = 0;
    bool opened = false;
    bool capabilitiesOk = false;
    std::int32_t openStallCounter = 0;
    std::int32_t reopenTriesLeft = initialReopenTries;
    bool pingActive = false;
    std::int32_t pingRetriesLeft = -1;
    ZDanteRequestID pendingRequestId = 0;
    juce::int64 manufacturerId = 0;
    juce::int64 modelId = 0;
    juce::String manufacturerName, productTypeName, productVersion;
    juce::String modelName, softwareVersion, firmwareVersion;
    juce::int64 samplingRate = 0;
    ValueList availableSamplingRates;
    juce::int64 encoding = 0;
    ValueList availableEncodings;
    std::array<juce::int64, numRoutingValues> routingValues {};
    std::array<std::int32_t, numClockPorts> portState {};
    std::int32_t clockState = initialClockState;
    bool preferredLeader = false;
    std::int32_t clockingFirst = 0;
    std::int32_t clockingSecond = 0;
    std::int16_t clockingThird = 0;
    std::int32_t capabilityMask = 0;
    std::int32_t interfaceCount = 0;
    std::uint16_t txChannelCount = 0;
    std::uint16_t rxChannelCount = 0;
    std::vector<ZDanteTxChannel*> txChannels;
    std::vector<ZDanteRxChannel*> rxChannels;
    std::unique_ptr<std::array<Interface, numInterfaces>> interfaces;
    // 256 channel slots of texts: on the heap, so that a record is cheap to move around as a Ptr.
    std::unique_ptr<std::array<Channel, numChannels>> txSlots;
    std::unique_ptr<std::array<Channel, numChannels>> rxSlots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteProcessDevice)
};
