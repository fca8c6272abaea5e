#include "dante/ZDanteRequestTable.h"

#include "dante/ZDanteTiming.h"
#include "dante/layer/ZDanteLayer.h"
#include "platform/ZPlatformTime.h"

int ZDanteRequestTable::findSlotLocked()
{
    if (count < numSlots)
        return count++;
    for (int i = 0; i < numSlots; ++i)
        if (slots[(std::size_t) i].isFree())
            return i;
    return -1;
}

void ZDanteRequestTable::freeSlotLocked(int slot)
{
    slots[(std::size_t) slot] = Slot {};
}

void ZDanteRequestTable::recountLocked()
{
    count = 0;
    for (int i = numSlots; --i >= 0;)
        if (! slots[(std::size_t) i].isFree())
        {
            count = i + 1;
            break;
        }
}

void ZDanteRequestTable::paceLocked()
{
    // Monotonic, so that a step of the wall clock never holds requests back. Counted from the end of
    // the previous send, not from when it was due: a send that was late (the thread waited for a
    // core) would otherwise leave the next one less than the pacing behind it.
    const auto pacing = ZgetDanteTiming().pacingMilliseconds;
    const auto now = ZmonotonicMilliseconds();
    if (now < lastSendEnd + pacing)
        juce::Thread::sleep((int) (lastSendEnd + pacing - now));
}

int ZDanteRequestTable::ZreserveAndSend(ZDanteProcessDevice* device, int kind, int ticks, const Send& send,
                                        ZDanteResult* sendResult)
{
    if (sendResult != nullptr)
        *sendResult = ZDANTE_OK;
    const auto timing = ZgetDanteTiming();
    for (int attempt = 0; attempt < timing.reserveAttempts; ++attempt)
    {
        if (attempt > 0)
            juce::Thread::sleep(timing.reserveRetryMilliseconds);

        const ZScopedLock guard(lock);
        const int slot = findSlotLocked();
        if (slot < 0)
            continue;
        auto& entry = slots[(std::size_t) slot];
        entry.device = device;
        entry.kind = kind;
        entry.ticks = ticks;
        paceLocked();
        if (send)
        {
            ZDanteRequestID id = 0;
            const auto result = send(&id);
            lastSendEnd = ZmonotonicMilliseconds();
            if (sendResult != nullptr)
                *sendResult = result;
            if (result != ZDANTE_OK)
            {
                // No result will ever come for a refused request: its slot would only time out.
                freeSlotLocked(slot);
                if (slot + 1 == count)
                    --count;
                return slot;
            }
            entry.id = id;
        }
        else
            lastSendEnd = ZmonotonicMilliseconds();
        return slot;
    }
    return -1;
}

ZDanteProcessDevice::Ptr ZDanteRequestTable::ZclearRequest(ZDanteRequestID id, bool clearPending)
{
    if (id == 0)
        return nullptr;
    const ZScopedLock guard(lock);
    for (int i = 0; i < count; ++i)
    {
        auto& entry = slots[(std::size_t) i];
        if (entry.id != id)
            continue;
        auto device = entry.device;
        freeSlotLocked(i);
        if (i + 1 == count)
            --count;
        if (clearPending && device != nullptr)
            device->ZclearPendingBackgroundRequest(id);
        return device;
    }
    return nullptr;
}

void ZDanteRequestTable::ZclearDevice(const ZDanteProcessDevice* device)
{
    const ZScopedLock guard(lock);
    for (int i = 0; i < count; ++i)
    {
        auto& entry = slots[(std::size_t) i];
        if (entry.kind != 0 && entry.device.get() == device)
            freeSlotLocked(i);
    }
    recountLocked();
}

std::vector<ZDanteRequestTable::Expired> ZDanteRequestTable::ZtickRequests()
{
    std::vector<Expired> expired;
    const ZScopedLock guard(lock);
    for (int i = 0; i < count; ++i)
    {
        auto& entry = slots[(std::size_t) i];
        if (entry.kind == 0 || entry.ticks < 0)
            continue;
        if (--entry.ticks < 0)
        {
            expired.push_back({ entry.id, entry.device, entry.kind });
            freeSlotLocked(i);
        }
    }
    recountLocked();
    return expired;
}

int ZDanteRequestTable::ZgetCount() const
{
    const ZScopedLock guard(lock);
    return count;
}

int ZDanteRequestTable::ZgetNumInUse() const
{
    const ZScopedLock guard(lock);
    int inUse = 0;
    for (const auto& entry : slots)
        inUse += entry.isFree() ? 0 : 1;
    return inUse;
}
