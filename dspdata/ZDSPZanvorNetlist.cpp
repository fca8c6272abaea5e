#include "dspdata/ZDSPZanvorNetlist.h"

#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZUtility.h"
#include "dspdata/ZImageCacheFile.h"

#include <cstring>

using namespace ZNetlistBytes;

ZDSPZanvorNetlist::ZDSPZanvorNetlist(const ZDSPNetlistFamily& familyToUse) : family(familyToUse) {}

ZDSPZanvorNetlist::~ZDSPZanvorNetlist() = default;

//==============================================================================
void ZDSPZanvorNetlist::ZinitializeNetlistHeader(juce::uint64 deviceIdToUse, unsigned int cores)
{
    deviceId = deviceIdToUse;
    coreCount = cores;
    if (image == nullptr)
        return;

    for (unsigned int core = 0; core < juce::jmin(cores, (unsigned int) maxCores); ++core)
        std::memset(ZgetImageAt(headerStart[core]), 0, coreHeaderSize);
}

bool ZDSPZanvorNetlist::ZbeginFamilyInitialisation(juce::uint64 deviceIdToUse, unsigned int cores,
                                                   const char* refusalText)
{
    if (! family.ZacceptsCores(cores))
    {
        ZwriteLog(ZLOG_ERROR, refusalText);
        return false;
    }

    moduleLimitPerCore = family.moduleLimitPerCore;
    ZallocateImage(cores);
    ZDSPZanvorNetlist::ZinitializeNetlistHeader(deviceIdToUse, cores);
    return true;
}

void ZDSPZanvorNetlist::ZallocateImage(unsigned int cores)
{
    cores = juce::jmin(cores, (unsigned int) maxCores);
    const auto newNetlistSize = cores * family.regionSize;
    const auto newImageSize = family.ZgetImageSize(cores);

    if (image == nullptr || netlistSize != newNetlistSize || imageSize != newImageSize)
    {
        image.malloc(newImageSize);
        filledSize = 0;
        imageSize = newImageSize;
        zfillImageTo(juce::jmin(newImageSize, zinitialFillSize(newNetlistSize, newImageSize)));
        // A family whose whole area is used from the start counts the whole new image as used.
        usedSize = family.usedBehindCores == family.familyAreaSize ? newImageSize : 0;
    }

    netlistSize = newNetlistSize;
    imageSize = newImageSize;
    for (unsigned int core = 0; core < cores; ++core)
    {
        headerStart[core] = core * family.regionSize;
        endMarker[core] = core * family.regionSize + family.regionSize - 4;
    }
}

juce::uint32 ZDSPZanvorNetlist::zinitialFillSize(juce::uint32, juce::uint32 newImageSize) const noexcept
{
    return newImageSize;
}

void ZDSPZanvorNetlist::zfillImageTo(juce::uint32 end) const noexcept
{
    end = juce::jmin(end, imageSize);
    if (image == nullptr || end <= filledSize)
        return;
    std::memset(image.get() + filledSize, 0xFF, end - filledSize);
    filledSize = end;
}

void ZDSPZanvorNetlist::ZwriteCoreRegionLengths()
{
    if (image == nullptr)
        return;

    for (unsigned int core = 0; core < juce::jmin(coreCount, (unsigned int) maxCores); ++core)
    {
        Zput16(ZgetImageAt(endMarker[core]), writePosition[core]);
        Zput16(ZgetImageAt(endMarker[core] + 2), 0);
    }
}

void ZDSPZanvorNetlist::ZrebuildFromImage(juce::uint32 usedSizeToUse)
{
    usedSize = juce::jmin(usedSizeToUse, imageSize);
    moduleNames.clear();
    moduleNumbers.clear();
    moduleCounts = {};
    if (image == nullptr)
        return;

    const auto cores = juce::jmin(coreCount, (unsigned int) maxCores);
    for (unsigned int core = 0; core < cores; ++core)
        moduleCounts[core] = (juce::uint16) juce::jmin((juce::uint32) Zget16(ZgetImageAt(headerStart[core])), moduleLimitPerCore);

    // The system modules write list entries too, which the header counts leave out: hence three
    // more entries than modules, but never beyond the lists' room.
    const auto entries = juce::jmin((juce::uint32) ZgetTotalModuleCount() + 3, family.moduleListRoom);
    for (juce::uint32 k = 0; k < entries; ++k)
        moduleNumbers.emplace(Zget16(ZgetImageAt(moduleIdListStart + 2 * k)),
                              Zget16(ZgetImageAt(moduleNumberListStart + 2 * k)));
}

