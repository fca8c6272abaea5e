#pragma once

#include "model/ZBaseObject.h"
#include "physical/ZDeviceID.h"
#include "proxies/ZBaseProxy.h"

#include <juce_events/juce_events.h>

#include <atomic>

/** The live proxy of one found device: its identity record (held counted), whether the device
    answers, and its one state byte.

    Physical devices listen to a proxy through its change and action messages; the proxy never
    calls them directly. The on-line flag and the state byte may be written by network threads and
    read anywhere; a change is announced with an action message ("c" on-line, "b" state) that the
    listeners receive on the message thread.
*/
class ZDeviceProxy : public ZBaseProxy,
                     public ZBaseObject,
                     public juce::ChangeBroadcaster,
                     public juce::ActionBroadcaster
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

    /** Holds a counted reference to the record (which may be null): a fresh record is then owned
        by the proxy, one the caller holds too lives as long as either. */
    explicit ZDeviceProxy(ZDeviceID* identity);
    ~ZDeviceProxy() override;

    //==============================================================================
    ZDeviceID* ZgetDeviceIdentity() const noexcept { return identity.get(); }
    /** The id of the identity record; 0 without one. */
    juce::int64 ZgetDeviceID64() const;
    /** The NAME of the identity record; empty without one. */
    juce::String ZgetDeviceName() const;

    bool ZisOnline() const noexcept { return online.load(); }
    /** Stores the flag; true (and "c" sent) when it changed. */
    bool ZsetOnlineFlag(bool isOnline);

    std::uint8_t ZgetState() const noexcept { return state.load(); }
    /** Stores the state byte; true (and "b" sent) when it changed. */
    bool ZsetState(std::uint8_t newState);

    /** The number of points of one IO kind (row) and direction (column: 0 inputs, 1 outputs) the
        device reports; 0 unless a family knows it. */
    virtual int ZgetPointCount(int kind, int direction) const;

    /** Sends the action message of a code 0 .. 41: "a" .. "z" for 0 .. 25, "A" .. "P" for
        26 .. 41, then "@" and the number. Another code is logged and nothing is sent. */
    void ZsendActionCode(int code, int number = 0);

    /** The action message text of a code, empty for a code outside 0 .. 41. */
    static juce::String ZgetActionText(int code, int number);
    /** The letter of a code; 0 for a code outside 0 .. 41. */
    static juce::juce_wchar ZgetActionLetter(int code) noexcept;

private:
    ZDeviceID::Ptr identity;
    std::atomic<bool> online { false };
    std::atomic<std::uint8_t> state { stateUnknown };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDeviceProxy)
};
