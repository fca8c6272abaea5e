#pragma once

#include "dspdata/detail/ZIOBufferIDSet.h"

/** What the audio and the logic IO-buffer allocators share: the shared range with its fixed ids,
    and the class-wide "current allocator" of a compile with the operations that the blocks call on
    it. Each family (Derived) has its own current allocator. Message thread only.
*/
template <typename Derived>
class ZIOBufferAllocatorBase
{
public:
    static constexpr juce::uint16 noBuffer = ZIOBufferRange::noBuffer;

    virtual ~ZIOBufferAllocatorBase() = default;

    /** The lowest free id of the shared range, now taken; 0xFFFF (logged) when the range is full. */
    juce::uint16 ZgetNextSharedID() { return noteRefusal(shared.takeNext(Derived::className)); }

    /** True once a request for a new id found its range full: something was given 0xFFFF instead of
        a buffer, so what the compile built from this allocator is incomplete. Stays set. */
    bool ZwasExhausted() const noexcept { return exhausted; }

    /** Returns a shared id; per-kind ids are never released. */
    void ZreleaseSharedID(juce::uint16 id) noexcept { shared.release(id); }

    /** How far the shared range is filled: the first free shared id minus 1 (the first shared id
        minus 1 while nothing is shared); 0xFFFF (logged) when the range is full. */
    juce::uint16 ZgetLargestSharedID() const { return shared.getLargest(Derived::className); }

    juce::uint16 ZgetEmptyInputID() const noexcept { return shared.getEmptyInputID(); }
    juce::uint16 ZgetEmptyOutputID() const noexcept { return shared.getEmptyOutputID(); }
    int ZgetFirstSharedID() const noexcept { return shared.getFirstSharedID(); }

    //==============================================================================
    /** The allocator of the compile under way, or null. */
    static Derived* ZgetCurrent() noexcept { return current; }
    static void ZsetCurrent(Derived* allocator) noexcept { current = allocator; }

    /** The class-wide operations the blocks use, on the current allocator. Without one they log and
        give 0xFFFF (or do nothing). */
    static juce::uint16 ZgetNextIOBufferID()
    {
        auto* allocator = currentOrLog("ZgetNextIOBufferID");
        return allocator != nullptr ? allocator->ZgetNextSharedID() : noBuffer;
    }

    static void ZreleaseIOBufferID(juce::uint16 id)
    {
        if (auto* allocator = currentOrLog("ZreleaseIOBufferID"))
            allocator->ZreleaseSharedID(id);
    }

    static juce::uint16 ZgetLargestIOBufferID()
    {
        auto* allocator = currentOrLog("ZgetLargestIOBufferID");
        return allocator != nullptr ? allocator->ZgetLargestSharedID() : noBuffer;
    }

    static juce::uint16 ZgetEmptyInputIOBufferID()
    {
        auto* allocator = currentOrLog("ZgetEmptyInputIOBufferID");
        return allocator != nullptr ? allocator->ZgetEmptyInputID() : noBuffer;
    }

    static juce::uint16 ZgetEmptyOutputIOBufferID()
    {
        auto* allocator = currentOrLog("ZgetEmptyOutputIOBufferID");
        return allocator != nullptr ? allocator->ZgetEmptyOutputID() : noBuffer;
    }

protected:
    ZIOBufferAllocatorBase() = default;

    /** The lowest free id of a per-kind range, now taken; 0xFFFF (logged) when the range is full. */
    juce::uint16 ztakeFrom(ZIOBufferRange& range, const char* className, const char* operation)
    {
        return noteRefusal(range.take(className, operation));
    }

    ZIOBufferSharedRange shared;

private:
    juce::uint16 noteRefusal(juce::uint16 id) noexcept
    {
        exhausted = exhausted || id == noBuffer;
        return id;
    }

    static Derived* currentOrLog(const char* operation)
    {
        if (current == nullptr)
            ZwriteLogString(ZLOG_ERROR, juce::String(Derived::className) + "::" + operation + ": No compile under way");

        return current;
    }

    bool exhausted = false;

    static inline Derived* current = nullptr;
};
