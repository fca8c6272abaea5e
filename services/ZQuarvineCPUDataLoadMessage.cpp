#include "services/ZQuarvineCPUDataLoadMessage.h"

#include "app/ZLog.h"

#include <cstring>

std::uint16_t ZQuarvineCPUDataLoadPayload::ZgetSegmentSize(std::uint16_t sequence) const noexcept
{
    const auto from = std::uint64_t(sequence) * capacity;
    if (from >= total)
        return 0;
    return std::uint16_t(std::min<std::uint64_t>(capacity, total - from));
}

//==============================================================================
ZQuarvineCPUDataLoadPayload* ZQuarvineCPUDataLoadMessage::ZgetDataLoadPayload() const
{
    return dynamic_cast<ZQuarvineCPUDataLoadPayload*>(ZgetPayload());
}

std::uint32_t ZQuarvineCPUDataLoadMessage::zgetMinimumFrameLength() const
{
    return headerLength + (ZgetDataLoadPayload() != nullptr ? ZQuarvineCPUPayload::wordBytes : 0);
}

void ZQuarvineCPUDataLoadMessage::ZsetupCurrentDataSize(std::uint16_t n)
{
    auto* payload = ZgetDataLoadPayload();
    if (payload == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineCPUDataLoadMessage->ZsetupCurrentDataSize: Null payload. Command aborted!");
        return;
    }
    if (n > payload->ZgetCapacity())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZQuarvineCPUDataLoadMessage->ZsetupCurrentDataSize: Segment of " + juce::String(int(n))
                            + " bytes cut to the capacity of " + juce::String(int(payload->ZgetCapacity())));
        n = payload->ZgetCapacity();
    }
    payload->ZsetCurrentDataSize(n);
}

void ZQuarvineCPUDataLoadMessage::ZsetupFullMessageSize(std::uint32_t total)
{
    if (auto* payload = ZgetDataLoadPayload())
        payload->ZsetFullDataSize(total);
    else
        ZwriteLog(ZLOG_ERROR, "ZQuarvineCPUDataLoadMessage->ZsetupFullMessageSize: Null payload. Command aborted!");
}

bool ZQuarvineCPUDataLoadMessage::ZreadDataSegment(std::uint16_t sequence, const std::uint8_t* data, std::uint16_t n)
{
    auto* payload = ZgetDataLoadPayload();
    if (payload == nullptr || ! payload->ZisLaidOut())
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineCPUDataLoadMessage->ZreadDataSegment: Null payload. Command aborted!");
        return false;
    }
    // The end byte follows the segment.
    if (n > payload->ZgetCapacity() || int(n) > payload->ZgetBodyRoom() - 1 || (n > 0 && data == nullptr))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZQuarvineCPUDataLoadMessage->ZreadDataSegment: Segment of " + juce::String(int(n))
                            + " bytes exceeds the capacity of " + juce::String(int(payload->ZgetCapacity()))
                            + ". Command aborted!");
        return false;
    }
    payload->ZloadCPUSequence(sequence);
    payload->ZsetCurrentDataSize(n);
    if (n > 0)
        std::memcpy(payload->ZgetBody(), data, n);
    return true;
}

bool ZQuarvineCPUDataLoadMessage::ZreadDataSegment(std::uint16_t& sequence, std::span<std::uint8_t> destination,
                                                   std::uint16_t& n)
{
    n = 0;
    auto* payload = ZgetDataLoadPayload();
    if (payload == nullptr || ! payload->ZisLaidOut())
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineCPUDataLoadMessage->ZreadDataSegment: Null payload. Command aborted!");
        return false;
    }
    sequence = payload->ZreadCPUSequence();
    const auto wanted = payload->ZgetSegmentSize(sequence);
    // The sequence number and the total decide the size, the frame does not: it must hold that many.
    const auto frameLength = std::uint64_t(zgetReceivedLength());
    if (frameLength < zgetMinimumFrameLength() + std::uint64_t(wanted) || int(wanted) > payload->ZgetBodyRoom()
        || wanted > destination.size())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZQuarvineCPUDataLoadMessage->ZreadDataSegment: Frame length "
                            + juce::String(juce::int64(frameLength)) + " does not hold segment "
                            + juce::String(int(sequence)) + " of " + juce::String(int(wanted))
                            + " bytes. Segment refused!");
        payload->ZsetCurrentDataSize(0);
        return false;
    }
    payload->ZsetCurrentDataSize(wanted);
    if (wanted > 0)
        std::memcpy(destination.data(), payload->ZgetBody(), wanted);
    n = wanted;
    return true;
}

bool ZQuarvineCPUDataLoadMessage::ZgetDataSegmentSizeAndBufferFromMessage(std::uint16_t& sequence,
                                                                          const std::uint8_t*& data, std::uint16_t& n)
{
    data = nullptr;
    n = 0;
    auto* payload = ZgetDataLoadPayload();
    if (payload == nullptr || ! payload->ZisLaidOut())
    {
        ZwriteLog(
            ZLOG_ERROR,
            "ZQuarvineCPUDataLoadMessage->ZgetDataSegmentSizeAndBufferFromMessage: Null payload. Command aborted!");
        return false;
    }
    sequence = payload->ZreadCPUSequence();
    const auto frameLength = ZreadMessageLength();
    const auto minimum = zgetMinimumFrameLength();
    // The overlay made sure that L + 2 bytes lie in the buffer; the room check covers an own buffer.
    const int described = frameLength > minimum ? int(frameLength - minimum) : 0;
    n = std::uint16_t(std::min(described, std::max(payload->ZgetBodyRoom() - 1, 0)));
    payload->ZsetCurrentDataSize(n);
    data = payload->ZgetBody();
    return true;
}
