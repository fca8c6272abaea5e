#pragma once

#include <juce_core/juce_core.h>

class ZGenericMessageDescription;

/** A message a generic protocol sends when a TCP connection starts or periodically (OUT_MESSAGE),
    with its timing in milliseconds: the period (-1 sends once), the offset of the first sending
    (so periodic messages do not all start together) and the gap before the next message of its
    list. The message itself is found by id by the protocol description, which sets the non-owning
    pointer. A plain record; not guarded. */
class ZGenericOutMessage
{
public:
    ZGenericOutMessage() = default;

    /** Reads MESSAGE_ID, PERIODIC_TIME, MSG_START_OFFSET and MSG_SEND_GAP, each -1 when missing;
        the element's name plays no part. Always true. */
    bool ZloadXML(const juce::XmlElement& element);

    /** Writes OUT_MESSAGE with the numbers that are not -1; false at the first refused write. */
    bool ZsaveXML(juce::OutputStream& stream) const;

    /** Copies the four numbers (not the message pointer); null does nothing. */
    void ZcopyTo(ZGenericOutMessage* target) const;

    int ZgetMessageID() const noexcept { return messageID; }
    void ZsetMessageID(int id) noexcept { messageID = id; }
    int ZgetPeriod() const noexcept { return period; }
    void ZsetPeriod(int milliseconds) noexcept { period = milliseconds; }
    int ZgetStartOffset() const noexcept { return startOffset; }
    void ZsetStartOffset(int milliseconds) noexcept { startOffset = milliseconds; }
    int ZgetSendGap() const noexcept { return sendGap; }
    void ZsetSendGap(int milliseconds) noexcept { sendGap = milliseconds; }

    ZGenericMessageDescription* ZgetMessage() const noexcept { return message; }
    void ZsetMessage(ZGenericMessageDescription* newMessage) noexcept { message = newMessage; }

private:
    ZGenericMessageDescription* message = nullptr;
    int messageID = -1;
    int period = -1;
    int startOffset = -1;
    int sendGap = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericOutMessage)
};
