#pragma once

#include "physical/ZDeviceID.h"
#include "platform/ZCriticalSection.h"
#include "proxies/ZProxyListener.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class ZDanteDeviceProxy;
class ZDeviceProxy;
class ZDeviceProxyManager;
class ZPhysicalDevice;
class ZPhysicalDeviceListener;
class ZQuarvineFamilyDeviceID;

/** The process-wide owner of the physical devices, keyed by their 64-bit device id: it makes a
    physical device for every proxy the family proxy managers announce, removes it before its
    proxy is deleted, and keeps the device list "Devices.xml" (the login passwords the user
    entered, as salted digests) in the application data folder.

    Threads and locks. Proxies are announced from service threads: an announcement goes into the
    work list (under the work-list lock) and is applied on the message thread, where all changes
    of the map, all listener calls and all device deletions happen. A removal is applied at once,
    before the proxy manager deletes the proxy: on the message thread directly, from another thread
    under a message-manager lock. Lookups may come from any thread and take the map lock. The two
    locks are never held together, and neither is held while a listener, a device destructor or a
    proxy manager is called; a proxy manager never holds its own lock while it tells us, so a
    service thread waiting for the message-manager lock never blocks the message thread.

    Devices are kept in the order they were added; the finds walk that order. */
class ZPhysicalDeviceManager : public ZProxyListener, private juce::AsyncUpdater
{
public:
    using DeviceMap = std::unordered_map<juce::int64, std::unique_ptr<ZPhysicalDevice>>;

    /** The two listener lists: added (ZphysicalDeviceUpdated, ZphysicalDeviceAdded) and removed. */
    enum ListenerList
    {
        addedListeners = 1,
        removedListeners = 2
    };

    /** The manager, made on first use. */
    static ZPhysicalDeviceManager* ZgetInstance();

    /** The manager when it exists, else null (never makes one): for listeners leaving it late. */
    static ZPhysicalDeviceManager* ZgetExistingInstance();

    /** Deletes every physical device and the manager (their status listeners are told; the
        ZPhysicalDeviceListeners are not, as the views that listen are gone by then). */
    static void ZdeleteInstance();

    ~ZPhysicalDeviceManager() override;

    //==============================================================================
    /** The device of that id, or null. A device whose proxy's id changed since it was added is
        found under its new id, and is kept under it from then on. */
    ZPhysicalDevice* ZgetPhysicalDevice(juce::int64 deviceId);

    /** Takes the device under its device id. A device already held under that id is replaced (and
        deleted); a null device is refused. Answers the device added. Message thread. */
    ZPhysicalDevice* ZaddPhysicalDevice(std::unique_ptr<ZPhysicalDevice> device);

    /** Deletes the device of that id; false when there is none. Message thread. */
    bool ZremovePhysicalDevice(juce::int64 deviceId);

    int ZgetNumPhysicalDevices() const;

    //==============================================================================
    /** Appends, in the order the devices were added, the id of every device whose identity has
        exactly this MODEL_NAME; true when any was appended. */
    bool ZfindPhysicalDevicesByModelName(const juce::String& modelName, juce::Array<juce::int64>& ids) const;
    bool ZfindPhysicalDeviceByName(const juce::String& modelName, juce::Array<juce::int64>& ids) const
    {
        return ZfindPhysicalDevicesByModelName(modelName, ids);
    }

    /** The first device whose family proxy's MAC text ("00-1A-2B-3C-4D-5E") is exactly the text. */
    ZPhysicalDevice* ZfindPhysicalDeviceByMac(const juce::String& macText) const;

    /** Appends, in the order of addition, the id of every device known only through Dante whose
        Dante record has exactly these receive (DANTE_NUM_IN) and transmit (DANTE_NUM_OUT) counts
        (both 0 without a record); true when any was appended. */
    bool ZfindDanteDevicesByChannelCounts(int receiveCount, int transmitCount, juce::Array<juce::int64>& ids) const;

    /** The first device that reports exactly this text ("00-1D-C1-0A-0B-0C") as the MAC of one
        of its Dante interfaces: those of its Dante proxy (its own for a device known only through
        Dante), or the two Dante MACs a Tolven device reports itself. */
    ZPhysicalDevice* ZfindPhysicalDeviceByDanteMac(const juce::String& macText) const;

    /** False when a device already carries exactly this NAME. */
    bool ZisDeviceNameFree(const juce::String& name) const;

    /** Calls the function for every device in the order of addition, under the map lock: it must
        not add or remove devices. */
    void ZforEachPhysicalDevice(const std::function<void(ZPhysicalDevice&)>& function) const;

    /** The map lock and the map, for callers that walk the map themselves while holding the lock. */
    ZCriticalSection& ZgetLock() const noexcept { return mapLock; }
    const DeviceMap& ZgetDeviceMap() const noexcept { return devices; }

    //==============================================================================
    /** Removes the proxy of an off-line device from the family manager that holds it (every
        family is asked), which removes the physical device, and writes the device list so the
        device does not come back at the next start. False (and logged at level 2) when no manager
        holds the id or the device is on line. Message thread. */
    bool ZremoveOfflineProxy(juce::int64 deviceId);

