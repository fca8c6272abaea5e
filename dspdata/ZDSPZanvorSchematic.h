#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The compiled schematic a device receives: the bytes of the schematic document, the device and
    project it belongs to, and their MD5. Cached as "<device id>_Schematic.xml". */
class ZDSPZanvorSchematic : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPZanvorSchematic>;

    static constexpr int unsetPowerOnPreset = 1000;

    ~ZDSPZanvorSchematic() override;

    void ZsetDeviceID(juce::uint64 deviceId) noexcept { this->deviceId = deviceId; }
    juce::uint64 ZgetDeviceID() const noexcept { return deviceId; }
    void ZsetDeviceInfo(juce::uint64 deviceId, const juce::String& projectId, int powerOnPreset);
    const juce::String& ZgetProjectID() const noexcept { return projectId; }
    int ZgetPowerOnPreset() const noexcept { return powerOnPreset; }
    void ZaddGroupDeviceIDs(const juce::Array<juce::uint64>& ids) { groupDeviceIds.addArray(ids); }
    const juce::Array<juce::uint64>& ZgetGroupDeviceIDs() const noexcept { return groupDeviceIds; }

    /** Replaces the data by n bytes (zero until filled). */
    void ZallocateData(int n);
    juce::uint8* ZgetData(int& size) noexcept;
    const juce::uint8* ZgetData(int& size) const noexcept;

    juce::String ZgenerateHash();
    const juce::String& ZgetHash() const noexcept { return hash; }

    bool ZwriteToCacheFile() const;
    /** Replaces the data by the cache file's bytes; false (data unchanged) when it cannot be read. */
    bool ZloadFromCacheFile();

private:
    juce::uint64 deviceId = 0;
    juce::String projectId;
    int powerOnPreset = unsetPowerOnPreset;
    juce::Array<juce::uint64> groupDeviceIds;
    juce::String hash;
    std::vector<juce::uint8> data;
};
