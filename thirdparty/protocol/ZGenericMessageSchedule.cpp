#include "thirdparty/protocol/ZGenericMessageSchedule.h"

#include "dspdata/ZDSPGenericParameterID.h"

ZGenericMessageSchedule::ZGenericMessageSchedule(const ZGenericProtocolDescription* protocolDescription, const juce::String& address,
                                                 int portNumber, int tagNumber)
    : protocol(protocolDescription), deviceAddress(address), port(portNumber), tag(tagNumber)
{
}

ZGenericMessageSchedule::~ZGenericMessageSchedule() = default;

bool ZGenericMessageSchedule::ZaddMessage(std::unique_ptr<ZGenericMessage>& message, int period, int startOffset, int sendGap)
{
    if (message == nullptr)
        return false;
    for (const auto& entry : entries)
        if (entry.message->ZgetDescription() == message->ZgetDescription())
            return false;

    Entry entry;
    entry.bytes = message->ZgetMessageBuffer();
    entry.length = message->ZgetMessageLength();
    entry.period = period;
    entry.startOffset = startOffset;
    entry.sendGap = sendGap;
    // A periodic message goes out at the first tick, or once its start offset has passed.
    entry.elapsed = period <= 0 ? 0 : startOffset <= 0 ? period : period - startOffset;
    entry.message = std::move(message);
    entries.push_back(std::move(entry));
    return true;
}

bool ZGenericMessageSchedule::ZisMessageDue(int index)
{
    if (index < 0 || index >= (int) entries.size())
        return false;
    auto& entry = entries[(size_t) index];
    if (entry.period > 0)
    {
        entry.elapsed += tickMilliseconds;
        if (entry.elapsed < entry.period)
            return false;
        entry.elapsed = 0;
        return true;
    }
    if (entry.startOffset > 0)
    {
        entry.elapsed += tickMilliseconds;
        if (entry.elapsed <= entry.startOffset)
            return false;
        entry.elapsed = 0;
        entry.startOffset = -1;
        return true;
    }
    return false;
}

const ZGenericMessageSchedule::Entry* ZGenericMessageSchedule::entryAt(int index) const noexcept
{
    return index >= 0 && index < (int) entries.size() ? &entries[(size_t) index] : nullptr;
}

ZGenericMessage* ZGenericMessageSchedule::ZgetMessage(int index) const noexcept
{
    const auto* entry = entryAt(index);
    return entry != nullptr ? entry->message.get() : nullptr;
}

const juce::uint8* ZGenericMessageSchedule::ZgetMessageBytes(int index) const noexcept
{
    const auto* entry = entryAt(index);
    return entry != nullptr ? entry->bytes : nullptr;
}

int ZGenericMessageSchedule::ZgetMessageLength(int index) const noexcept
{
    const auto* entry = entryAt(index);
    return entry != nullptr ? entry->length : 0;
}

int ZGenericMessageSchedule::ZgetPeriod(int index) const noexcept
{
    const auto* entry = entryAt(index);
    return entry != nullptr ? entry->period : 0;
}

int ZGenericMessageSchedule::ZgetStartOffset(int index) const noexcept
{
    const auto* entry = entryAt(index);
    return entry != nullptr ? entry->startOffset : 0;
}

int ZGenericMessageSchedule::ZgetElapsed(int index) const noexcept
{
    const auto* entry = entryAt(index);
    return entry != nullptr ? entry->elapsed : 0;
}

int ZGenericMessageSchedule::ZgetSendGap(int index) const noexcept
{
    const auto* entry = entryAt(index);
    return entry != nullptr ? entry->sendGap : -1;
}

void ZGenericMessageSchedule::ZsetParamID(std::unique_ptr<ZDSPGenericParameterID> identity)
{
    paramID = std::move(identity);
}

bool ZGenericMessageSchedule::ZtrySetBusy(bool state) noexcept
{
    if (! state)
    {
        busy.store(false);
        return true;
    }
    bool expected = false;
    return busy.compare_exchange_strong(expected, true);
}
