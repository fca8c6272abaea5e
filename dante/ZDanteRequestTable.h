#pragma once

#include "dante/ZDanteProcessDevice.h"
#include "platform/ZCriticalSection.h"

#include <array>
#include <functional>
#include <vector>

/** The outstanding-request table of a Dante processor: 100 slots that tie a request id of the layer
    to the device and kind of the request and count it down to its time-out, with the pacing that
    keeps requests at least the pacing interval apart.

    A request is made through ZreserveAndSend: the slot is reserved and the layer is called while
    the table's lock is still held, so that the request's result (which the Dante thread matches by
    id under the same lock) can never be looked up before its id is in the table. The layer's own
    locks are taken inside this one and never the other way round. The pacing and the retries of a
    full table wait on the caller's thread (with the lock held for the pacing, so that senders queue
    behind each other); times are monotonic. Devices are held reference-counted, so a record that is
    removed while a request is outstanding stays valid for the table.
*/
class ZDanteRequestTable
{
public:
    static constexpr int numSlots = 100;

    /** Makes the request with the slot's id cell; returns the layer's result. */
    using Send = std::function<ZDanteResult(ZDanteRequestID* idCell)>;

    struct Expired
    {
        ZDanteRequestID id = 0;
        ZDanteProcessDevice::Ptr device;
        int kind = 0;
    };

    ZDanteRequestTable() = default;

    /** Reserves a slot (the attempts and the retry wait of the timing record), paces, and makes the
        request. A null `send` only reserves: the slot runs into its time-out. When the layer refuses
        the request at once the slot is freed again and `sendResult` says why. Returns the slot, or -1
        when every attempt found the table full. */
    int ZreserveAndSend(ZDanteProcessDevice* device, int kind, int ticks, const Send& send,
                        ZDanteResult* sendResult = nullptr);

    /** Frees the slot of the id and returns its device; null when the id is not in the table. When
        `clearPending` is set, the device's pending background request is cleared if it is this id
        (under the device's lock, inside the table's). */
    ZDanteProcessDevice::Ptr ZclearRequest(ZDanteRequestID id, bool clearPending);

    /** Frees every slot of the device. */
    void ZclearDevice(const ZDanteProcessDevice* device);

    /** One housekeeping tick: counts every slot in use down and frees those that run out, which are
        returned in slot order. */
    std::vector<Expired> ZtickRequests();

    /** One past the highest slot that may be in use. */
    int ZgetCount() const;
    /** Slots in use. */
    int ZgetNumInUse() const;

private:
    struct Slot
    {
        ZDanteRequestID id = 0;
        ZDanteProcessDevice::Ptr device;
        int ticks = -1;
        int kind = 0;

        bool isFree() const noexcept { return id == 0 && kind == 0; }
    };

    int findSlotLocked();
    void freeSlotLocked(int slot);
    void recountLocked();
    void paceLocked();

    mutable ZCriticalSection lock;
    std::array<Slot, numSlots> slots {};
    int count = 0;
    juce::int64 lastSendEnd = 0;
};
