#include "dspdata/ZDSPZanvorPreset.h"

#include "app/ZLog.h"
#include "app/ZUtility.h"
#include "dspdata/ZImageCacheFile.h"

#include <algorithm>
#include <cstring>

ZDSPZanvorPreset::ZDSPZanvorPreset() : ZDSPZanvorPreset("ZDSPZanvorPreset")
{
}

ZDSPZanvorPreset::ZDSPZanvorPreset(const char* name)
    : className(name), slotCount((juce::uint32) maxSlotCount), slotBufferSize(constructedSlotBufferSize)
{
}

ZDSPZanvorPreset::~ZDSPZanvorPreset() = default;

bool ZDSPZanvorPreset::ZcheckIndex(int n, const char* operation, const char* logClass) const
{
    if (ZisValidIndex(n))
        return true;
    ZwriteLogString(ZLOG_ERROR, juce::String(logClass) + "->" + operation + ": Invalid preset ID:" + juce::String(ZtoIndex(n)));
    return false;
}

bool ZDSPZanvorPreset::ZgrowSlot(Slot& slot, size_t bytes) const
{
    const auto held = slot.bytes.size();
    if (bytes <= held)
        return true;
    if (bytes > std::max<size_t>(slotBufferSize, held))
        return false;
    // Doubling keeps appends cheap; the slot buffer size bounds it.
    const auto grown = std::min<size_t>(std::max(bytes, held * 2), std::max<size_t>(slotBufferSize, held));
    slot.bytes.resize(grown, 0xFF);
    return true;
}

juce::String ZDSPZanvorPreset::ZsealSlot(Slot& slot, size_t hashOffset, size_t hashedBytes) const
{
    std::memset(slot.bytes.data() + hashOffset, 0xFF, 32);
    slot.hash = ZUtility::ZgetMD5HexText(slot.bytes.data(), std::min(hashedBytes, slot.bytes.size()));
    std::memcpy(slot.bytes.data() + hashOffset, slot.hash.toRawUTF8(), 32);
    return slot.hash;
}

//==============================================================================
void ZDSPZanvorPreset::ZinitializePresets(juce::uint64 newDeviceId)
{
    deviceId = newDeviceId;
    for (juce::uint32 i = 0; i < std::min<juce::uint32>(slotCount, maxSlotCount); ++i)
    {
        auto& slot = slots[i];
        slot.hash = {};
        slot.dataSize = 0;
        if (slot.ZhasBuffer())
            slot.bytes.assign(std::clamp<size_t>(slot.bytes.size(), ZgetInitialSlotBytes(), slotBufferSize), 0xFF);
    }
}

bool ZDSPZanvorPreset::ZenablePreset(int n, const juce::String&, bool)
{
    if (! ZcheckIndex(n, "ZenablePreset"))
        return false;
    auto& slot = ZgetSlot(n);
    if (! slot.ZhasBuffer())
        slot.bytes.assign(ZgetInitialSlotBytes(), 0xFF);
    slot.hash = {};
    slot.dataSize = 0;
    return true;
}

bool ZDSPZanvorPreset::ZhasPreset(int n) const
{
    return ZisValidIndex(n) && ZgetSlot(n).ZhasBuffer();
}

juce::String ZDSPZanvorPreset::ZgenerateHash(int)
{
    return {};
}

juce::String ZDSPZanvorPreset::ZgetPresetName(int) const
{
    return {};
}

int ZDSPZanvorPreset::ZgetPresetLength(int) const
{
    return 0;
}

bool ZDSPZanvorPreset::ZwriteNextPresetValue(int, const juce::String&, int)
{
    ZwriteLog(ZLOG_ERROR, "ZDSPZanvorPreset::ZwriteNextPresetValue: Program error, should not be called");
    return false;
}

bool ZDSPZanvorPreset::ZwriteNextPresetValue(int, int)
{
    ZwriteLog(ZLOG_ERROR, "ZDSPZanvorPreset::ZwriteNextPresetValue: Program error, should not be called");
    return false;
}

