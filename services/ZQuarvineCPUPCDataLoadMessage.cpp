#include "services/ZQuarvineCPUPCDataLoadMessage.h"

#include "app/ZLog.h"

#include <cstring>

using PCData = ZQuarvineCPUPCDataLoadPayload;

std::uint32_t ZQuarvineCPUPCDataLoadPayload::ZgetExtendedPayloadLength() const
{
    const auto* body = ZgetBody();
    return payloadBytes + (body != nullptr ? ZQuarvineFields::ZreadUInt32(body + sizeAt) : 0u);
}

//==============================================================================
ZQuarvineCPUPCDataLoadMessage::ZQuarvineCPUPCDataLoadMessage()
{
    zsetPayload(std::make_unique<PCData>());
}

bool ZQuarvineCPUPCDataLoadMessage::ZinitializeMessage(std::uint16_t& offset, std::uint8_t* buffer, int size)
{
    if (! ZQuarvineCPUMessage::ZinitializeMessage(offset, buffer, size))
        return false;
    zwritePayloadType(pcDataPayload);
    return true;
}

std::uint32_t ZQuarvineCPUPCDataLoadMessage::zgetMinimumFrameLength() const
{
    return headerLength + PCData::payloadBytes;
}

bool ZQuarvineCPUPCDataLoadMessage::ZloadData(const juce::String& name, const std::uint8_t* data, std::uint32_t n)
{
    const auto* payload = zpayloadOfClass<PCData>();
    if (payload == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineCPUPCDataLoadMessage->ZloadData: Null payload. Command aborted!");
        return false;
    }
    // The frame's end byte follows the data.
    const auto room = std::int64_t(payload->ZgetBodyRoom()) - PCData::dataAt - 1;
    if (std::int64_t(n) > room || (n > 0 && data == nullptr))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZQuarvineCPUPCDataLoadMessage->ZloadData: " + juce::String(juce::int64(n))
                            + " data bytes do not fit the buffer. Command aborted!");
        return false;
    }
    auto* body = payload->ZgetBody();
    ZQuarvineFields::ZwriteText(body + PCData::nameAt, PCData::nameWidth, name);
    ZQuarvineFields::ZwriteUInt32(body + PCData::sizeAt, n);
    if (n > 0)
        std::memcpy(body + PCData::dataAt, data, n);
    return true;
}

bool ZQuarvineCPUPCDataLoadMessage::ZgetDataSizeAndBufferFromMessage(juce::String& name, const std::uint8_t*& data,
                                                                     std::uint32_t& n) const
{
    data = nullptr;
    n = 0;
    const auto* payload = zpayloadOfClass<PCData>();
    if (payload == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZQuarvineCPUPCDataLoadMessage->ZgetDataSizeAndBufferFromMessage: Null payload. Command aborted!");
        return false;
    }
    const auto* body = payload->ZgetBody();
    const auto declared = ZQuarvineFields::ZreadUInt32(body + PCData::sizeAt);
    // The size field comes from the peer: the data must lie inside the frame and the buffer.
    const auto frameLength = zgetReceivedLength();
    const bool insideFrame = frameLength == 0 || std::uint64_t(zgetMinimumFrameLength()) + declared <= frameLength;
    if (! insideFrame || std::int64_t(declared) > std::int64_t(payload->ZgetBodyRoom()) - PCData::dataAt - 1)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZQuarvineCPUPCDataLoadMessage->ZgetDataSizeAndBufferFromMessage: Data size "
                            + juce::String(juce::int64(declared)) + " runs past the frame of length "
                            + juce::String(juce::int64(frameLength)));
        return false;
    }
    name = ZQuarvineFields::ZreadText(body + PCData::nameAt, PCData::nameWidth);
    data = body + PCData::dataAt;
    n = declared;
    return true;
}
