#include "dspdata/ZQuarvinePanelConfig.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "app/ZUtility.h"
#include "dspdata/ZImageCacheFile.h"
#include "dspdata/detail/ZImageBytes.h"

#include <algorithm>
#include <cstring>

ZQuarvinePanelConfig::~ZQuarvinePanelConfig() = default;

void ZQuarvinePanelConfig::ZallocateData(int n)
{
    std::vector<juce::uint8>((size_t) juce::jmax(0, n), 0).swap(data);
}

void ZQuarvinePanelConfig::ZallocateExtraData(int n)
{
    std::vector<juce::uint8>((size_t) juce::jmax(0, n), 0).swap(extraData);
}

void ZQuarvinePanelConfig::ZfreeExtraData()
{
    std::vector<juce::uint8>().swap(extraData);
}

juce::uint8* ZQuarvinePanelConfig::ZgetData(int& size) noexcept
{
    size = (int) data.size();
    return data.data();
}

juce::uint8* ZQuarvinePanelConfig::ZgetExtraData(int& size) noexcept
{
    size = (int) extraData.size();
    return extraData.data();
}

juce::String ZQuarvinePanelConfig::ZgenerateHash()
{
    hash = ZUtility::ZgetMD5HexText(data.data(), data.size());
    return hash;
}

bool ZQuarvinePanelConfig::ZwriteToCacheFile() const
{
    return ZImageCacheFile::Zwrite(deviceId, "_Panel.xml", "ZQuarvinePanelConfig->ZwriteToCacheFile",
                                   [this](juce::OutputStream& stream) { return data.empty() || stream.write(data.data(), data.size()); });
}

//==============================================================================
ZQuarvineMiniPanelConfig::ZQuarvineMiniPanelConfig()
{
    ZclearData();
}

ZQuarvineMiniPanelConfig::~ZQuarvineMiniPanelConfig() = default;

void ZQuarvineMiniPanelConfig::ZclearData()
{
    data.fill(0xFF);
    writePosition = 0;
    dataSize = 0;
}

void ZQuarvineMiniPanelConfig::ZsetDataSize(juce::uint32 n) noexcept
{
    writePosition = n;
    dataSize = n;
}

void ZQuarvineMiniPanelConfig::ZgetPaddedSize(juce::uint32& size) const noexcept
{
    // Bounded by the area, so a size set from outside never reads past the records.
    size = std::min<juce::uint32>((dataSize + 1023u) / 1024u * 1024u, dataCapacity);
}

juce::String ZQuarvineMiniPanelConfig::ZgenerateHash()
{
    juce::uint32 padded = 0;
    ZgetPaddedSize(padded);
    hash = ZUtility::ZgetMD5HexText(data.data(), padded);
    return hash;
}

bool ZQuarvineMiniPanelConfig::ZwriteToCacheFile() const
{
    juce::uint32 padded = 0;
    ZgetPaddedSize(padded);
    return ZImageCacheFile::Zwrite(deviceId, "_MiniPanel.dat", "ZQuarvineMiniPanelConfig->ZwriteToCacheFile",
                                   [this, padded](juce::OutputStream& stream)
                                   { return padded == 0 || stream.write(data.data(), padded); });
}

bool ZQuarvineMiniPanelConfig::ZloadFromCacheFile()
{
    const auto bytes = ZImageCacheFile::Zread(deviceId, "_MiniPanel.dat", "ZQuarvineMiniPanelConfig->ZloadFromCacheFile");
    if (! bytes.has_value())
        return false;
    if (bytes->getSize() > dataCapacity)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineMiniPanelConfig->ZloadFromCacheFile: cache file size too large");
        dataSize = 0;
        return false;
    }
    dataSize = (juce::uint32) bytes->getSize();
    std::memcpy(data.data(), bytes->getData(), bytes->getSize());
    return true;
}

juce::uint8* ZQuarvineMiniPanelConfig::ZnextRecord()
{
    // A data size set from outside need not be a multiple of 64: never write past the area.
    if (writePosition > dataCapacity - recordSize)
        return nullptr;
    auto* record = data.data() + writePosition;
    std::memset(record, 0xFF, recordSize);
    writePosition += recordSize;
    dataSize += recordSize;
    return record;
}

bool ZQuarvineMiniPanelConfig::ZwriteUnboundRecord()
{
    return ZnextRecord() != nullptr;
}

bool ZQuarvineMiniPanelConfig::ZwriteRecords(const ZMiniPanelRecord& r, const juce::Array<juce::uint64>& deviceIds)
{
    auto maximum = r.maximum, minimum = r.minimum, step = r.step;
    if (r.hasDefinition)
    {
        maximum = std::min(r.maximum, r.definitionMaximum);
        minimum = std::max(r.minimum, r.definitionMinimum);
        step = r.step == ZMiniPanelRecord::unsetStep ? r.definitionStep : std::max(r.step, r.definitionStep);
    }

    // Every record is tried, so that what fits is written whatever the caller does with the answer.
    bool allWritten = true;
    const auto write = [&](juce::uint64 id)
    {
        auto* record = ZnextRecord();
        if (record == nullptr)
        {
            allWritten = false;
            return;
        }
        ZImageBytes::ZputBigEndian64(record, id);
        ZImageBytes::ZputBigEndian16(record + 8, r.moduleId);
        record[10] = r.moduleType;
        ZcopyTextToFieldWholeCharacters(r.moduleName, record + 11, 8);
        record[19] = r.channel;
        record[20] = r.aux;
        record[21] = r.parameter;
        ZImageBytes::ZputBigEndian32(record + 22, (juce::uint32) maximum);
        ZImageBytes::ZputBigEndian32(record + 26, (juce::uint32) minimum);
        ZImageBytes::ZputBigEndian32(record + 30, (juce::uint32) step);
        ZImageBytes::ZputBigEndian32(record + 34, (juce::uint32) r.value);
        record[38] = r.controllerId;
        record[39] = r.reverse ? 1 : 0;
    };

    if (deviceIds.isEmpty())
        write(r.deviceId);
    for (const auto id : deviceIds)
        write(id);
    return allWritten;
}

//==============================================================================
ZQuarvinePanelImageConfig::~ZQuarvinePanelImageConfig() = default;

juce::String ZQuarvinePanelImageConfig::ZaddImage(ZPanelImageBlock::Ptr image)
{
    const juce::ScopedLock lock(images.getLock());
    images.add(std::move(image));
    return "PanelImage_" + juce::String(images.size()) + ".img";
}

void ZQuarvinePanelImageConfig::ZremoveAllImages()
{
    images.clear();
}

juce::ReferenceCountedArray<ZPanelImageBlock> ZQuarvinePanelImageConfig::ZgetImages() const
{
    return juce::ReferenceCountedArray<ZPanelImageBlock>(images);
}

//==============================================================================
ZQuarvineWebFileListConfig::~ZQuarvineWebFileListConfig() = default;

void ZQuarvineWebFileListConfig::ZaddFileEntry(const juce::String& source, const juce::String& target)
{
    fileSources.add(source);
    fileTargets.add(target);
}

void ZQuarvineWebFileListConfig::ZaddFolderEntry(const juce::String& source, const juce::String& target)
{
    folderSources.add(source);
    folderTargets.add(target);
}

void ZQuarvineWebFileListConfig::ZclearEntries()
{
    fileSources.clear();
    fileTargets.clear();
    folderSources.clear();
    folderTargets.clear();
}
