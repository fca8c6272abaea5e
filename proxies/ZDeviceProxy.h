#pragma once

#include "model/ZBaseObject.h"
#include "net/ZNetworkTickRegistration.h"
#include "net/ZNetworkTimerListener.h"
#include "physical/ZDeviceID.h"
#include "proxies/ZBaseProxy.h"

#include <juce_events/juce_events.h>

#include <atomic>

struct ZTolvenAmplifierSettings;

/** The live proxy of one found device: its identity record (held counted), whether the device
    answers, and its one state byte.

    Physical devices listen to a proxy through its change and action messages; the proxy never
    calls them directly. The on-line flag and the state byte may be written by network threads and
    read anywhere; a change is announced with an action message ("c" on-line, "b" state) that the
    listeners receive on the message thread.

    Staying on line: each heartbeat or status report calls ZrefreshOnline, which sets the on-line
    countdown to the family's base plus the OFFLINE_TORANCE setting (in network ticks). While on
    line the proxy is on the network tick, which counts down; at 0 the device is off line. A
    refresh racing the last tick can leave the device off line until the next report, one
    heartbeat later, which then brings it back.

    Identity texts are copies made under the identity's lock; the address getters point into the
    identity's fixed arrays and read without a lock (a torn address is only shown, never used).

    Lock order: the network timer's lock (a tick) before the identity's lock. Joining or leaving the
    tick waits for a tick in progress, so nothing that a tick takes may be held around
    ZsetOnlineFlag, ZsetDeviceOnlineStatus, ZrefreshOnline or the deletion of a proxy. Owners call
    ZleaveNetworkTick and ZabortAndWaitForCommands before they delete a proxy, so neither a tick
    nor a command reaches a proxy half-way through its destruction.
*/
class ZDeviceProxy : public ZBaseProxy,
                     public ZBaseObject,
                     public juce::ChangeBroadcaster,
                     public juce::ActionBroadcaster,
                     public ZNetworkTimerListener
{
public:
    static constexpr int definitionId = 300000;

    /** The state byte: the one value behind "data state", "operation state" and "upload state". */
    enum State : std::uint8_t
    {
        stateUnknown = 0,
        stateReady = 1,
        stateTCPError = 2,
        stateUploadRequested = 3
    };

    /** The action codes a proxy sends (the letter "a" + code, "@" and a number). */
    static constexpr int actionStateChanged = 1;  // "b"
    static constexpr int actionOnlineChanged = 2; // "c"
    static constexpr int actionStatusChanged = 4; // "e": status word or identity filled by a read
    static constexpr int actionProgressChanged = 6; // "g": progress of an operation or test
    static constexpr int actionClockRead = 14; // "o"

    /** The proxy type (the view type of the device's tile) when no model gives one. */
    static constexpr int defaultProxyType = 410000;
    /** Ticks a device stays on line after a report, before OFFLINE_TORANCE is added: heartbeats
        of most families come about once a second. */
    static constexpr int defaultOnlineCountdownBase = 2;

    /** Holds a counted reference to the record (which may be null): a fresh record is then owned
        by the proxy, one the caller holds too lives as long as either. */
    explicit ZDeviceProxy(ZDeviceID* identity);
    ~ZDeviceProxy() override;

    //==============================================================================
    // The identity accessors, in the order the families override them. Null or empty without
    // an identity.
    virtual const std::uint8_t* ZgetMacAddress() const;
    virtual const std::uint8_t* ZgetIPAddress() const;
    virtual bool ZgetDHCP() const;
    /** The view type of the device's tile: defaultProxyType unless a model gave another. */
    virtual int ZgetProxyType() const;
    /** The name of the device's picture among the embedded resources; empty by default. */
    virtual juce::String ZgetDeviceImageName() const;
    /** The number of points of one IO kind (row) and direction (column: 0 inputs, 1 outputs) the
        device reports; 0 unless a family knows it. */
    virtual int ZgetPointCount(int kind, int direction) const;
    virtual const std::uint8_t* ZgetSubnetMask() const;
    virtual const std::uint8_t* ZgetGateway() const;

    ZDeviceID* ZgetDeviceIdentity() const noexcept { return identity.get(); }
    /** The id of the identity record; 0 without one. */
    juce::int64 ZgetDeviceID64() const;
    /** The NAME of the identity record; empty without one. */
    juce::String ZgetDeviceName() const;
    /** The MODEL_NAME of the identity record; empty without one. */
    juce::String ZgetModelName() const;

    /** Replaces the id in the identity record and logs the old and the new id. */
    void ZsetDeviceID(juce::int64 newId);

    /** Sets the view type a device model names (its NV_GUI). */
    void ZsetProxyType(int type) noexcept { proxyType = type; }

    //==============================================================================
    bool ZisOnline() const noexcept { return online.load(); }
    /** Stores the flag; true when it changed, and then the on-line action code is sent (with 1 or
        0) and the proxy joins (on line) or leaves (off line) the network tick. The number is the
        state the message reports: by the time it is delivered the flag may have changed again. */
    virtual bool ZsetOnlineFlag(bool isOnline);

    /** The code whose message tells listeners the on-line flag changed: "c" for most families;
        a family whose listeners tell its flag apart from another part's overrides it. */
    virtual int ZgetOnlineActionCode() const { return actionOnlineChanged; }

    /** Coming on line or going off line: an INFO log line, a device-monitor line (the name, the
        MAC text and the IP text), then ZsetOnlineFlag. */
    void ZsetDeviceOnlineStatus(bool isOnline);

    /** A report from the device: restarts the countdown and, when off line, goes on line. */
    void ZrefreshOnline();

    /** The countdown's start before OFFLINE_TORANCE is added. */
    virtual int ZgetOnlineCountdownBase() const { return defaultOnlineCountdownBase; }
    /** Ticks left until the device counts as off line; 0 when it is not counting. */
    int ZgetOnlineCountdown() const noexcept { return onlineCountdown.load(); }

    /** One network tick: counts down and sets the device off line at 0. */
    void ZnetworkTimerCallback() override;

    /** Takes the proxy off the network tick; owners call it before deleting the proxy. Any
        thread that does not hold a lock a tick takes. */
    void ZleaveNetworkTick();

    /** Reached across networks (WAN) rather than found on the local network. */
    bool ZisRemoteDevice() const noexcept { return remote.load(); }
    void ZsetRemoteDevice(bool isRemote) noexcept { remote = isRemote; }

    /** An upload runs on the device; its progress is kept in the identity (ZgetUploadProgress). */
    bool ZisUploadActive() const noexcept { return uploadActive.load(); }
    void ZsetUploadActive(bool active) noexcept { uploadActive = active; }

    /** The record that keeps the upload progress (in-progress bit, fraction and text): the
        identity, which outlives a replaced proxy so a progress bar stays bound. Null without one. */
    ZDeviceID* ZgetUploadProgress() const noexcept { return identity.get(); }

    /** The one-byte flag the Dante proxy of the device is given; nothing reads it yet. */
    std::uint8_t ZgetDanteProxyFlag() const noexcept { return danteProxyFlag.load(); }
    void ZsetDanteProxyFlag(std::uint8_t flag) noexcept { danteProxyFlag = flag; }

    std::uint8_t ZgetState() const noexcept { return state.load(); }
    /** Stores the state byte; true (and "b" sent) when it changed. */
    bool ZsetState(std::uint8_t newState);

    /** Copies the amplifier values of a Tolven identity; false (and nothing written) for another
        kind of identity. */
    bool ZgetTolvenDeviceSettings(ZTolvenAmplifierSettings& settings) const;

    /** The same values one by one, in the order the amplifier page lists them; the outputs stay
        unchanged (and the answer is false) for another kind of identity. */
    bool ZgetTolvenDeviceSettings(juce::String& microphoneName, juce::String& channelName1, juce::String& channelName2,
                                  juce::String& channelName3, juce::String& channelName4, int& microphonePortState,
                                  int& speakerDetection1, int& speakerDetection2, int& speakerDetection3,
                                  int& speakerDetection4, int& speakerSetting1, int& speakerSetting2,
                                  int& speakerSetting3, int& speakerSetting4, int& channelTest1, int& channelTest2,
                                  int& channelTest3, int& channelTest4, int& testTone, int& testVolume,
                                  int& detectionRunning, int& inputPower, bool& standby, int& impedance1,
                                  int& impedance2, int& impedance3, int& impedance4, bool& masterMute,
                                  bool& channelMute1, bool& channelMute2, bool& channelMute3, bool& channelMute4) const;

    /** Sends the action message of a code 0 .. 41: "a" .. "z" for 0 .. 25, "A" .. "P" for
        26 .. 41, then "@" and the number. Another code is logged and nothing is sent. */
    void ZsendActionCode(int code, int number = 0);

    /** The action message text of a code, empty for a code outside 0 .. 41. */
    static juce::String ZgetActionText(int code, int number);
    /** The letter of a code; 0 for a code outside 0 .. 41. */
    static juce::juce_wchar ZgetActionLetter(int code) noexcept;

protected:
    /** Sends an on-line code with the flag as it is now (1 or 0), ordered with the flag's changes:
        a family that repeats its on-line message never posts a state the flag has already left
        after the message of the later change. */
    void zsendOnlineState(int code);

private:
    ZDeviceID::Ptr identity;
    // Held only while a change of the flag and its message are posted; nothing else is taken.
    juce::CriticalSection onlineLock;
    std::atomic<bool> online { false };
    std::atomic<std::uint8_t> state { stateUnknown };
    std::atomic<int> onlineCountdown { 0 };
    std::atomic<bool> remote { false };
    std::atomic<bool> uploadActive { false };
    std::atomic<std::uint8_t> danteProxyFlag { 0 };
    std::atomic<int> proxyType { defaultProxyType };
    ZNetworkTickRegistration tick { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDeviceProxy)
};
