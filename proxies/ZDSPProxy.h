#pragma once

#include "controlblocks/ZCTLLiveParameter.h"
#include "dspdata/ZDSPParameterID.h"
#include "model/ZBaseObject.h"
#include "platform/ZCriticalSection.h"
#include "proxies/ZBaseProxy.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

class ZDSPZanvorParameterID;

/** The live value of one parameter on one device, shared by every control, block and driver that
    follows that parameter. The DSP proxy manager makes one per device id and parameter key and
    owns it; holders count their uses (ZincrementPendingCount / ZdecrementPendingCount), and a
    count that falls to 0 raises the manager's clean-up flag.

    The current value is a juce::var guarded by the proxy's own lock: network threads store what a
    device reports, holders copy it under the lock. Holders hear of a new value or connection state
    through the proxy's asynchronous change message, on the message thread, and must leave the
    change and action listeners before they go, so the proxy never calls a holder that is gone.

    Writes to the device (ZupdateNetwork) run as remote command 100 on one pooled processor at a
    time: it waits the network delay, sends the newest value and goes round again while newer
    values came in during the send, so a burst of values reaches the device as its first and its
    last. While a write is pending or being sent, a value the device reports does not replace the
    user's. The family exchange itself is zsendValueToDevice / zreadValueFromDevice of the
    subclasses.

    Lock order: the DSP proxy manager's lock before the proxy's lock. Nothing under the proxy's lock
    waits for another thread.
*/
class ZDSPProxy : public ZBaseProxy,
                  public ZBaseObject,
                  public juce::ChangeBroadcaster,
                  public juce::ActionBroadcaster,
                  public ZCTLLiveParameter
{
public:
    /** A network delay outside 100 to 2000 ms means none. */
    static constexpr int noNetworkDelay = -1;
    static constexpr int minimumNetworkDelay = 100;
    static constexpr int maximumNetworkDelay = 2000;

    /** Where the proxy's value stands between the user, the device and the holders. */
    enum class WriteState
    {
        idle,
        /** A local value waits for its one change message to be delivered. */
        localAnnouncing,
        /** A write waits for its processor or its network delay. */
        writePending,
        /** The family exchange is sending a value. */
        writeSending
    };

    /** The write that ZupdateNetwork last took; kept after it was sent. */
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
    juce::var ZgetCurrentValue() const override;

    bool ZisOnline() const noexcept override { return online.load(); }
    bool ZhasValue() const noexcept override { return valueReceived.load(); }

    /** On line and holding a value the device sent: the proxy can be operated. */
    bool ZisUsable() const noexcept { return ZisOnline() && ZhasValue(); }

    /** Stores the on-line flag; a change is announced with the change message. */
    void ZsetOnline(bool isOnline);

    /** A value the device reported: the value-received and on-line flags are set and the holders
        told through the change message. The value is stored unless a write is pending or being
        sent, whose value stays the current one. Any thread. */
    void ZsetValueFromDevice(const juce::var& value);

    /** The device is gone: off line, and the holders told. */
    void ZdeviceRemoved();

    //==============================================================================
    /** The holders' use count: each holder increments it when it takes the proxy and decrements it
        when it leaves. At 0 or below the count stays 0 and the manager's clean-up flag goes up. */
    void ZincrementPendingCount() noexcept override;
    void ZdecrementPendingCount() noexcept override;
    int ZgetUseCount() const noexcept { return useCount.load(); }

    /** The delay (ms) each send waits first; a value outside 100 to 2000 means none (-1). */
    void ZsetNetworkDelay(int milliseconds) noexcept;
    int ZgetNetworkDelay() const noexcept { return networkDelay.load(); }

    /** A value for the device, from `originator` (the control that set it, or null). Under the lock:
        a value equal to the current one is dropped (false) unless `force` is set; otherwise it
        becomes the current value and the value to send, replacing one not sent yet. When no write
        was running, command 100 starts on a pooled processor; false, with the line
        "ZDSPProxy->ZupdateNetwork: Cannot get processor.", when none can be had. */
    virtual bool ZupdateNetwork(const juce::var& value, bool force = false, juce::ChangeListener* originator = nullptr);

    /** The control IO blocks' value-set: ZupdateNetwork without force or originator. */
    bool ZsetLiveValue(const juce::var& value) override { return ZupdateNetwork(value); }

    /** A value that lives in the program only (no device): a value equal to the current one does
        nothing; idle, it is stored and announced with one change message, and further values are
        only stored until that message is delivered; while a write is pending or being sent it is
        left alone. True. */
    virtual bool ZsetLocalValue(const juce::var& value);

    /** Asks for one asynchronous change message to the holders; calls before it is delivered ask
        for the same one. */
    void ZtriggerValueUpdate();

    /** A copy of the write ZupdateNetwork last took, taken under the lock. */
    PendingWrite ZgetPendingWrite() const;

    WriteState ZgetWriteState() const;

    /** True while a write is pending or being sent: the clean-up keeps such a proxy. */
    bool ZisWriteActive() const;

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

    /** Command 100 sends the pending value, command 101 reads the value; others go to the base. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

    /** True when the class's exchanges decide its on-line flag (generic and 3rd-party devices
        send no heartbeat of their own). */
    virtual bool ZisOnlineByExchange() const noexcept { return false; }

    /** The bytes the device would be sent to take `value` / to answer the parameter's value, as
        hex text, so a user can program another controller with them. "" where the family has no
        such bytes (the base's answer). */
    virtual void ZobtainDSPWriteCommandString(const juce::var& value, juce::String& text) const;
    virtual void ZobtainDSPReadCommandString(juce::String& text) const;

protected:
    /** The family's write of one value to the device, on a processor thread without the proxy's
        lock; true when the device took it. */
    virtual bool zsendValueToDevice(const juce::var& value) = 0;

    /** The family's read request, on a processor thread without the proxy's lock; the answer
        arrives later through ZsetValueFromDevice. */
    virtual bool zreadValueFromDevice() = 0;

    /** The answer of a family whose exchange is missing: false with one line naming the class, so
        a control shows its value as not sent rather than a silent success. */
    static bool zexchangeNotAvailable(const char* className, const char* what);

    /** The first holder subscribed or the last one unsubscribed (ZisSubscribed changed); on the
        caller's thread, which must not wait for the device. */
    virtual void zsubscriptionChanged() {}

private:
    struct Notifier : juce::AsyncUpdater
    {
        explicit Notifier(ZDSPProxy& owner) : proxy(owner) {}
        void handleAsyncUpdate() override;
        ZDSPProxy& proxy;
    };

    bool performWrite();
    /** Waits up to the delay; false when the proxy is being removed meanwhile. */
    bool waitNetworkDelay(int milliseconds);
    void exchangeSucceeded();

    std::unique_ptr<ZDSPParameterID> identity;
    juce::int64 deviceId = 0;

    mutable ZCriticalSection lock;
    juce::var currentValue; // guarded by lock
    PendingWrite lastWrite; // guarded by lock
    juce::var valueToSend; // guarded by lock
    bool hasValueToSend = false; // guarded by lock
    WriteState writeState = WriteState::idle; // guarded by lock

    std::atomic<bool> online { false };
    std::atomic<bool> valueReceived { false };
    std::atomic<int> useCount { 0 };
    std::atomic<int> networkDelay { noNetworkDelay };
    std::atomic<int> subscribers { 0 };
    std::atomic<int> readRequests { 0 };

    Notifier notifier { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPProxy)
};

