#pragma once

#include "dspdata/ZDSPZanvorPreset.h"

/** The slot layout that Tolven and Kelbrandor devices share: an 80-byte header (preset number,
    value data size, flag, 32-byte name, 32-byte hash, 9 x 0xFF) followed by up to 1 MiB of
    "path:value" segments. A slot starts small and grows as values are appended. */
class ZDSPSegmentPreset : public ZDSPZanvorPreset
{
public:
    static constexpr int headerSize = 80;
    static constexpr int maxValueBytes = 0x100000;
    static constexpr juce::uint32 initializedSlotBufferSize = headerSize + maxValueBytes;

    void ZinitializePresets(juce::uint64 deviceId) override;
    bool ZenablePreset(int n, const juce::String& name, bool flag) override;
    bool ZhasPreset(int n) const override;
    juce::String ZgenerateHash(int n) override;
    juce::String ZgetPresetName(int n) const override;
    using ZDSPZanvorPreset::ZwriteNextPresetValue;
    bool ZwriteNextPresetValue(int n, const juce::String& path, int value) override;
    int ZgetPresetLength(int n) const override;

    /** Records back to back: the header and value data of every slot whose header names it and
        whose size field is not 0. */
    bool ZwriteCacheData(juce::OutputStream& stream) const override;
    /** Reads such records; a record with a bad preset number is passed over, a cut-short or
        oversized one ends the load. Slots the data does not name keep what they had. */
    bool ZloadCacheData(const void* data, size_t size) override;

protected:
    using ZDSPZanvorPreset::ZDSPZanvorPreset;

    size_t ZgetInitialSlotBytes() const override;
    int ZgetMaximumDataSize() const override;
};
