#pragma once

#include "dante/ZDanteProcessDevice.h"
#include "net/ZConcurrentListenerList.h"

/** What the Dante processors raise; ZDanteBase implements it and turns device events into
    ZDanteNetworkListener calls. Every call comes on the Dante processing thread; the device is the
    record the event is about (the caller holds it for the call). Slot order is the interface's. */
class ZDanteProcessorListener
{
public:
    virtual ~ZDanteProcessorListener() = default;
    virtual void ZdanteConMonInitConnectionFailedHandler(const juce::String& errorText) = 0;
    virtual void ZdanteConMonKeepAliveRegistrationStatusHandler(ZDanteProcessDevice* device, bool registered) = 0;
    /** change: 0 added, 1 modified, 2 removed. */
    virtual void ZdanteDeviceNodeChangedHandler(const juce::String& deviceName, int change) = 0;
    virtual void ZdanteSpareEvent4Handler() = 0;
    virtual void ZdanteSpareEvent5Handler() = 0;
    virtual void ZdanteDeviceKeepAliveMessageDetectedHandler(ZDanteProcessDevice* device, std::uint16_t status) = 0;
    virtual void ZdanteDeviceCapabilitiesResultHandler(ZDanteProcessDevice* device, bool ok) = 0;
    virtual void ZdanteDevicePingResultHandler(ZDanteProcessDevice* device, bool ok) = 0;
    /** kind: the request kind 1..8 of the processor tables. */
    virtual void ZdanteDeviceRequestTimeOutHandler(ZDanteProcessDevice* device, int kind) = 0;
    virtual void ZdanteRxChannelChangeHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteRxFlowChangeHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteTxChannelChangeHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteTxLabelChangeHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdantePropertyChangeHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteManufacturerInfoUpdatedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteInterfaceAddressUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex) = 0;
    virtual void ZdanteInterfaceLinkUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex, bool linkUp,
                                                   std::uint32_t linkSpeed) = 0;
    virtual void ZdanteInterfaceConfigUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex) = 0;
    virtual void ZdanteVersionInfoUpdatedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteSamplingRateUpdatedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteEncodingUpdatedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteClockingUpdatedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteClockStateUpdatedHandler(ZDanteProcessDevice* device, int port) = 0;
    virtual void ZdanteInterfaceStatisticsUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex) = 0;
    virtual void ZdanteRoutingPerformanceUpdatedHandler(ZDanteProcessDevice* device) = 0;
    virtual void ZdanteNumberOfIOUpdatedHandler(ZDanteProcessDevice* device, int receiveCount, int transmitCount) = 0;
    virtual void ZdanteTxChannelNameUpdatedHandler(ZDanteProcessDevice* device, int channel) = 0;
    virtual void ZdanteTxChannelInfoUpdatedHandler(ZDanteProcessDevice* device, int channel) = 0;
    virtual void ZdanteRxChannelNameUpdatedHandler(ZDanteProcessDevice* device, int channel) = 0;
    virtual void ZdanteRxChannelConnectionUpdatedHandler(ZDanteProcessDevice* device, int channel) = 0;
    virtual void ZdanteRxChannelInfoUpdatedHandler(ZDanteProcessDevice* device, int channel) = 0;
    virtual void ZdanteConmonManagerInterfaceUpdatedHandler(const juce::String& interfaceName) = 0;
    virtual void ZdanteConmonManagerInterfaceListUpdatedHandler(const juce::StringArray& interfaceNames) = 0;
};

/** Device events for the Dante device proxies, on the Dante processing thread, except the off-line
    event of a device that a command removes (ZremoveDanteDevice, a rename), which comes on the
    command's thread. Every slot gets the record first; texts and lists are copies the listener may
    keep. */
