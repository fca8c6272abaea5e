#include "dspdata/ZDSPSegmentPreset.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "app/ZUtility.h"
#include "dspdata/detail/ZImageBytes.h"

#include <algorithm>

namespace
{
constexpr size_t segmentNameOffset = 7, segmentHashOffset = 39, segmentNameSize = 32;
constexpr size_t initialValueBytes = 432; // room for a handful of values before the first growth
} // namespace

void ZDSPSegmentPreset::ZinitializePresets(juce::uint64 newDeviceId)
{
    slotCount = (juce::uint32) maxSlotCount;
    slotBufferSize = initializedSlotBufferSize;
    ZDSPZanvorPreset::ZinitializePresets(newDeviceId);
}

size_t ZDSPSegmentPreset::ZgetInitialSlotBytes() const
{
    return std::min<size_t>(slotBufferSize, headerSize + initialValueBytes);
}

int ZDSPSegmentPreset::ZgetMaximumDataSize() const
{
    return std::min(maxValueBytes, (int) slotBufferSize - headerSize);
}

bool ZDSPSegmentPreset::ZenablePreset(int n, const juce::String& name, bool flag)
{
    if (! ZDSPZanvorPreset::ZenablePreset(n, name, flag))
        return false;
    auto& slot = ZgetSlot(n);
    auto* bytes = slot.bytes.data();
    ZImageBytes::ZputBigEndian16(bytes, (juce::uint32) ZtoIndex(n));
    ZImageBytes::ZputBigEndian32(bytes + 2, 0);
    bytes[6] = flag ? 0xFF : 0x00;
    ZcopyTextToFieldWholeCharacters(name, bytes + segmentNameOffset, (int) segmentNameSize);
    return true;
}

bool ZDSPSegmentPreset::ZhasPreset(int n) const
{
    return ZDSPZanvorPreset::ZhasPreset(n) && ZgetSlot(n).dataSize > 0;
}

int ZDSPSegmentPreset::ZgetPresetLength(int n) const
{
    return ZisValidIndex(n) ? ZgetSlot(n).dataSize + headerSize : 0;
}

juce::String ZDSPSegmentPreset::ZgenerateHash(int n)
{
    if (! ZcheckIndex(n, "ZgenerateHash", className))
        return {};
    auto& slot = ZgetSlot(n);
    if (! slot.ZhasBuffer() || slot.dataSize <= 0)
    {
        slot.hash = {};
        return slot.hash;
    }
    return ZsealSlot(slot, segmentHashOffset, (size_t) slot.dataSize + headerSize);
}

juce::String ZDSPSegmentPreset::ZgetPresetName(int n) const
{
    if (! ZcheckIndex(n, "ZgetPresetName", className))
        return {};
    const auto& slot = ZgetSlot(n);
    return slot.ZhasBuffer() ? ZUtility::ZtextFromBytes((int) segmentNameSize, slot.bytes.data() + segmentNameOffset)
                             : juce::String();
}

bool ZDSPSegmentPreset::ZwriteNextPresetValue(int n, const juce::String& path, int value)
{
    if (! ZcheckIndex(n, "ZwriteNextPresetValue", className))
        return false;
    auto& slot = ZgetSlot(n);
    if (! slot.ZhasBuffer())
        return false;

    const auto valueText = juce::String(value);
    const auto pathLength = (int) path.getNumBytesAsUTF8();
    const auto valueLength = (int) valueText.getNumBytesAsUTF8();
    const auto room = ZgetMaximumDataSize();
    const auto needed = juce::int64(slot.dataSize) + pathLength + valueLength + 2;
    if (needed > room)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(className) + "->ZwriteNextPresetValue: No room for value in preset:"
                                        + juce::String(ZtoIndex(n)));
        return false;
    }
    if (! ZgrowSlot(slot, (size_t) (needed + headerSize)))
        return false;

    int position = slot.dataSize;
    auto* values = reinterpret_cast<char*>(slot.bytes.data() + headerSize);
    const auto capacity = std::min(room, (int) slot.bytes.size() - headerSize);
    if (! ZUtility::ZaddNextNumericSegmentToBuffer(values, capacity, position, path.toRawUTF8(), pathLength,
                                                   valueText.toRawUTF8(), valueLength))
        return false;

    slot.dataSize = position;
    ZImageBytes::ZputBigEndian32(slot.bytes.data() + 2, (juce::uint32) position);
    return true;
}

bool ZDSPSegmentPreset::ZwriteCacheData(juce::OutputStream& stream) const
{
    for (juce::uint32 i = 0; i < slotCount; ++i)
    {
        const auto& slot = ZgetSlot((int) i);
        if (! slot.ZhasBuffer() || slot.bytes.size() < (size_t) headerSize)
            continue;
        const auto* bytes = slot.bytes.data();
        const auto recordSize = ZImageBytes::ZgetBigEndian32(bytes + 2);
        if (ZImageBytes::ZgetBigEndian16(bytes) != i || recordSize == 0)
            continue;
        if ((size_t) recordSize > slot.bytes.size() - headerSize)
        {
            // A size field a device filled in that the slot does not hold: leave the record out.
            ZwriteLogString(ZLOG_ERROR, juce::String(className) + "->ZwriteToCacheFile: Invalid data size in preset:"
                                            + juce::String(i));
            continue;
        }
        if (! stream.write(bytes, (size_t) recordSize + headerSize))
            return false;
    }
    return true;
}

bool ZDSPSegmentPreset::ZloadCacheData(const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*>(data);
    size_t position = 0;
    while (bytes != nullptr && size - position >= (size_t) headerSize)
    {
        const auto* header = bytes + position;
        const auto n = ZImageBytes::ZgetBigEndian16(header);
        const auto recordSize = ZImageBytes::ZgetBigEndian32(header + 2);
        position += headerSize;

        if (recordSize > (juce::uint32) maxValueBytes)
        {
            ZwriteLogString(ZLOG_ERROR, juce::String(className) + "->ZloadFromCacheFile: Invalid data segment size :"
                                            + juce::String(recordSize));
            break;
        }
        if (size - position < recordSize)
        {
            ZwriteLogString(ZLOG_ERROR, juce::String(className)
                                            + "->ZloadFromCacheFile: Cannot read in full data segment of size :"
                                            + juce::String(recordSize));
            break;
        }
        if (n >= slotCount)
        {
            position += recordSize; // the record's data, not the next header
            continue;
        }

        auto& slot = ZgetSlot((int) n);
        const auto recordBytes = (size_t) headerSize + recordSize;
        std::vector<juce::uint8> loaded(std::max<size_t>(recordBytes, ZgetInitialSlotBytes()), 0xFF);
        std::copy(header, header + recordBytes, loaded.begin());
        slot.bytes = std::move(loaded);
        slot.dataSize = (int) recordSize;
        position += recordSize;
        ZgenerateHash((int) n);
    }
    return true;
}
