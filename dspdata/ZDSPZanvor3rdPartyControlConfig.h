#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The table a DSP device receives for its 3rd-party controls: per control the parameter it acts
    on and how its value is scaled, in a fixed-size image (big-endian, 0xFF where nothing wrote).
    The compile fills it on the message thread; a proxy reads it afterwards. */
class ZDSPZanvor3rdPartyControlConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPZanvor3rdPartyControlConfig>;

    ~ZDSPZanvor3rdPartyControlConfig() override;

    /** A fresh image: every byte 0xFF, the entry count 0, the device id 0. */
    virtual void ZallocateConfigData();
    virtual int ZgetConfigEntryCount() const;

    void ZsetDeviceID(juce::uint64 deviceId) noexcept { this->deviceId = deviceId; }
    juce::uint64 ZgetDeviceID() const noexcept { return deviceId; }
    const juce::uint8* ZgetData(int& size) const noexcept;
    int ZgetMaximumEntryCount() const noexcept { return maxEntryCount; }

    /** The MD5 of all the image's bytes, computed on each call. */
    juce::String ZgetHash() const;

    /** The raw image as the cache file "<device id>_3rdParty.dat". */
    bool ZwriteToCacheFile() const;

protected:
    ZDSPZanvor3rdPartyControlConfig(int maxEntryCount, int dataSize);

    /** Raises the entry count (a field of countFieldSize bytes at 0) and writes the 48 bytes every
        entry starts with (name, flags, string type, decimals, scale, minimum, maximum) into the new
        entry; the entry. None, with a log line under logPrefix, when the table is full. */
    juce::uint8* ZaddEntry(const char* logPrefix, int countFieldSize, int entrySize, const juce::String& name, int flags,
                           int stringType, int decimals, juce::uint32 scale, int minimum, int maximum);

    std::vector<juce::uint8> data;
    const int maxEntryCount;
    juce::uint64 deviceId = 0;
};

/** The Tolven and Kelbrandor layout: 131072 bytes, u16 count, 1000 entries of 128 bytes at 2. */
class ZDSPTolven3rdPartyControlConfig : public ZDSPZanvor3rdPartyControlConfig
{
public:
    ZDSPTolven3rdPartyControlConfig();

    void ZallocateConfigData() override;
    int ZgetConfigEntryCount() const override;

    bool ZwriteTolvenNextConfigValue(const juce::String& name, int flags, int stringType, int decimals,
                                     juce::uint32 scale, int minimum, int maximum, const juce::String& path);
};

/** The Quarvine layout: 8192 bytes, byte count, 100 entries of 64 bytes at 1. */
class ZDSPQuarvine3rdPartyControlConfig : public ZDSPZanvor3rdPartyControlConfig
{
public:
    ZDSPQuarvine3rdPartyControlConfig();

    void ZallocateConfigData() override;

    bool ZwriteQuarvineNextConfigValue(const juce::String& name, int flags, int stringType, int decimals,
                                       juce::uint32 scale, int minimum, int maximum, juce::uint32 moduleId,
                                       juce::uint32 channel, juce::uint32 aux, juce::uint32 parameter);
};