juce::String ZDSPZanvorNetlist::ZgenerateHash()
{
    if (image == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPZanvorNetlist::ZgenerateHash: No netlist image");
        return hash;
    }
    hash = ZUtility::ZgetMD5HexText(image.get(), netlistSize);
    return hash;
}

//==============================================================================
bool ZDSPZanvorNetlist::ZwriteBinaryDataArray(unsigned int core, juce::uint16 word)
{
    if (coreCount == 0)
        return true;

    if (core >= coreCount || core >= (unsigned int) maxCores)
    {
        ZwriteLogString(ZLOG_ERROR, "ZDSPZanvorNetlist::ZwriteBinaryDataArray: Invalid core number :" + juce::String(core));
        return false;
    }
    if (image == nullptr)
        return false;

    // The limit is the netlist size, not the region: the netlist generation compares the returned
    // position with the core's end marker to detect a full region.
    const auto limit = (juce::uint16) netlistSize;
    auto& position = writePosition[core];
    if ((juce::uint32) position + 2 >= limit)
    {
        position = limit;
        return false;
    }

    Zput16(ZgetImageAt(headerStart[core] + position), word);
    position = (juce::uint16) (position + 2);
    return true;
}

juce::uint16 ZDSPZanvorNetlist::ZgetNetlistPos(unsigned int core) const
{
    if (core >= coreCount || core >= (unsigned int) maxCores)
    {
        ZwriteLogString(ZLOG_ERROR, "ZDSPZanvorNetlist::ZgetNetlistPos: Invalid core number :" + juce::String(core));
        return 0;
    }
    return writePosition[core];
}

bool ZDSPZanvorNetlist::setHeaderField(const char* setterName, unsigned int core, HeaderField field, int width,
                                       juce::uint32 value)
{
    if (coreCount == 0)
        return false;

    if (core >= coreCount || core >= (unsigned int) maxCores)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZDSPZanvorNetlist::") + setterName + ": Invalid core number :" + juce::String(core));
        return false;
    }
    if (image == nullptr)
        return false;

    auto* at = ZgetImageAt(headerStart[core] + (juce::uint32) field);
    if (width == 1)
        *at = (juce::uint8) value;
    else if (width == 2)
        Zput16(at, value);
    else
        Zput32(at, value);
    return true;
}

void ZDSPZanvorNetlist::ZsetHeaderNumOfModule(unsigned int core, juce::uint16 count)
{
    setHeaderField("ZsetHeaderNumOfModule", core, headerModules, 2, count);
}

void ZDSPZanvorNetlist::ZsetHeaderNumOfAudioIOBuffer(unsigned int core, juce::uint16 count)
{
    setHeaderField("ZsetHeaderNumOfAudioIOBuffer", core, headerAudioIOBuffers, 2, count);
}

void ZDSPZanvorNetlist::ZsetHeaderNumOfIOPin(unsigned int core, juce::uint16 count)
{
    setHeaderField("ZsetHeaderNumOfIOPin", core, headerIOPins, 2, count);
}

void ZDSPZanvorNetlist::ZsetHeaderNumOfIIR(unsigned int core, juce::uint16)
{
    setHeaderField("ZsetHeaderNumOfIIR", core, headerIIR, 2, 0);
}

void ZDSPZanvorNetlist::ZsetHeaderNumOfEQ(unsigned int core, juce::uint16)
{
    setHeaderField("ZsetHeaderNumOfEQ", core, headerEQ, 2, 0);
}

void ZDSPZanvorNetlist::ZsetHeaderNumOfBand(unsigned int core, juce::uint16)
{
    setHeaderField("ZsetHeaderNumOfBand", core, headerBands, 2, 0);
}

void ZDSPZanvorNetlist::ZsetHeaderNumOfInterCoreAudioBuffer(unsigned int core, juce::uint16 count)
{
    setHeaderField("ZsetHeaderNumOfInterCoreAudioBuffer", core, headerInterCoreAudioBuffers, 2, count);
}

void ZDSPZanvorNetlist::ZsetHeaderNumOfFIR(unsigned int core, juce::uint32)
{
    setHeaderField("ZsetHeaderNumOfFIR", core, headerFIR, 4, 0);
}

