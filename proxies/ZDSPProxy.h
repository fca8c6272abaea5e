#pragma once

#include "dspdata/ZDSPParameterID.h"
#include "dspdata/ZUseCountedProxy.h"
#include "model/ZBaseObject.h"
#include "platform/ZCriticalSection.h"
#include "proxies/ZBaseProxy.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

/** The live value of one parameter on one device, shared by every control, block and driver that
    follows that parameter. The DSP proxy manager makes one per device id and parameter key and
    owns it; holders count their uses (ZincrementPendingCount / ZdecrementPendingCount), and a
    count that falls to 0 raises the manager's clean-up flag.

    The current value is a juce::var guarded by the proxy's own lock: network threads store what a
    device reports, holders copy it under the lock. Holders hear of a new value or connection state
    through the proxy's asynchronous change message, on the message thread, and must leave the
    change and action listeners before they go, so the proxy never calls a holder that is gone.

    ZupdateNetwork takes a value for the device. This form keeps the value, with its force flag,
    originator and network delay, as the write that the device's exchange sends; the exchange
    itself belongs to the proxy families that talk to devices.
*/
class ZDSPProxy : public ZBaseProxy,
                  public ZBaseObject,
                  public juce::ChangeBroadcaster,
                  public juce::ActionBroadcaster,
                  public ZUseCountedProxy
{
public:
    /** A network delay outside 100 to 2000 ms means none. */
    static constexpr int noNetworkDelay = -1;
    static constexpr int minimumNetworkDelay = 100;
    static constexpr int maximumNetworkDelay = 2000;

    /** The write that ZupdateNetwork last took. */
    struct PendingWrite
    {
        juce::var value;
        bool force = false;
        juce::ChangeListener* originator = nullptr;
        int networkDelay = noNetworkDelay;
        bool present = false;
    };

    ZDSPProxy();
    ~ZDSPProxy() override;

    //==============================================================================
    /** Takes the proxy's own copy of the identity and the device id; the manager calls it once,
        right after making the proxy. */
    void ZsetParameterID(std::unique_ptr<ZDSPParameterID> identity, juce::int64 deviceId);

    /** The proxy's identity (owned by the proxy); null before the manager set it. */
    ZDSPParameterID* ZgetParameterID() const noexcept { return identity.get(); }
    juce::int64 ZgetDeviceID64() const noexcept { return deviceId; }

    //==============================================================================
    /** The lock that guards the current value and the pending write. */
    ZCriticalSection& ZgetLock() const noexcept { return lock; }

    /** A copy of the current value, taken under the lock. */
    juce::var ZgetCurrentValue() const;

    bool ZisOnline() const noexcept { return online.load(); }
    bool ZhasValue() const noexcept { return valueReceived.load(); }

    /** On line and holding a value the device sent: the proxy can be operated. */
    bool ZisUsable() const noexcept { return ZisOnline() && ZhasValue(); }

    /** Stores the on-line flag; a change is announced with the change message. */
    void ZsetOnline(bool isOnline);

    /** A value the device reported: stored under the lock, the value-received and on-line flags
        set, and the holders told through the change message. Any thread. */
    void ZsetValueFromDevice(const juce::var& value);

    //==============================================================================
    /** The holders' use count: each holder increments it when it takes the proxy and decrements it
        when it leaves. At 0 or below the count stays 0 and the manager's clean-up flag goes up. */
    void ZincrementPendingCount() noexcept override;
    void ZdecrementPendingCount() noexcept override;
    int ZgetUseCount() const noexcept { return useCount.load(); }

    /** The delay (ms) the next write waits before it is sent; a value outside 100 to 2000 means
        none (-1). */
    void ZsetNetworkDelay(int milliseconds) noexcept;
    int ZgetNetworkDelay() const noexcept { return networkDelay.load(); }

    /** A value for the device, from `originator` (the control that set it, or null). Under the lock:
        a value equal to the current one is dropped unless `force` is set; otherwise it becomes the
        current value and the pending write (replacing one that was not sent yet), with the force
        flag, the originator and the network delay. True when the value was taken. */
    virtual bool ZupdateNetwork(const juce::var& value, bool force = false, juce::ChangeListener* originator = nullptr);

    /** A copy of the pending write, taken under the lock. */
    PendingWrite ZgetPendingWrite() const;

    //==============================================================================
    /** Value updates from the device: holders that show the value live subscribe and later
        unsubscribe, each once. The proxy counts them, so one holder leaving does not stop the
        updates another still shows; the count never falls below 0. */
    void ZsubscribeValueUpdates() noexcept;
    void ZunsubscribeValueUpdates() noexcept;
    bool ZisSubscribed() const noexcept { return subscribers.load() > 0; }
    int ZgetSubscriberCount() const noexcept { return subscribers.load(); }

    /** Asks for the parameter's value on the device: remote command 101 on a pooled processor
        thread. False (logged) when no processor can be had. */
    bool ZreadProxyDSPValueFromNetwork();

    /** The reads that reached a processor thread. */
    int ZgetReadRequestCount() const noexcept { return readRequests.load(); }

    /** Command 101 records the read; the exchange with the device belongs to the proxy families
        that talk to devices. Other commands go to the base. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

private:
    std::unique_ptr<ZDSPParameterID> identity;
    juce::int64 deviceId = 0;

    mutable ZCriticalSection lock;
    juce::var currentValue; // guarded by lock
    PendingWrite pendingWrite; // guarded by lock

    std::atomic<bool> online { false };
    std::atomic<bool> valueReceived { false };
    std::atomic<int> useCount { 0 };
    std::atomic<int> networkDelay { noNetworkDelay };
    std::atomic<int> subscribers { 0 };
    std::atomic<int> readRequests { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPProxy)
};

/** The proxy of a parameter of the maker's own DSPs (ZDSPZanvorParameterID). */
class ZDSPZanvorProxy : public ZDSPProxy
{
public:
    static constexpr int definitionId = 310001;
};

/** The proxy of a 3rd-party control parameter (ZDSP3rdPartyParameterID). */
class ZDSP3rdPartyProxy : public ZDSPProxy
{
public:
    static constexpr int definitionId = 310002;
};

/** The proxy of a generic-protocol or Lua-driver parameter (ZDSPGenericParameterID). */
class ZDSPGenericProxy : public ZDSPProxy
{
public:
    static constexpr int definitionId = 310003;
};

/** The proxy of a Kelbrandor control (ZDSPKelbrandorParameterID). */
class ZDSPKelbrandorProxy : public ZDSPProxy
{
public:
    static constexpr int definitionId = 310004;
};

/** The proxy of a parameter that lives in the program itself (ZDSPKelbrandorLocalParameterID). */
class ZDSPKelbrandorLocalProxy : public ZDSPProxy
{
public:
    static constexpr int definitionId = 310005;
};
