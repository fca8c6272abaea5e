#pragma once

#include "dspdata/ZDSPZanvorPreset.h"

/** The preset image of a Quarvine device: 0x5200-byte slots with a marker, the name, the hash,
    the flag, 4094 value flags at 0x200 and 4094 big-endian values at 0x1200. A slot's data size is
    its next value index, which follows the parameter entries of the Quarvine netlist. */
class ZDSPQuarvinePreset : public ZDSPZanvorPreset
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPQuarvinePreset>;

    static constexpr int maxValueCount = 4094;
    static constexpr juce::uint32 initializedSlotCount = 70;

    ZDSPQuarvinePreset() : ZDSPZanvorPreset("ZDSPQuarvinePreset") {}

    void ZinitializePresets(juce::uint64 deviceId) override;
    bool ZenablePreset(int n, const juce::String& name, bool flag) override;
    bool ZhasPreset(int n) const override;
    juce::String ZgenerateHash(int n) override;
    juce::String ZgetPresetName(int n) const override;
    using ZDSPZanvorPreset::ZwriteNextPresetValue;
    bool ZwriteNextPresetValue(int n, int value) override;
    bool ZwriteNextDisabledPresetValue(int n) override;
    int ZgetPresetLength(int n) const override;

    /** Every slot below the slot count, whole; 0xFF bytes for a slot without buffer. */
    bool ZwriteCacheData(juce::OutputStream& stream) const override;
    bool ZloadCacheData(const void* data, size_t size) override;

    /** Value i of slot n when the slot holds a preset and the value is present. */
    bool ZgetPresetDataValue(int n, int i, int& value) const;

protected:
    int ZgetMaximumDataSize() const override { return maxValueCount; }

private:
    bool ZappendValue(int n, const int* value);
};