/** The proxy of a parameter of the maker's own DSPs (ZDSPZanvorParameterID). */
class ZDSPZanvorProxy : public ZDSPProxy
{
public:
    static constexpr int definitionId = 310001;

    ~ZDSPZanvorProxy() override { ZabortAndWaitForCommands(); }

    /** The devices a parameter's DSP type sends to: 0 Quarvine, 1 and 2 Tolven (type 2 parameters
        are addressed by path on Tolven-protocol devices); none for any other type. */
    enum class Road
    {
        none,
        quarvine,
        tolven
    };
    static Road ZroadOf(const ZDSPZanvorParameterID& identity) noexcept;
    Road ZgetRoad() const noexcept;

    /** Quarvine parameters: the frames as ZQuarvineService formats them ("" without the device);
        Tolven ones: the Set / Get text of the path. */
    void ZobtainDSPWriteCommandString(const juce::var& value, juce::String& text) const override;
    void ZobtainDSPReadCommandString(juce::String& text) const override;

protected:
    /** Through the service of the parameter's family, to the device the family manager's proxy of
        the device id names; false with one line when there is none. */
    bool zsendValueToDevice(const juce::var& value) override;
    bool zreadValueFromDevice() override;
    /** Tolven parameters ask the manager to bring the device's subscriptions up to date. */
    void zsubscriptionChanged() override;

private:
    const ZDSPZanvorParameterID& zidentity() const;
    std::unique_ptr<ZDSPZanvorParameterID> zidentityCopy() const;
};

/** The proxy of a 3rd-party control parameter (ZDSP3rdPartyParameterID). */
class ZDSP3rdPartyProxy : public ZDSPProxy
{
public:
    static constexpr int definitionId = 310002;
    bool ZisOnlineByExchange() const noexcept override { return true; }

    void ZobtainDSPWriteCommandString(const juce::var& value, juce::String& text) const override;
    void ZobtainDSPReadCommandString(juce::String& text) const override;

protected:
    bool zsendValueToDevice(const juce::var& value) override;
    bool zreadValueFromDevice() override;
};

/** The proxy of a generic-protocol or Lua-driver parameter (ZDSPGenericParameterID). */
class ZDSPGenericProxy : public ZDSPProxy
{
public:
    static constexpr int definitionId = 310003;
    bool ZisOnlineByExchange() const noexcept override { return true; }

    /** Driver definition ids: a parameter of such a protocol belongs to the Lua driver of its
        device's address, which its written values go to. */
    static bool ZisLuaDriverProtocol(juce::uint32 protocol) noexcept;

    void ZobtainDSPWriteCommandString(const juce::var& value, juce::String& text) const override;
    void ZobtainDSPReadCommandString(juce::String& text) const override;

protected:
    bool zsendValueToDevice(const juce::var& value) override;
    bool zreadValueFromDevice() override;
};

/** The proxy of a Kelbrandor control (ZDSPKelbrandorParameterID). */
class ZDSPKelbrandorProxy : public ZDSPProxy
{
public:
    static constexpr int definitionId = 310004;

    /** A value text a device sends (a JSON value turned to text) as the value the proxy holds:
        integers and reals as numbers, true and false as booleans, anything else as the text. */
    static juce::var ZvalueOfText(const juce::String& text);

protected:
    bool zsendValueToDevice(const juce::var& value) override;
    bool zreadValueFromDevice() override;
};

/** The proxy of a parameter that lives in the program itself (ZDSPKelbrandorLocalParameterID):
    always on line, and its reads and writes go to no device. */
class ZDSPKelbrandorLocalProxy : public ZDSPProxy
{
public:
    static constexpr int definitionId = 310005;

    ZDSPKelbrandorLocalProxy();

protected:
    bool zsendValueToDevice(const juce::var& value) override;
    bool zreadValueFromDevice() override;
};
