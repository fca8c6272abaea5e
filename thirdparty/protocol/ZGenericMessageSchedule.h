#pragma once

#include "thirdparty/protocol/ZGenericMessage.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

class ZDSPGenericParameterID;
class ZGenericProtocolDescription;

/** The prepared messages of one device connection of a generic protocol: each message is built
    once and its bytes are sent unchanged whenever the 200 ms tick finds it due (periodic, or once
    after a start offset). The schedule also keeps the parameter identity its messages were loaded
    from, which received messages are read into.

    Unlocked: the owning service guards its list of schedules, and the busy flag keeps its sending
    thread and its receiving path off the same schedule at once.
*/
class ZGenericMessageSchedule
{
public:
    static constexpr int tickMilliseconds = 200;

    ZGenericMessageSchedule(const ZGenericProtocolDescription* protocol, const juce::String& deviceAddress, int port, int tag);
    ~ZGenericMessageSchedule();

    /** Appends a loaded and generated message with its period, start offset and send gap (ms) and
        takes it over; false (the caller keeps it) for null or a second message of the same
        description. */
    bool ZaddMessage(std::unique_ptr<ZGenericMessage>& message, int period, int startOffset, int sendGap);

    /** Advances message index by one tick; true when it is to be sent now. False for no message. */
    bool ZisMessageDue(int index);

    int ZgetNumMessages() const noexcept { return (int) entries.size(); }
    /** The message, its bytes and length as taken when it was added; null and 0 for no message. */
    ZGenericMessage* ZgetMessage(int index) const noexcept;
    const juce::uint8* ZgetMessageBytes(int index) const noexcept;
    int ZgetMessageLength(int index) const noexcept;
    int ZgetPeriod(int index) const noexcept;
    int ZgetStartOffset(int index) const noexcept;
    int ZgetElapsed(int index) const noexcept;
    /** The send gap in ms; -1 for no message. */
    int ZgetSendGap(int index) const noexcept;

    /** Replaces (and deletes) the parameter identity. */
    void ZsetParamID(std::unique_ptr<ZDSPGenericParameterID> identity);
    ZDSPGenericParameterID* ZgetParamID() const noexcept { return paramID.get(); }

    const ZGenericProtocolDescription* ZgetProtocol() const noexcept { return protocol; }
    const juce::String& ZgetDeviceAddress() const noexcept { return deviceAddress; }
    int ZgetPort() const noexcept { return port; }
    int ZgetTag() const noexcept { return tag; }

    bool ZisBusy() const noexcept { return busy.load(); }
    void ZsetBusy(bool state) noexcept { busy.store(state); }
    /** Refuses (false) to set a flag that is already set; otherwise stores the state, true. */
    bool ZtrySetBusy(bool state) noexcept;

private:
    struct Entry
    {
        std::unique_ptr<ZGenericMessage> message;
        const juce::uint8* bytes = nullptr;
        int length = 0;
        int period = 0;
        int startOffset = 0;
        int elapsed = 0;
        int sendGap = 0;
    };

    const Entry* entryAt(int index) const noexcept;

    std::vector<Entry> entries;
    std::unique_ptr<ZDSPGenericParameterID> paramID;
    const ZGenericProtocolDescription* protocol = nullptr;
    juce::String deviceAddress;
    int port = 0;
    int tag = 0;
    std::atomic<bool> busy { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericMessageSchedule)
};