    /** Listens to every family proxy manager, reads the device list and makes the devices of the
        proxies the managers already hold. Message thread. */
    void ZstartDeviceTracking();

    /** Forgets pending announcements, leaves the proxy managers and writes the device list.
        Message thread. */
    void ZstopDeviceTracking();

    bool ZisTracking() const noexcept { return tracking; }

    /** Adds a source of proxy managers beyond the families' own (the Dante layer registers its
        manager). The function may answer null once its manager has gone. */
    void ZaddProxyManagerSource(std::function<ZDeviceProxyManager*()> source);

    //==============================================================================
    /** A listener is added once; null is ignored. Message thread. */
    void ZaddPhysicalDeviceListener(ListenerList list, ZPhysicalDeviceListener* listener);
    void ZremovePhysicalDeviceListener(ListenerList list, ZPhysicalDeviceListener* listener);

    //==============================================================================
    /** The device list file in the application data folder. */
    static juce::File ZgetDeviceListFile();

    /** Reads the device list into the remembered identities (replacing them), and hands each
        remembered Dante device to the Dante proxy manager, which brings it in off line; a missing
        or unreadable file leaves none and is logged at level 2. */
    void ZloadDeviceListXML();

    /** Writes the device list: the identity of every Quarvine-family device and every Dante
        identity (own or attached), and the remembered identities of devices not present now.
        False (logged) when the file could not be written. */
    bool ZsaveDeviceListXML();

    /** A login password was entered for the identity's device: keep it for the next start. */
    void ZrememberLoginPassword(const ZQuarvineFamilyDeviceID& identity);

    /** The remembered identity of an id (read from the list, or kept from a device that went), or
        null. */
    ZDeviceID::Ptr ZgetRememberedIdentity(juce::int64 deviceId) const;
    int ZgetNumRememberedIdentities() const;

    //==============================================================================
    /** A proxy manager made or replaced a proxy; any thread. */
    void ZproxyAddedHandler(ZDeviceProxy* proxy) override;
    /** A proxy is about to be deleted; any thread, returns once its device is gone. */
    void ZproxyRemovedHandler(ZDeviceProxy* proxy) override;
    /** A proxy's identity was replaced: as an addition for a device that exists. */
    void ZproxyUpdatedHandler(ZDeviceProxy* proxy) override;

    /** The physical-device class made for a proxy (its factory id), or 0 for a proxy that gets no
        physical device. */
    static int ZgetPhysicalDeviceClassFor(const ZDeviceProxy& proxy);

    /** Applies the pending announcements now (the message thread does it by itself). */
    void ZapplyPendingAnnouncements();

private:
    ZPhysicalDeviceManager() = default;

    void handleAsyncUpdate() override;
    void queueAnnouncement(ZDeviceProxy* proxy, bool onlyExisting);
    void forgetPending(const ZDeviceProxy* proxy);
    void applyAdded(ZDeviceProxy* proxy, bool onlyExisting);
    void applyRemoved(ZDeviceProxy* proxy);
    ZPhysicalDevice* insertDevice(std::unique_ptr<ZPhysicalDevice> device);
    std::unique_ptr<ZPhysicalDevice> takeDevice(ZPhysicalDevice* device);
    ZPhysicalDevice* findByProxy(const ZDeviceProxy* proxy) const;
    ZPhysicalDevice* findByDanteProxy(const ZDeviceProxy* danteProxy) const;
    /** A Dante proxy announced: attached to the maker's device it belongs to, else its own device. */
    void applyDanteAdded(ZDanteDeviceProxy& proxy);
    /** A maker's device arrived or changed proxy: it takes the Dante-only device that is its
        Dante part. */
    void absorbMatchingDanteDevice(ZPhysicalDevice& device);
    /** Makes, inserts and announces the physical device of the proxy. */
    ZPhysicalDevice* createAndAnnounce(ZDeviceProxy& proxy, int physicalClass);
    void removeAndDelete(ZPhysicalDevice* device, bool tellListeners);
    void tell(ListenerList list, void (ZPhysicalDeviceListener::*slot)(ZPhysicalDevice*), ZPhysicalDevice* device);
    void rememberIdentityOf(const ZPhysicalDevice& device);
    void giveRememberedPassword(ZDeviceProxy& proxy) const;
    std::vector<ZDeviceProxyManager*> proxyManagers() const;

    // Guarded by workLock: announcements not yet applied on the message thread.
    mutable ZCriticalSection workLock;
    struct Pending
    {
        ZDeviceProxy* proxy;
        bool onlyExisting;
    };
    std::vector<Pending> workList;

    // Guarded by mapLock.
    mutable ZCriticalSection mapLock;
    DeviceMap devices;
    std::vector<ZPhysicalDevice*> order;
    std::map<juce::int64, ZDeviceID::Ptr> remembered;

    // Message thread.
    juce::Array<ZPhysicalDeviceListener*> deviceAddedListeners, deviceRemovedListeners;
    std::vector<std::function<ZDeviceProxyManager*()>> extraManagerSources;
    bool tracking = false;

    JUCE_DECLARE_NON_COPYABLE (ZPhysicalDeviceManager)
};
