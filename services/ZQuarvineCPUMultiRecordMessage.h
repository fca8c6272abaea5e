#pragma once

#include "services/ZQuarvineCPUMessage.h"

#include <array>
#include <memory>

/** A CPU frame that carries ten records of one payload class back to back: the message's own
    payload (record 0) and nine more that the message owns (records 1 to 9), laid out in order. */
template <class Record>
class ZQuarvineCPUMultiRecordMessage : public ZQuarvineCPUMessage
{
public:
    static constexpr int numEmbedded = 9;
    static constexpr int numRecords = numEmbedded + 1;

    ZQuarvineCPUMultiRecordMessage()
    {
        zsetPayload(std::make_unique<Record>());
        for (auto& record : embedded)
            record = std::make_unique<Record>();
    }

    ~ZQuarvineCPUMultiRecordMessage() override
    {
        // The embedded records go first; the base then releases the buffer and the payload.
        for (auto& record : embedded)
            record.reset();
    }

    bool ZinitializeMessage(std::uint16_t& offset, std::uint8_t* buffer, int size) override
    {
        if (! ZQuarvineCPUMessage::ZinitializeMessage(offset, buffer, size))
            return false;
        for (auto& record : embedded)
            record->ZinitializePayload(zgetBufferData(), zgetBufferSize(), offset);
        return true;
    }

    std::uint16_t ZgetMessageLength() const override
    {
        return std::uint16_t(ZQuarvineCPUMessage::ZgetMessageLength() + numEmbedded * embedded[0]->ZgetPayloadLength());
    }

    std::uint16_t ZgetMessageBufferSize() const override
    {
        return std::uint16_t(ZQuarvineCPUMessage::ZgetMessageBufferSize()
                             + numEmbedded * embedded[0]->ZgetPayloadBufferSize());
    }

    std::uint32_t ZgetExtendedMessageLength() const override
    {
        return ZQuarvineCPUMessage::ZgetExtendedMessageLength()
            + numEmbedded * embedded[0]->ZgetExtendedPayloadLength();
    }

    /** Record 0 to 9 when it is laid out; null otherwise. */
    Record* ZgetRecord(int index) const
    {
        Record* record = nullptr;
        if (index == 0)
            record = dynamic_cast<Record*>(ZgetPayload());
        else if (index >= 1 && index <= numEmbedded)
            record = embedded[size_t(index - 1)].get();
        return record != nullptr && record->ZisLaidOut() ? record : nullptr;
    }

protected:
    void zclearPayloadLayout() override
    {
        ZQuarvineCPUMessage::zclearPayloadLayout();
        for (auto& record : embedded)
            if (record != nullptr)
                record->ZclearLayout();
    }

private:
    std::array<std::unique_ptr<Record>, numEmbedded> embedded;
};