void ZDSPZanvorNetlist::ZsetHeaderNumOfLogicIOBuffer(unsigned int core, juce::uint16 count)
{
    setHeaderField("ZsetHeaderNumOfLogicIOBuffer", core, headerLogicIOBuffers, 2, count);
}

void ZDSPZanvorNetlist::ZsetHeaderSamplingRate(unsigned int core, juce::uint8 rateCode)
{
    setHeaderField("ZsetHeaderSamplingRate", core, headerSamplingRate, 1, rateCode);
}

bool ZDSPZanvorNetlist::addListEntry(juce::uint32 listStart, juce::uint16& count, juce::uint16 value)
{
    if (coreCount == 0)
        return true;

    const auto limit = juce::jmin(coreCount * moduleLimitPerCore, family.moduleListRoom);
    if (image == nullptr || count >= limit)
        return false;

    Zput16(ZgetImageAt(listStart + 2u * count), value);
    ++count;
    return true;
}

bool ZDSPZanvorNetlist::ZaddModuleID(juce::uint16 moduleId)
{
    return addListEntry(moduleIdListStart, moduleIdCount, moduleId);
}

bool ZDSPZanvorNetlist::ZaddModuleNumber(juce::uint16 moduleNumber)
{
    return addListEntry(moduleNumberListStart, moduleNumberCount, moduleNumber);
}

juce::uint16 ZDSPZanvorNetlist::ZgetTotalModuleCount() const
{
    juce::uint32 total = 0;
    for (unsigned int core = 0; core < juce::jmin(coreCount, (unsigned int) maxCores); ++core)
        total += moduleCounts[core];
    return (juce::uint16) juce::jmin(total, coreCount * moduleLimitPerCore);
}

const juce::uint8* ZDSPZanvorNetlist::ZgetImageBuffer(juce::uint32& size) const
{
    zfillImageTo(imageSize);
    size = image == nullptr ? 0 : imageSize;
    return image.get();
}

const juce::uint8* ZDSPZanvorNetlist::ZgetNetlistData(juce::uint32& size) const
{
    size = image == nullptr ? 0 : usedSize;
    return image.get();
}

void ZDSPZanvorNetlist::ZsetOptionFlags(juce::uint8 first, juce::uint8 second, juce::uint8 third)
{
    optionFlags = { first, second, third };
}

bool ZDSPZanvorNetlist::ZlookUpModuleNumber(juce::uint16 moduleId, juce::uint16& moduleNumber) const
{
    const auto found = moduleNumbers.find(moduleId);
    if (found == moduleNumbers.end())
        return false;
    moduleNumber = found->second;
    return true;
}

juce::String ZDSPZanvorNetlist::ZlookUpModuleName(juce::uint16 moduleId) const
{
    const auto found = moduleNames.find(moduleId);
    return found == moduleNames.end() ? juce::String() : found->second;
}

//==============================================================================
juce::File ZDSPZanvorNetlist::ZgetCacheFile() const
{
    return ZImageCacheFile::ZgetFile(deviceId, "_Netlist.dat");
}

bool ZDSPZanvorNetlist::ZwriteCacheData(juce::OutputStream& stream) const
{
    return image != nullptr && stream.write(image.get(), usedSize);
}

bool ZDSPZanvorNetlist::ZwriteToCacheFile()
{
    if (deviceId == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPZanvorNetlist->ZwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }
    if (image == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPZanvorNetlist->ZwriteToCacheFile: No netlist image");
        return false;
    }

    return ZwriteDataFile(ZgetCacheFile().getFileName(), "ZDSPZanvorNetlist->ZwriteToCacheFile",
                          [this](juce::OutputStream& stream) { return ZwriteCacheData(stream); });
}

bool ZDSPZanvorNetlist::loadImageBytes(const void* data, size_t size, const juce::String& sizeRefusal)
{
    const auto cores = juce::jmin(coreCount, (unsigned int) maxCores);
    const auto expectedNetlistSize = cores * family.regionSize;
    if (data == nullptr || size < expectedNetlistSize || size > family.ZgetImageSize(cores))
    {
        ZwriteLogString(ZLOG_ERROR, sizeRefusal);
        return false;
    }

    ZallocateImage(cores);
    zfillImageTo(imageSize);
    std::memcpy(image.get(), data, size);
    ZrebuildFromImage((juce::uint32) size);
    return true;
}