class ZDanteNetworkListener
{
public:
    virtual ~ZDanteNetworkListener() = default;
    virtual void ZdeviceDanteOnlineStatusChangedHandler(ZDanteProcessDevice* device, bool online) = 0;
    virtual void ZdeviceDanteManufacturerInfoChangedHandler(ZDanteProcessDevice* device,
                                                            const juce::String& manufacturerName,
                                                            juce::int64 manufacturerId,
                                                            const juce::String& productTypeName, juce::int64 modelId,
                                                            const juce::String& productVersion) = 0;
    virtual void ZdeviceDanteInterfaceAddressChangedHandler(ZDanteProcessDevice* device, juce::int64 deviceId,
                                                            int interfaceCount, int interfaceIndex,
                                                            const ZDanteProcessDevice::MacAddress& mac,
                                                            std::uint32_t address) = 0;
    virtual void ZdeviceDanteInterfaceLinkHandler(ZDanteProcessDevice* device, juce::int64 deviceId, int interfaceIndex,
                                                  bool linkUp, std::uint32_t linkSpeed) = 0;
    virtual void ZdeviceDanteInterfaceConfigChangedHandler(ZDanteProcessDevice* device, int interfaceIndex,
                                                           std::uint32_t mask, std::uint32_t gateway,
                                                           std::uint32_t dnsServer, bool dhcp) = 0;
    virtual void ZdeviceDanteVersionInfoChangedHandler(ZDanteProcessDevice* device, const juce::String& modelName,
                                                       const juce::String& softwareVersion,
                                                       const juce::String& firmwareVersion,
                                                       std::uint32_t capabilityMask) = 0;
    virtual void ZdeviceDanteSamplingRateChangedHandler(ZDanteProcessDevice* device, juce::int64 rate,
                                                        const ZDanteProcessDevice::ValueList& rates) = 0;
    virtual void ZdeviceDanteEncodingChangedHandler(ZDanteProcessDevice* device, juce::int64 encoding,
                                                    const ZDanteProcessDevice::ValueList& encodings) = 0;
    virtual void ZdeviceDanteClockingChangedHandler(ZDanteProcessDevice* device, std::int32_t clockState,
                                                    bool preferredLeader, std::int32_t firstValue,
                                                    std::int32_t secondValue, std::int16_t thirdValue) = 0;
    virtual void ZdeviceDanteClockStateChangedHandler(ZDanteProcessDevice* device, int port, std::int32_t state) = 0;
    virtual void ZdeviceDanteInterfaceStatisticsChangedHandler(ZDanteProcessDevice* device, int interfaceIndex,
                                                               std::int32_t txErrors, std::int32_t txUtilisation,
                                                               std::int32_t rxErrors, std::int32_t rxUtilisation,
                                                               std::uint16_t flags) = 0;
    virtual void ZdeviceDanteRoutingPerformanceChangedHandler(ZDanteProcessDevice* device, juce::int64 first,
                                                              juce::int64 second, juce::int64 third) = 0;
    virtual void ZdeviceNumberOfDanteIOUpdateHandler(ZDanteProcessDevice* device, int receiveCount,
                                                     int transmitCount) = 0;
    virtual void ZdeviceDanteTransmitChannelNameChangedHandler(ZDanteProcessDevice* device, int channel,
                                                               const juce::String& name, const juce::String& label) = 0;
    virtual void ZdeviceDanteTransmitChannelInfoChangedHandler(ZDanteProcessDevice* device, int channel,
                                                               std::int32_t samplingRate, bool enabled, bool muted) = 0;
    virtual void ZdeviceDanteReceiveChannelNameChangedHandler(ZDanteProcessDevice* device, int channel,
                                                              const juce::String& name) = 0;
    virtual void ZdeviceDanteReceiveChannelConnectionChangedHandler(ZDanteProcessDevice* device, int channel,
                                                                    const juce::String& subscription) = 0;
    virtual void ZdeviceDanteReceiveChannelInfoChangedHandler(ZDanteProcessDevice* device, int channel,
                                                              std::int32_t samplingRate, bool muted) = 0;
};

/** ConMon manager events for the Dante connection view, on the Dante processing thread. */
class ZDanteCMMNetworkListener
{
public:
    virtual ~ZDanteCMMNetworkListener() = default;
    virtual void ZdanteConmonManagerInterfaceChangedHandler(const juce::String& interfaceName) = 0;
    virtual void ZdanteConmonManagerInterfaceListChangedHandler(const juce::StringArray& interfaceNames) = 0;
};

/** Fatal (code 1) and other Dante system errors, for the console. */
class ZDanteSystemErrorListener
{
public:
    virtual ~ZDanteSystemErrorListener() = default;
    virtual void ZdanteSystemErrorHandler(std::int32_t code, const juce::String& text) = 0;
};

/** The Dante engine's listener lists, which any thread may change while another walks them:
    adding ignores null and a listener already there, removing takes the first equal entry. A walk
    calls the listeners from the last added to the first, each only while it is still listed, so a
    listener may remove itself (or another) while called; one added during a walk is not called in
    it, one removed during a walk is not called after its removal.

    Removal and lifetime: once ZremoveListener returns, no call of the listener runs on another
    thread and none begins, so its owner may destroy it at once (the Dante thread calls listeners
    that the message thread removes and deletes). The removal waits for a call of that listener in
    progress on another thread; a call on the removing thread itself (a listener removing itself or
    another from its call) is the caller's own and is not waited for. The calls are those of
    ZConcurrentListenerList::ZcallLastToFirstMayWait, which marks each listener while calling it and
    holds no lock meanwhile.

    Lock order: the list's lock is the innermost lock. It is held only for the list's own
    bookkeeping, never while a listener is called and never while another lock is taken, so a
    listener may be added or removed under any lock of the caller, and a call may add or remove.
    Because a removal waits for a running call of its listener, that call must never wait for the
    thread removing it: a listener's call takes no lock its remover may hold while removing, and
    never waits for the message thread (it hands its work over with callAsync). */
template <typename Listener>
class ZDanteListenerList
{
public:
    void ZaddListener(Listener* listener) { listeners.Zadd(listener); }
    void ZremoveListener(Listener* listener) { listeners.Zremove(listener); }
    bool ZcontainsListener(Listener* listener) const { return listeners.Zcontains(listener); }
    int ZgetNumListeners() const { return listeners.Zsize(); }

    template <typename Call>
    void ZcallListeners(Call&& call) const
    {
        listeners.ZcallLastToFirstMayWait(call);
    }

private:
    // Walking changes only the list's marks of the calls in progress.
    mutable ZConcurrentListenerList<Listener> listeners;
};
