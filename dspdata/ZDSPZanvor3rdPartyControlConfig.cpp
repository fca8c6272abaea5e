#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "app/ZUtility.h"
#include "dspdata/ZImageCacheFile.h"
#include "dspdata/detail/ZImageBytes.h"

#include <algorithm>

namespace
{
constexpr int entryNameSize = 33;
constexpr int tolvenEntrySize = 128, tolvenPathSize = 64, quarvineEntrySize = 64;
} // namespace

ZDSPZanvor3rdPartyControlConfig::ZDSPZanvor3rdPartyControlConfig(int maximum, int dataSize)
    : data((size_t) dataSize, 0xFF), maxEntryCount(maximum)
{
    data[0] = 0;
}

ZDSPZanvor3rdPartyControlConfig::~ZDSPZanvor3rdPartyControlConfig() = default;

void ZDSPZanvor3rdPartyControlConfig::ZallocateConfigData()
{
    std::vector<juce::uint8>(data.size(), 0xFF).swap(data);
    data[0] = 0;
    deviceId = 0;
}

int ZDSPZanvor3rdPartyControlConfig::ZgetConfigEntryCount() const
{
    return data[0];
}

const juce::uint8* ZDSPZanvor3rdPartyControlConfig::ZgetData(int& size) const noexcept
{
    size = (int) data.size();
    return data.data();
}

juce::String ZDSPZanvor3rdPartyControlConfig::ZgetHash() const
{
    return ZUtility::ZgetMD5HexText(data.data(), data.size());
}

bool ZDSPZanvor3rdPartyControlConfig::ZwriteToCacheFile() const
{
    return ZImageCacheFile::Zwrite(deviceId, "_3rdParty.dat", "ZDSPZanvor3rdPartyControlConfig->ZwriteToCacheFile",
                                   [this](juce::OutputStream& stream) { return data.empty() || stream.write(data.data(), data.size()); });
}

juce::uint8* ZDSPZanvor3rdPartyControlConfig::ZaddEntry(const char* logPrefix, int countFieldSize, int entrySize,
                                                        const juce::String& name, int flags, int stringType,
                                                        int decimals, juce::uint32 scale, int minimum, int maximum)
{
    const auto count = ZgetConfigEntryCount();
    if (count >= maxEntryCount)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(logPrefix) + ": reached max number of 3rd Party control config :"
                                        + juce::String(maxEntryCount));
        return nullptr;
    }
    if (countFieldSize == 2)
        ZImageBytes::ZputBigEndian16(data.data(), (juce::uint32) count + 1);
    else
        data[0] = (juce::uint8) (count + 1);

    auto* entry = data.data() + countFieldSize + (size_t) count * (size_t) entrySize;
    ZcopyTextToFieldWholeCharacters(name, entry, entryNameSize);
    entry[33] = (juce::uint8) flags;
    entry[34] = (juce::uint8) stringType;
    entry[35] = (juce::uint8) decimals;
    ZImageBytes::ZputBigEndian32(entry + 36, scale);
    ZImageBytes::ZputBigEndian32(entry + 40, (juce::uint32) minimum);
    ZImageBytes::ZputBigEndian32(entry + 44, (juce::uint32) maximum);
    return entry;
}

//==============================================================================
ZDSPTolven3rdPartyControlConfig::ZDSPTolven3rdPartyControlConfig() : ZDSPZanvor3rdPartyControlConfig(1000, 0x20000)
{
    data[1] = 0;
}

void ZDSPTolven3rdPartyControlConfig::ZallocateConfigData()
{
    ZDSPZanvor3rdPartyControlConfig::ZallocateConfigData();
    data[1] = 0;
}

int ZDSPTolven3rdPartyControlConfig::ZgetConfigEntryCount() const
{
    return (int) ZImageBytes::ZgetBigEndian16(data.data());
}

bool ZDSPTolven3rdPartyControlConfig::ZwriteTolvenNextConfigValue(const juce::String& name, int flags, int stringType,
                                                                  int decimals, juce::uint32 scale, int minimum,
                                                                  int maximum, const juce::String& path)
{
    auto* entry = ZaddEntry("ZDSPTolven3rdPartyControlConfig->ZwriteTolvenNextConfigValue", 2, tolvenEntrySize, name,
                            flags, stringType, decimals, scale, minimum, maximum);
    if (entry == nullptr)
        return false;
    ZcopyBytesToField(path.toRawUTF8(), (int) path.getNumBytesAsUTF8(), entry + 48, tolvenPathSize);
    return true;
}

//==============================================================================
ZDSPQuarvine3rdPartyControlConfig::ZDSPQuarvine3rdPartyControlConfig() : ZDSPZanvor3rdPartyControlConfig(100, 8192)
{
}

void ZDSPQuarvine3rdPartyControlConfig::ZallocateConfigData()
{
    ZDSPZanvor3rdPartyControlConfig::ZallocateConfigData();
}

bool ZDSPQuarvine3rdPartyControlConfig::ZwriteQuarvineNextConfigValue(const juce::String& name, int flags,
                                                                      int stringType, int decimals, juce::uint32 scale,
                                                                      int minimum, int maximum, juce::uint32 moduleId,
                                                                      juce::uint32 channel, juce::uint32 aux,
                                                                      juce::uint32 parameter)
{
    auto* entry = ZaddEntry("ZDSPQuarvine3rdPartyControlConfig->ZwriteQuarvineNextConfigValue", 1, quarvineEntrySize,
                            name, flags, stringType, decimals, scale, minimum, maximum);
    if (entry == nullptr)
        return false;
    ZImageBytes::ZputBigEndian32(entry + 48, moduleId);
    ZImageBytes::ZputBigEndian32(entry + 52, channel);
    ZImageBytes::ZputBigEndian32(entry + 56, aux);
    ZImageBytes::ZputBigEndian32(entry + 60, parameter);
    return true;
}
