#include "dspdata/ZDSPZanvorSchematic.h"

#include "app/ZUtility.h"
#include "dspdata/ZImageCacheFile.h"

ZDSPZanvorSchematic::~ZDSPZanvorSchematic() = default;

void ZDSPZanvorSchematic::ZsetDeviceInfo(juce::uint64 newDeviceId, const juce::String& newProjectId, int preset)
{
    deviceId = newDeviceId;
    projectId = newProjectId;
    powerOnPreset = preset;
}

void ZDSPZanvorSchematic::ZallocateData(int n)
{
    std::vector<juce::uint8>((size_t) juce::jmax(0, n), 0).swap(data);
}

juce::uint8* ZDSPZanvorSchematic::ZgetData(int& size) noexcept
{
    size = (int) data.size();
    return data.data();
}

const juce::uint8* ZDSPZanvorSchematic::ZgetData(int& size) const noexcept
{
    size = (int) data.size();
    return data.data();
}

juce::String ZDSPZanvorSchematic::ZgenerateHash()
{
    hash = ZUtility::ZgetMD5HexText(data.data(), data.size());
    return hash;
}

bool ZDSPZanvorSchematic::ZwriteToCacheFile() const
{
    return ZImageCacheFile::Zwrite(deviceId, "_Schematic.xml", "ZDSPZanvorSchematic->ZwriteToCacheFile",
                                   [this](juce::OutputStream& stream) { return data.empty() || stream.write(data.data(), data.size()); });
}

bool ZDSPZanvorSchematic::ZloadFromCacheFile()
{
    const auto bytes = ZImageCacheFile::Zread(deviceId, "_Schematic.xml", "ZDSPZanvorSchematic->ZloadFromCacheFile");
    if (! bytes.has_value())
        return false;
    const auto* begin = static_cast<const juce::uint8*>(bytes->getData());
    data.assign(begin, begin + bytes->getSize());
    return true;
}
