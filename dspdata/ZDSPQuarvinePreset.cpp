#include "dspdata/ZDSPQuarvinePreset.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "app/ZUtility.h"
#include "dspdata/detail/ZImageBytes.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t quarvineNameOffset = 1, quarvineHashOffset = 33, quarvineFlagOffset = 65, quarvineNameSize = 32;
constexpr size_t valueFlagsOffset = 0x200, valuesOffset = 0x1200;
} // namespace

void ZDSPQuarvinePreset::ZinitializePresets(juce::uint64 newDeviceId)
{
    slotCount = initializedSlotCount;
    slotBufferSize = constructedSlotBufferSize;
    ZDSPZanvorPreset::ZinitializePresets(newDeviceId);
}

bool ZDSPQuarvinePreset::ZenablePreset(int n, const juce::String& name, bool flag)
{
    if (! ZDSPZanvorPreset::ZenablePreset(n, name, flag))
        return false;
    auto* bytes = ZgetSlot(n).bytes.data();
    bytes[0] = 0x00;
    ZcopyTextToFieldWholeCharacters(name, bytes + quarvineNameOffset, (int) quarvineNameSize);
    bytes[quarvineFlagOffset] = flag ? 0xFF : 0x00;
    return true;
}

bool ZDSPQuarvinePreset::ZhasPreset(int n) const
{
    return ZDSPZanvorPreset::ZhasPreset(n) && ZgetSlot(n).bytes[0] == 0x00;
}

int ZDSPQuarvinePreset::ZgetPresetLength(int) const
{
    return (int) slotBufferSize;
}

juce::String ZDSPQuarvinePreset::ZgenerateHash(int n)
{
    if (! ZcheckIndex(n, "ZgenerateHash", className))
        return {};
    auto& slot = ZgetSlot(n);
    if (! slot.ZhasBuffer())
    {
        slot.hash = {};
        return slot.hash;
    }
    return ZsealSlot(slot, quarvineHashOffset, slotBufferSize);
}

juce::String ZDSPQuarvinePreset::ZgetPresetName(int n) const
{
    if (! ZcheckIndex(n, "ZgetPresetName", className))
        return {};
    const auto& slot = ZgetSlot(n);
    if (! slot.ZhasBuffer() || slot.bytes[0] == 0xFF)
        return {};
    return ZUtility::ZtextFromBytes((int) quarvineNameSize, slot.bytes.data() + quarvineNameOffset);
}

bool ZDSPQuarvinePreset::ZappendValue(int n, const int* value)
{
    if (! ZcheckIndex(n, value != nullptr ? "ZwriteNextPresetValue" : "ZwriteNextDisabledPresetValue", className))
        return false;
    auto& slot = ZgetSlot(n);
    const int i = slot.dataSize;
    if (! slot.ZhasBuffer() || i < 0 || i >= maxValueCount)
        return false;
    if (value != nullptr)
    {
        slot.bytes[valueFlagsOffset + (size_t) i] = 0x00;
        ZImageBytes::ZputBigEndian32(slot.bytes.data() + valuesOffset + 4 * (size_t) i, (juce::uint32) *value);
    }
    slot.dataSize = i + 1;
    return true;
}

bool ZDSPQuarvinePreset::ZwriteNextPresetValue(int n, int value)
{
    return ZappendValue(n, &value);
}

bool ZDSPQuarvinePreset::ZwriteNextDisabledPresetValue(int n)
{
    return ZappendValue(n, nullptr);
}

bool ZDSPQuarvinePreset::ZgetPresetDataValue(int n, int i, int& value) const
{
    if (! ZcheckIndex(n, "ZgetPresetDataValue", className))
        return false;
    if (i < 0 || i >= maxValueCount)
    {
        ZwriteLogString(ZLOG_ERROR, "ZDSPQuarvinePreset->ZgetPresetDataValue: Invalid data index:" + juce::String(i));
        return false;
    }
    if (! ZhasPreset(n))
        return false;
    const auto& bytes = ZgetSlot(n).bytes;
    if (bytes[valueFlagsOffset + (size_t) i] != 0x00)
        return false;
    value = (int) ZImageBytes::ZgetBigEndian32(bytes.data() + valuesOffset + 4 * (size_t) i);
    return true;
}

bool ZDSPQuarvinePreset::ZwriteCacheData(juce::OutputStream& stream) const
{
    const std::vector<juce::uint8> empty(slotBufferSize, 0xFF);
    for (juce::uint32 i = 0; i < slotCount; ++i)
    {
        const auto& slot = ZgetSlot((int) i);
        const auto& bytes = slot.bytes.size() >= slotBufferSize ? slot.bytes : empty;
        if (! stream.write(bytes.data(), slotBufferSize))
            return false;
    }
    return true;
}

bool ZDSPQuarvinePreset::ZloadCacheData(const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*>(data);
    for (juce::uint32 i = 0; i < slotCount; ++i)
    {
        auto& slot = ZgetSlot((int) i);
        const auto start = (size_t) i * slotBufferSize;
        if (bytes != nullptr && start + slotBufferSize <= size && bytes[start] == 0x00)
            slot.bytes.assign(bytes + start, bytes + start + slotBufferSize);
        else
            std::vector<juce::uint8>().swap(slot.bytes);
    }
    return true;
}