bool ZDSPZanvorNetlist::ZloadFromCacheFile()
{
    if (deviceId == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPZanvorNetlist->ZloadFromCacheFile: Cannot load, device ID 0");
        return false;
    }

    const auto file = ZgetCacheFile();
    if (! file.existsAsFile())
    {
        ZwriteLogString(ZLOG_ERROR, "ZDSPZanvorNetlist->ZloadFromCacheFile: File Not Found" + file.getFileName());
        return false;
    }

    juce::MemoryBlock bytes;
    const auto expectedSize = file.getSize();
    if (! file.loadFileAsData(bytes) || (juce::int64) bytes.getSize() != expectedSize)
    {
        ZwriteLogString(ZLOG_ERROR, "ZDSPZanvorNetlist->ZloadFromCacheFile: Cannot read netlist file" + file.getFileName());
        return false;
    }

    return loadImageBytes(bytes.getData(), bytes.getSize(),
                          "ZDSPZanvorNetlist->ZloadFromCacheFile: File data less than netlist size or larger than buffer. "
                          "Invalid netlist file"
                              + file.getFileName());
}

bool ZDSPZanvorNetlist::ZloadFromMemoryBuffer(const void* data, size_t size)
{
    if (deviceId == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPZanvorNetlist->ZloadFromMemoryBuffer: Cannot load, device ID 0");
        return false;
    }
    return loadImageBytes(data, size, "ZDSPZanvorNetlist->ZloadFromMemoryBuffer: data less than netlist size or larger than buffer.");
}

//==============================================================================
bool ZDSPZanvorNetlist::ZwriteDataFile(const juce::String& fileName, const char* logPrefix,
                                       const std::function<bool(juce::OutputStream&)>& writeBytes)
{
    return ZImageCacheFile::ZwriteDataFile(fileName, logPrefix, writeBytes);
}

bool ZDSPZanvorNetlist::ZwriteDumpText(juce::OutputStream& stream, const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (const char c : text)
    {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return stream.write(bytes.data(), bytes.size());
}

std::string ZDSPZanvorNetlist::ZformatDumpRow(int offset, const juce::uint8* b)
{
    char row[96];
    std::snprintf(row, sizeof(row),
                  "%06d: %02x %02x %02x %02x  %02x %02x %02x %02x    %02x %02x %02x %02x  %02x %02x %02x %02x", offset,
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return row;
}

bool ZDSPZanvorNetlist::ZwriteDumpSection(juce::OutputStream& stream, const char* title, const juce::uint8* bytes, int size)
{
    std::string text(title);
    for (int offset = 0; offset + 16 <= size; offset += 16)
        text += ZformatDumpRow(offset, bytes + offset) + " \n";
    return ZwriteDumpText(stream, text);
}

bool ZDSPZanvorNetlist::ZwriteCoreDumpText(unsigned int core, juce::OutputStream& stream) const
{
    if (image == nullptr || core >= juce::jmin(coreCount, (unsigned int) maxCores))
        return false;

    const auto lines = (netlistSize / coreCount - 1) / 4 + 1;
    const auto* region = ZgetImageAt(headerStart[core]);
    std::string text;
    text.reserve(lines * 13);
    for (juce::uint32 line = 0; line < lines; ++line)
    {
        char entry[16];
        const auto* b = region + 4 * line;
        std::snprintf(entry, sizeof(entry), "0x%02x%02x%02x%02x,\n", b[0], b[1], b[2], b[3]);
        text += entry;
    }
    return ZwriteDumpText(stream, text);
}

bool ZDSPZanvorNetlist::ZwriteCoreDump(unsigned int core)
{
    if (image == nullptr || core >= juce::jmin(coreCount, (unsigned int) maxCores))
    {
        ZwriteLogString(ZLOG_ERROR, "ZDSPZanvorNetlist::ZwriteCoreDump: Invalid core number :" + juce::String(core));
        return false;
    }

    return ZwriteDataFile("DSP_debug_" + juce::String(core) + ".txt", "ZDSPZanvorNetlist::ZwriteCoreDump",
                          [this, core](juce::OutputStream& stream) { return ZwriteCoreDumpText(core, stream); });
}

bool ZDSPZanvorNetlist::ZwriteDebugFiles()
{
    if (! ZSystemSettings::Zget().ZgetLogDSPDebug())
        return true;

    bool written = true;
    for (unsigned int core = 0; core < juce::jmin(coreCount, (unsigned int) maxCores); ++core)
        written = ZwriteCoreDump(core) && written;
    return ZwriteDebugDump() && written;
}
