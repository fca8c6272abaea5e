#pragma once

#include "dante/ZDanteDeviceProxy.h"
#include "dante/ZDanteListeners.h"
#include "dspdata/ZUnique64BitID.h"
#include "proxies/ZDeviceProxyManager.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

/** Keeps one ZDanteDeviceProxy per Dante device the Dante layer has reported, and turns the
    engine's network events into updates of those proxies. It is the engine's only network
    listener.

    A proxy is made the first time a device is heard of, with a temporary id (2^48 and up) until an
    interface report brings the device's own, MAC-derived id. It is announced to the added-listeners
    once, as soon as both its channel counts and its manufacturer data have arrived.

    Names and ids: the MAC-derived id tells devices apart; the name only says where a device is
    now. A rename made in the program moves the proxy to the new name first (ZrenameDanteDevice).
    An interface report whose id a proxy of another name holds gives that proxy the reported name
    (a placeholder made meanwhile under the name gives way); a report of a new id under a name whose
    proxy has an id of its own is another unit: that proxy stays, off line, under its id, and the
    unit gets its own proxy, which then hears the engine's record of the unit again.

    Ownership: the manager owns every proxy in one list; the id table (real ids only) and the name
    table merely index it. A proxy is deleted once: when it is removed, or with the manager.

    Threads and locks: the network events come on the Dante processing thread (the off-line event
    of a renamed or removed device on the command's thread); queries, removal and listener
    registration come from the message thread. The manager's lock guards the list and both tables.
    Proxy updates and the added-listeners run without it and without the message-manager lock; a
    listener that wants the message thread hands the event over itself, so no announcement is ever
    dropped. While an event works on a proxy the proxy is held in use: a removal takes it out of
    the tables at once but waits for the event to finish before the removed-listeners are told and
    the proxy is deleted. Removal and deletion happen on the message thread; a removal asked for on
    another thread is handed over to it. Lock order: the manager's lock, then the in-use lock; the
    identity's and the proxy's own locks are leaves that may be taken under the manager's lock.
*/
class ZDanteDeviceProxyManager final : public ZSingleDeviceProxyManager<ZDanteDeviceProxyManager>,
                                       public ZDanteNetworkListener
{
public:
    /** Temporary device ids start here; a device id above it is not the device's own. */
    static constexpr juce::int64 firstTemporaryID = (juce::int64) 1 << 48;
    static bool ZisTemporaryID(juce::int64 deviceId) noexcept { return (deviceId >> 32) > 0xFFFF; }

    ~ZDanteDeviceProxyManager() override;

    /** Joins the engine's network listeners (once) / leaves them. Message thread. */
    void ZregisterWithDanteBase();
    void ZunregisterFromDanteBase();

    //==============================================================================
    /** The proxy of the record's name, or null (also for an empty name). */
    ZDanteDeviceProxy* zfindDeviceProxyByName(const ZDanteProcessDevice* device) const;
    ZDanteDeviceProxy* zfindDeviceProxyByName(const juce::String& deviceName) const;
    /** The proxy of a device id (own ids only), or null. */
    ZDanteDeviceProxy* ZgetDanteDeviceProxy(juce::int64 deviceId) const;
    /** Every proxy the manager owns. */
    int ZgetNumOwnedProxies() const;

    /** Enters the proxy under the id (a real id in the id table; temporary ids are not entered)
        and under the name; announce is set when the proxy has just become ready to announce. */
    void zaddDeviceProxy(juce::int64 deviceId, const juce::String& deviceName, ZDanteDeviceProxy* proxy,
                         bool& announce);
    /** Removes the proxy of the id: the removed-listeners, the device-removed hook, then deletion.
        Off the message thread it is handed over to the message thread. */
    void zremoveDeviceProxy(juce::int64 deviceId);

    /** Moves the proxy's name entry to the new name and renames its identity ("d"); false when a
        name is empty, the old one is not the proxy's or the new one is taken. */
    bool ZrenameDeviceProxy(ZDanteDeviceProxy* proxy, const juce::String& oldName, const juce::String& newName);

    /** The program renames a device: the proxy moves to the new name first (ZrenameDeviceProxy),
        so that the device, browsed again under it, finds its own proxy; then sendRename runs with
        the old name (the engine's command). While it runs, the off-line report of the old name
        makes no proxy of that name. When sendRename answers false (the device is not known to the
        engine or refused the name) the proxy gets its old name back. False when the proxy could
        not take the new name; nothing is sent then. Any thread but the Dante processing thread. */
    bool ZrenameDanteDevice(ZDanteDeviceProxy* proxy, const juce::String& newName,
                            const std::function<bool(const juce::String& oldName)>& sendRename);

    /** A device remembered in the device list: it enters as if it had reported itself, off line.
        A device that has already reported keeps what it reported. */
    void ZaddDeviceFromIdentity(juce::int64 deviceId, const ZDanteDeviceID& identity);

    //==============================================================================
    // ZDanteNetworkListener
    void ZdeviceDanteOnlineStatusChangedHandler(ZDanteProcessDevice* device, bool online) override;
    void ZdeviceDanteManufacturerInfoChangedHandler(ZDanteProcessDevice* device, const juce::String& manufacturerName,
                                                    juce::int64 manufacturerId, const juce::String& productTypeName,
                                                    juce::int64 modelId, const juce::String& productVersion) override;
    void ZdeviceDanteInterfaceAddressChangedHandler(ZDanteProcessDevice* device, juce::int64 deviceId,
                                                    int interfaceCount, int interfaceIndex,
                                                    const ZDanteProcessDevice::MacAddress& mac,
                                                    std::uint32_t address) override;
    void ZdeviceDanteInterfaceLinkHandler(ZDanteProcessDevice* device, juce::int64 deviceId, int interfaceIndex,
                                          bool linkUp, std::uint32_t linkSpeed) override;
    void ZdeviceDanteInterfaceConfigChangedHandler(ZDanteProcessDevice* device, int interfaceIndex, std::uint32_t mask,
                                                   std::uint32_t gateway, std::uint32_t dnsServer, bool dhcp) override;
    void ZdeviceDanteVersionInfoChangedHandler(ZDanteProcessDevice* device, const juce::String& modelName,
                                               const juce::String& softwareVersion, const juce::String& firmwareVersion,
                                               std::uint32_t capabilityMask) override;
    void ZdeviceDanteSamplingRateChangedHandler(ZDanteProcessDevice* device, juce::int64 rate,
                                                const ZDanteProcessDevice::ValueList& rates) override;
    void ZdeviceDanteEncodingChangedHandler(ZDanteProcessDevice* device, juce::int64 encoding,
                                            const ZDanteProcessDevice::ValueList& encodings) override;
    void ZdeviceDanteClockingChangedHandler(ZDanteProcessDevice* device, std::int32_t clockState, bool preferredLeader,
                                            std::int32_t firstValue, std::int32_t secondValue,
                                            std::int16_t thirdValue) override;
    void ZdeviceDanteClockStateChangedHandler(ZDanteProcessDevice* device, int port, std::int32_t state) override;
    void ZdeviceDanteInterfaceStatisticsChangedHandler(ZDanteProcessDevice* device, int interfaceIndex,
                                                       std::int32_t txErrors, std::int32_t txUtilisation,
                                                       std::int32_t rxErrors, std::int32_t rxUtilisation,
                                                       std::uint16_t flags) override;
    void ZdeviceDanteRoutingPerformanceChangedHandler(ZDanteProcessDevice* device, juce::int64 first,
                                                      juce::int64 second, juce::int64 third) override;
    void ZdeviceNumberOfDanteIOUpdateHandler(ZDanteProcessDevice* device, int receiveCount, int transmitCount) override;
    void ZdeviceDanteTransmitChannelNameChangedHandler(ZDanteProcessDevice* device, int channel,
                                                       const juce::String& name, const juce::String& label) override;
    void ZdeviceDanteTransmitChannelInfoChangedHandler(ZDanteProcessDevice* device, int channel,
                                                       std::int32_t samplingRate, bool enabled, bool muted) override;
    void ZdeviceDanteReceiveChannelNameChangedHandler(ZDanteProcessDevice* device, int channel,
                                                      const juce::String& name) override;
    void ZdeviceDanteReceiveChannelConnectionChangedHandler(ZDanteProcessDevice* device, int channel,
                                                            const juce::String& subscription) override;
    void ZdeviceDanteReceiveChannelInfoChangedHandler(ZDanteProcessDevice* device, int channel,
                                                      std::int32_t samplingRate, bool muted) override;

protected:
    ZDeviceProxy* zfindProxyLocked(juce::int64 deviceId) const override;
    std::unique_ptr<ZDeviceProxy> ztakeProxyLocked(juce::int64 deviceId) override;
    void zvisitProxiesLocked(const std::function<void(ZDeviceProxy&)>& visit) const override;
    void zwaitUntilUnused(ZDeviceProxy& proxy) override;

private:
    friend class ZSingleDeviceProxyManager<ZDanteDeviceProxyManager>;
    ZDanteDeviceProxyManager();

    /** A proxy an event works on, held in use until the event is done with it. */
    class InUse
    {
    public:
        InUse() = default;
        InUse(ZDanteDeviceProxyManager& manager, ZDanteDeviceProxy* proxy);
        InUse(InUse&& other) noexcept;
        InUse& operator=(InUse&& other) noexcept;
        ~InUse();
        ZDanteDeviceProxy* get() const noexcept { return proxy; }
        explicit operator bool() const noexcept { return proxy != nullptr; }
        ZDanteDeviceProxy* operator->() const noexcept { return proxy; }

    private:
        void release();
        ZDanteDeviceProxyManager* manager = nullptr;
        ZDanteDeviceProxy* proxy = nullptr;
    };

    /** Counts the events running in the manager, so that its deletion waits for them. */
    class EventScope
    {
    public:
        explicit EventScope(ZDanteDeviceProxyManager& manager);
        ~EventScope();

    private:
        ZDanteDeviceProxyManager& manager;
    };

    enum class Event
    {
        keepAlive,
        manufacturer,
        interfaceAddress,
        interfaceLink
    };

    /** What an interface report changed beyond the proxy it found: the proxy of another device
        that lost the reported name (it goes off line), a placeholder of this device that gave way
        to the device's own proxy (it is removed), and whether the proxy that took the name over
        is to hear the device's record again (the events since the device came went elsewhere). */
    struct Takeover
    {
        InUse leftOffLine;
        juce::int64 droppedPlaceholder = 0;
        bool replay = false;
    };

    /** Finds or makes the proxy of a device and settles its id; announce is set when it is to be
        announced after its update. takeover (interface reports of the engine only) lets a report
        settle a name that another proxy holds. Under the lock. */
    InUse findOrCreateLocked(Event event, const juce::String& deviceName, juce::int64 deviceId, bool& announce,
                             Takeover* takeover = nullptr);
    /** The interface report's name was another proxy's: it is the reporting proxy's now. Under the
        lock. */
    void takeNameLocked(ZDanteDeviceProxy* proxy, const juce::String& deviceName, Takeover& takeover);
    /** The engine's record of the device told again to the proxy of its name, as the engine told
        it since the device came: on line, maker, versions, formats, clocking, channels, interfaces. */
    void replayRecord(const ZDanteProcessDevice& record);
    /** Operations 3 and 4: find or make the proxy, settle its id and name, then update. */
    void interfaceReported(Event event, const ZDanteProcessDevice* record, const juce::String& deviceName,
                           juce::int64 deviceId, const std::function<void(ZDanteDeviceProxy&)>& update);
    /** The proxy of the name, held in use; null (with the operation's line when it logs) when
        there is none. */
    InUse proxyFor(const ZDanteProcessDevice* device, const char* operationToLog);
    InUse proxyForName(const juce::String& deviceName, const char* operationToLog);
    void announce(ZDanteDeviceProxy* proxy);

    void onlineStatusChanged(const juce::String& deviceName, bool online);
    void manufacturerInfoChanged(const juce::String& deviceName, const juce::String& vendorName,
                                 juce::int64 manufacturerId, const juce::String& productType, juce::int64 modelId,
                                 const juce::String& productVersion);
    void interfaceAddressChanged(const ZDanteProcessDevice* record, const juce::String& deviceName,
                                 juce::int64 deviceId, int interfaceCount, int interfaceIndex, const std::uint8_t* mac,
                                 std::uint32_t address);
    void interfaceLinkChanged(const ZDanteProcessDevice* record, const juce::String& deviceName, juce::int64 deviceId,
                              int interfaceIndex, bool linkUp, std::uint32_t linkSpeed);
    void channelCountsChanged(const juce::String& deviceName, int receiveCount, int transmitCount);

    /** Marks the proxy announced when both its channel counts and its manufacturer data are in
        and it was not announced yet; true when the caller is to announce it. */
    static bool takeAnnouncementLocked(ZDanteDeviceProxy* proxy);
    bool renameLocked(ZDanteDeviceProxy* proxy, const juce::String& oldName, const juce::String& newName);
    void removeFromIndexesLocked(const ZDanteDeviceProxy* proxy);
    void releaseTemporaryIDLocked(juce::int64 deviceId);

    // Guarded by the base's lock:
    std::vector<std::unique_ptr<ZDanteDeviceProxy>> owned;
    std::map<juce::int64, ZDanteDeviceProxy*> byId;
    std::map<juce::String, ZDanteDeviceProxy*> byName;
    std::map<juce::String, int> renamingFrom; // old names while their rename command runs
    ZUnique64BitID temporaryIDs;

    std::mutex useLock;
    std::condition_variable useReleased;
    std::map<const ZDeviceProxy*, int> inUse; // guarded by useLock
    int runningEvents = 0; // guarded by useLock

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceProxyManager)
};
