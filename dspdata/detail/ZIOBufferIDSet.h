#pragma once

#include "app/ZLog.h"

#include <juce_core/juce_core.h>

#include <array>
#include <bit>
#include <cstdint>

/** The set of IO-buffer ids handed out from one range of an allocator, over the whole 16-bit space,
    with the search for the lowest id of a range that is not in it. The search reads 64 ids a step:
    a large design takes thousands of ids, each from the low end of a mostly full range. */
class ZIOBufferIDSet
{
public:
    bool contains(int id) const noexcept { return id >= 0 && id < size && (words[wordOf(id)] & bitOf(id)) != 0; }

    void insert(int id) noexcept
    {
        if (id >= 0 && id < size)
            words[wordOf(id)] |= bitOf(id);
    }

    void erase(int id) noexcept
    {
        if (id >= 0 && id < size)
            words[wordOf(id)] &= ~bitOf(id);
    }

    /** The lowest id from first to last (inclusive) not in the set, or -1. */
    int findFirstFree(int first, int last) const noexcept
    {
        first = juce::jmax(first, 0);
        last = juce::jmin(last, size - 1);
        for (int id = first; id <= last;)
        {
            // The free ids of this word at or above id.
            const auto free = ~words[wordOf(id)] & (~std::uint64_t { 0 } << (id % bitsPerWord));
            if (free != 0)
            {
                const int found = (id / bitsPerWord) * bitsPerWord + std::countr_zero(free);
                return found <= last ? found : -1;
            }
            id = (id / bitsPerWord + 1) * bitsPerWord;
        }

        return -1;
    }

private:
    static constexpr int size = 0x10000;
    static constexpr int bitsPerWord = 64;
    static constexpr size_t wordOf(int id) noexcept { return (size_t) (id / bitsPerWord); }
    static constexpr std::uint64_t bitOf(int id) noexcept { return std::uint64_t { 1 } << (id % bitsPerWord); }

    std::array<std::uint64_t, size / bitsPerWord> words {};
};

/** One per-kind range of an IO-buffer allocator and the ids taken from it. */
class ZIOBufferRange
{
public:
    static constexpr juce::uint16 noBuffer = 0xFFFF;
    static constexpr int highestID = 0xFFF3; // ids from 0xFFF4 up are never handed out

    void setRange(int firstId, int idCount) noexcept
    {
        first = firstId;
        count = idCount;
    }

    int getFirst() const noexcept { return first; }
    int getCount() const noexcept { return count; }

    /** The lowest free id of the range, now taken; 0xFFFF and a log line ("Class::operation: Object ID
        exceed maximum count") when the range is full or empty. */
    juce::uint16 take(const char* className, const char* operation)
    {
        const int id = count > 0 ? taken.findFirstFree(first, juce::jmin(first + count - 1, highestID)) : -1;

        if (id < 0)
        {
            ZwriteLogString(ZLOG_ERROR, juce::String(className) + "::" + operation + ": Object ID exceed maximum count");
            return noBuffer;
        }

        taken.insert(id);
        return (juce::uint16) id;
    }

    bool isTaken(int id) const noexcept { return taken.contains(id); }

private:
    int first = 0;
    int count = 0;
    ZIOBufferIDSet taken;
};

/** The fixed ids and the shared range of an IO-buffer allocator: the ids that stand for an
    unconnected input and output, and the range from the first shared id up to 0xFFF3 from which
    the blocks take ids and to which they return them. */
class ZIOBufferSharedRange
{
public:
    /** Lays the empty-input, empty-output and first shared ids out from the given start. A layout
        whose empty ids do not fit in 16 bits is logged and left without empty ids and shared range;
        a first shared id beyond 0xFFF3 leaves the shared range empty. */
    void setLayout(int emptyInput, const char* className)
    {
        if (emptyInput < 0 || emptyInput + 1 >= ZIOBufferRange::noBuffer)
        {
            ZwriteLogString(ZLOG_ERROR, juce::String(className) + ": IO buffer layout exceeds the ID space");
            emptyInputId = emptyOutputId = ZIOBufferRange::noBuffer;
            firstSharedId = ZIOBufferRange::highestID + 1;
            return;
        }

        emptyInputId = (juce::uint16) emptyInput;
        emptyOutputId = (juce::uint16) (emptyInput + 1);
        firstSharedId = emptyInput + 2;
    }

    juce::uint16 takeNext(const char* className)
    {
        const int id = shared.findFirstFree(firstSharedId, ZIOBufferRange::highestID);
        if (id < 0)
        {
            ZwriteLogString(ZLOG_ERROR, juce::String(className) + "::ZgetNextIOBufferID: Object ID exceed maximum count");
            return ZIOBufferRange::noBuffer;
        }

        shared.insert(id);
        return (juce::uint16) id;
    }

    void release(juce::uint16 id) noexcept { shared.erase(id); }

    juce::uint16 getLargest(const char* className) const
    {
        const int id = shared.findFirstFree(firstSharedId, ZIOBufferRange::highestID);
        if (id < 0)
        {
            ZwriteLogString(ZLOG_ERROR, juce::String(className) + "::ZgetLargestIOBufferID: Object ID exceed maximum count");
            return ZIOBufferRange::noBuffer;
        }

        return (juce::uint16) (id - 1);
    }

    bool isTaken(int id) const noexcept { return shared.contains(id); }
    juce::uint16 getEmptyInputID() const noexcept { return emptyInputId; }
    juce::uint16 getEmptyOutputID() const noexcept { return emptyOutputId; }
    int getFirstSharedID() const noexcept { return firstSharedId; }

private:
    juce::uint16 emptyInputId = ZIOBufferRange::noBuffer;
    juce::uint16 emptyOutputId = ZIOBufferRange::noBuffer;
    int firstSharedId = ZIOBufferRange::highestID + 1;
    ZIOBufferIDSet shared;
};