bool ZDSPZanvorPreset::ZwriteNextDisabledPresetValue(int)
{
    ZwriteLog(ZLOG_ERROR, "ZDSPZanvorPreset::ZwriteNextDisabledPresetValue: Program error, should not be called");
    return false;
}

bool ZDSPZanvorPreset::ZwriteCacheData(juce::OutputStream&) const
{
    return false;
}

bool ZDSPZanvorPreset::ZloadCacheData(const void*, size_t)
{
    return false;
}

bool ZDSPZanvorPreset::ZwriteToCacheFile()
{
    const auto prefix = juce::String(className) + "->ZwriteToCacheFile";
    return ZImageCacheFile::Zwrite(deviceId, "_Preset.dat", prefix.toRawUTF8(),
                                   [this](juce::OutputStream& stream) { return ZwriteCacheData(stream); });
}

bool ZDSPZanvorPreset::ZloadFromCacheFile()
{
    const auto prefix = juce::String(className) + "->ZloadFromCacheFile";
    const auto bytes = ZImageCacheFile::Zread(deviceId, "_Preset.dat", prefix.toRawUTF8());
    return bytes.has_value() && ZloadCacheData(bytes->getData(), bytes->getSize());
}

//==============================================================================
juce::String ZDSPZanvorPreset::ZgetHash(int n) const
{
    if (! ZcheckIndex(n, "ZgetHash"))
        return {};
    return ZgetSlot(n).hash;
}

void ZDSPZanvorPreset::ZgenerateAllHashes()
{
    for (juce::uint32 i = 0; i < slotCount; ++i)
        ZgenerateHash((int) i);
}

void ZDSPZanvorPreset::ZclearPreset(int n)
{
    if (! ZcheckIndex(n, "ZclearPreset"))
        return;
    auto& slot = ZgetSlot(n);
    std::vector<juce::uint8>().swap(slot.bytes);
    slot.hash = {};
    slot.dataSize = 0;
}

void ZDSPZanvorPreset::ZclearAllPresets()
{
    for (auto& slot : slots)
    {
        std::vector<juce::uint8>().swap(slot.bytes);
        slot.hash = {};
        slot.dataSize = 0;
    }
}

juce::uint8* ZDSPZanvorPreset::ZgetEntirePresetBuffer(int n, juce::uint32& size)
{
    size = 0;
    if (! ZcheckIndex(n, "ZgetEntirePresetBuffer"))
        return nullptr;
    auto& slot = ZgetSlot(n);
    if (! slot.ZhasBuffer())
        slot.dataSize = 0;
    ZgrowSlot(slot, slotBufferSize);
    size = slotBufferSize;
    return slot.bytes.data();
}

const juce::uint8* ZDSPZanvorPreset::ZgetFilledPresetBuffer(int n, juce::uint32& size)
{
    size = 0;
    if (! ZcheckIndex(n, "ZgetFilledPresetBuffer"))
        return nullptr;
    auto& slot = ZgetSlot(n);
    if (! slot.ZhasBuffer())
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPZanvorPreset->ZgetFilledPresetBuffer: Null buffer detected");
        return nullptr;
    }
    const auto length = (size_t) std::max(0, ZgetPresetLength(n));
    if (! ZgrowSlot(slot, length))
        return nullptr;
    size = (juce::uint32) length;
    return slot.bytes.data();
}

bool ZDSPZanvorPreset::ZupdatePresetDataSize(int n, int size)
{
    if (! ZcheckIndex(n, "ZupdatePresetDataSize"))
        return false;
    if (size < 0 || size > ZgetMaximumDataSize())
    {
        ZwriteLogString(ZLOG_ERROR, "ZDSPZanvorPreset->ZupdatePresetDataSize: Invalid preset size:" + juce::String(size));
        return false;
    }
    auto& slot = ZgetSlot(n);
    slot.dataSize = size;
    if (slot.ZhasBuffer())
        ZgrowSlot(slot, (size_t) std::max(0, ZgetPresetLength(n)));
    return true;
}

size_t ZDSPZanvorPreset::ZgetHeldBytes() const noexcept
{
    size_t held = 0;
    for (const auto& slot : slots)
        held += slot.bytes.capacity();
    return held;
}
