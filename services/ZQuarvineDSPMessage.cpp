#include "services/ZQuarvineDSPMessage.h"

#include "services/ZQuarvineFields.h"

bool ZQuarvineDSPMessage::ZinitializeMessage(std::uint16_t& offset, std::uint8_t* buffer, int size)
{
    if (! ZQuarvineMessage::ZinitializeMessage(offset, buffer, size))
        return false;
    zwritePayloadType(zgetPayloadType());
    return true;
}

//==============================================================================
ZQuarvineDSPReadMessage::ZQuarvineDSPReadMessage()
{
    zsetPayload(std::make_unique<ZQuarvineDSPReadPayload>());
}

void ZQuarvineDSPReadMessage::ZloadDSPRead(const ZDSPZanvorParameterID* parameter)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineDSPReadPayload>())
        payload->ZloadEntry(parameter);
}

ZQuarvineDSPWriteMessage::ZQuarvineDSPWriteMessage()
{
    zsetPayload(std::make_unique<ZQuarvineDSPWritePayload>());
}

void ZQuarvineDSPWriteMessage::ZloadDSPWrite(const ZDSPZanvorParameterID* parameter, juce::int32 value)
{
    if (parameter == nullptr)
        return;
    if (const auto* payload = zpayloadOfClass<ZQuarvineDSPWritePayload>())
    {
        payload->ZloadEntry(parameter);
        payload->ZloadValue(value);
    }
}

bool ZQuarvineDSPWriteMessage::ZreadDSPWrite(ZDSPZanvorParameterID* parameter, juce::int32& value) const
{
    const auto* payload = zpayloadOfClass<ZQuarvineDSPWritePayload>();
    if (payload == nullptr || parameter == nullptr)
        return false;
    payload->ZreadEntry(*parameter);
    value = payload->ZreadValue();
    return true;
}

//==============================================================================
namespace
{
/** The smallest multi frame: the header and the count. */
constexpr std::uint32_t quarvineDSPMultiMinimumLength = ZQuarvineMessage::headerLength + 2;
} // namespace

ZQuarvineDSPMultiReadMessage::ZQuarvineDSPMultiReadMessage()
{
    zsetPayload(std::make_unique<ZQuarvineDSPMultiReadPayload>());
}

std::uint32_t ZQuarvineDSPMultiReadMessage::zgetMinimumFrameLength() const
{
    return quarvineDSPMultiMinimumLength;
}

void ZQuarvineDSPMultiReadMessage::ZloadDSPReadEntry(int index, const ZDSPZanvorParameterID* parameter)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineDSPMultiReadPayload>())
        ZQuarvineDSPEntry::ZwriteEntry(payload->ZgetRecord(index), parameter, false);
}

void ZQuarvineDSPMultiReadMessage::ZsetDSPEntryCount(int n)
{
    if (auto* payload = dynamic_cast<ZQuarvineDSPMultiReadPayload*>(ZgetPayload()))
        payload->ZsetEntryCount(n);
}

int ZQuarvineDSPMultiReadMessage::ZgetDSPEntryCount() const
{
    const auto* payload = zpayloadOfClass<ZQuarvineDSPMultiReadPayload>();
    return payload != nullptr ? payload->ZgetFrameEntryCount() : 0;
}

//==============================================================================
ZQuarvineDSPMultiWriteMessage::ZQuarvineDSPMultiWriteMessage()
{
    zsetPayload(std::make_unique<ZQuarvineDSPMultiWritePayload>());
}

std::uint32_t ZQuarvineDSPMultiWriteMessage::zgetMinimumFrameLength() const
{
    return quarvineDSPMultiMinimumLength;
}

void ZQuarvineDSPMultiWriteMessage::ZsetDSPEntryCount(int n)
{
    if (auto* payload = dynamic_cast<ZQuarvineDSPMultiWritePayload*>(ZgetPayload()))
        payload->ZsetEntryCount(n);
}

int ZQuarvineDSPMultiWriteMessage::ZgetDSPEntryCount() const
{
    const auto* payload = zpayloadOfClass<ZQuarvineDSPMultiWritePayload>();
    return payload != nullptr ? payload->ZgetFrameEntryCount() : 0;
}

int ZQuarvineDSPMultiWriteMessage::ZgetReadableDSPEntryCount() const
{
    const auto* payload = zpayloadOfClass<ZQuarvineDSPMultiWritePayload>();
    return payload != nullptr ? payload->ZgetReadableEntries(zgetReceivedLength()) : 0;
}

bool ZQuarvineDSPMultiWriteMessage::ZreadDSPWriteEntry(int index, ZDSPZanvorParameterID* parameter,
                                                       juce::int32& value) const
{
    const auto* payload = zpayloadOfClass<ZQuarvineDSPMultiWritePayload>();
    if (payload == nullptr || parameter == nullptr || index < 0 || index >= ZgetReadableDSPEntryCount())
        return false;
    const auto* record = payload->ZgetRecord(index);
    ZQuarvineDSPEntry::ZreadEntry(record, *parameter);
    value = juce::int32(ZQuarvineFields::ZreadUInt32(record + ZQuarvineDSPEntry::entryBytes));
    return true;
}

void ZQuarvineDSPMultiWriteMessage::ZloadDSPWriteEntry(int index, const ZDSPZanvorParameterID* parameter,
                                                       juce::int32 value)
{
    const auto* payload = zpayloadOfClass<ZQuarvineDSPMultiWritePayload>();
    auto* record = payload != nullptr && parameter != nullptr ? payload->ZgetRecord(index) : nullptr;
    if (record == nullptr)
        return;
    ZQuarvineDSPEntry::ZwriteEntry(record, parameter, false);
    ZQuarvineFields::ZwriteUInt32(record + ZQuarvineDSPEntry::entryBytes, std::uint32_t(value));
}
