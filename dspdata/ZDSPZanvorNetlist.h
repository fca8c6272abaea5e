#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <map>
#include <string>

/** The fixed figures of one DSP family's netlist image. The image is the core regions (one per
    core, regionSize bytes each) followed by the family area. */
struct ZDSPNetlistFamily
{
    const char* className;
    juce::uint32 minCores, maxCores;
    juce::uint32 regionSize;
    juce::uint32 moduleLimitPerCore;
    juce::uint32 familyAreaSize;
    /** Room of the module-id list and of the module-number list, in entries. */
    juce::uint32 moduleListRoom;
    /** Bytes behind the core regions that count as used right after initialisation; the whole
        family area when it equals familyAreaSize. */
    juce::uint32 usedBehindCores;

    constexpr juce::uint32 ZgetImageSize(juce::uint32 cores) const noexcept { return cores * regionSize + familyAreaSize; }
    constexpr juce::uint32 ZgetInitialUsedSize(juce::uint32 cores) const noexcept
    {
        return cores * regionSize + usedBehindCores;
    }
    constexpr bool ZacceptsCores(juce::uint32 cores) const noexcept { return cores >= minCores && cores <= maxCores; }
};

/** The three families. Tolven and Kelbrandor processors have up to three 8 KiB cores and a 1 MiB
    string area; Quarvine processors have one 4 KiB core and fixed parameter sections. */
namespace ZDSPNetlistFamilies
{
inline constexpr ZDSPNetlistFamily tolven { "ZDSPTolvenNetlist", 0, 3, 8192, 1024, 0x106000, 2048, 0x6000 };
inline constexpr ZDSPNetlistFamily kelbrandor { "ZDSPKelbrandorNetlist", 0, 3, 8192, 1024, 0x106000, 2048, 0x6000 };
inline constexpr ZDSPNetlistFamily quarvine { "ZDSPQuarvineNetlist", 1, 1, 4096, 512, 0xF000, 512, 0xF000 };
} // namespace ZDSPNetlistFamilies

/** The binary image of a compiled DSP schematic that a device runs: per core a 24-byte header and
    the module records, then a family area with the module lists and the parameter data.

    Big-endian throughout; bytes that nothing writes keep the 0xFF fill of a new image. The image is
    filled once by a compile (initialise, append records and list entries, set the header fields,
    write the region lengths, generate the hash) and then shared read-only with the device proxies,
    which send ZgetNetlistData and keep a copy in "<device id>_Netlist.dat".

    Runs on the message thread; a filled netlist may be read from other threads afterwards. */
class ZDSPZanvorNetlist : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPZanvorNetlist>;

    static constexpr int maxCores = 3;
    static constexpr juce::uint32 coreHeaderSize = 24;

    /** Offsets of the core header fields. */
    enum HeaderField
    {
        headerModules = 0,
        headerAudioIOBuffers = 2,
        headerIOPins = 4,
        headerIIR = 6,
        headerEQ = 8,
        headerBands = 10,
        headerInterCoreAudioBuffers = 14,
        headerFIR = 16,
        headerLogicIOBuffers = 20,
        headerSamplingRate = 23
    };

    ~ZDSPZanvorNetlist() override;

    //==============================================================================
    /** Stores device id and core count and zeroes every core header. The families check the core
        count and allocate first. */
    virtual void ZinitializeNetlistHeader(juce::uint64 deviceId, unsigned int cores);

    /** Keeps an image of the family's size for that many cores; otherwise replaces it with a new
        0xFF-filled one (filled up to zinitialFillSize at once, the rest as it comes into use). Sets
        the netlist and image sizes and the per-core header and end-marker positions. */
    virtual void ZallocateImage(unsigned int cores);

    /** Writes each core's write position at region size - 4, followed by 0x0000. */
    virtual void ZwriteCoreRegionLengths();

    /** Re-derives the module counts and the module-number table from image bytes that were just
        replaced. Never reads beyond a list's room. */
    virtual void ZrebuildFromImage(juce::uint32 usedSize);

    /** MD5 of the core regions as 32 lower-case hex digits; stored as the hash. */
    virtual juce::String ZgenerateHash();

    /** Writes the family's parameter dump into the application data folder; false with a log line
        when the file could not be written (the previous file is then unchanged). */
    virtual bool ZwriteDebugDump() = 0;

    //==============================================================================
    /** Appends one big-endian word to the core's region. False for an invalid core or when the
        position reaches the netlist size; the position then stays at the netlist size, marking
        the region as full. With core count 0 nothing is stored and the answer is true. */
    bool ZwriteBinaryDataArray(unsigned int core, juce::uint16 word);

    juce::uint16 ZgetNetlistPos(unsigned int core) const;

    void ZsetHeaderNumOfModule(unsigned int core, juce::uint16 count);
    void ZsetHeaderNumOfAudioIOBuffer(unsigned int core, juce::uint16 count);
    void ZsetHeaderNumOfIOPin(unsigned int core, juce::uint16 count);
    /** The devices count IIR, EQ, band and FIR resources themselves: these four store 0. */
    void ZsetHeaderNumOfIIR(unsigned int core, juce::uint16 count);
    void ZsetHeaderNumOfEQ(unsigned int core, juce::uint16 count);
    void ZsetHeaderNumOfBand(unsigned int core, juce::uint16 count);
    void ZsetHeaderNumOfInterCoreAudioBuffer(unsigned int core, juce::uint16 count);
    void ZsetHeaderNumOfFIR(unsigned int core, juce::uint32 count);
    void ZsetHeaderNumOfLogicIOBuffer(unsigned int core, juce::uint16 count);
    void ZsetHeaderSamplingRate(unsigned int core, juce::uint8 rateCode);

    /** Append one entry to the module-id or module-number list while the count is below core count
        x module limit and below the list's room. With core count 0: nothing stored, true. */
    bool ZaddModuleID(juce::uint16 moduleId);
    bool ZaddModuleNumber(juce::uint16 moduleNumber);

    /** The sum of the per-core module counts, at most core count x module limit. */
    juce::uint16 ZgetTotalModuleCount() const;

    /** The whole image and its size. */
    const juce::uint8* ZgetImageBuffer(juce::uint32& size) const;
    /** The image and the used size: what is sent to the device and kept in the cache file. */
    const juce::uint8* ZgetNetlistData(juce::uint32& size) const;

    unsigned int ZgetNumberOfCores() const noexcept { return coreCount; }
    juce::uint64 ZgetDeviceID() const noexcept { return deviceId; }
    juce::uint32 ZgetNetlistSize() const noexcept { return netlistSize; }
    juce::uint32 ZgetImageSize() const noexcept { return imageSize; }
    juce::uint32 ZgetUsedSize() const noexcept { return usedSize; }
    juce::uint32 ZgetModuleLimitPerCore() const noexcept { return moduleLimitPerCore; }
    juce::uint16 ZgetModuleIDCount() const noexcept { return moduleIdCount; }
    juce::uint16 ZgetModuleNumberCount() const noexcept { return moduleNumberCount; }
    const ZDSPNetlistFamily& ZgetFamily() const noexcept { return family; }

    void ZsetOptionFlags(juce::uint8 first, juce::uint8 second, juce::uint8 third);
    juce::uint8 ZgetSchedulerFlag() const noexcept { return optionFlags[1]; }
    juce::uint8 ZgetControlSchematicFlag() const noexcept { return optionFlags[2]; }

    const juce::String& ZgetHash() const noexcept { return hash; }

    /** The compiled module number of a module id after ZrebuildFromImage; false when unknown. */
    bool ZlookUpModuleNumber(juce::uint16 moduleId, juce::uint16& moduleNumber) const;
    /** The module name of a module id (Quarvine images only); empty when unknown. */
    juce::String ZlookUpModuleName(juce::uint16 moduleId) const;

    //==============================================================================
    /** "<device id>_Netlist.dat" in the application data folder. */
    juce::File ZgetCacheFile() const;

    /** Writes the used bytes to the cache file, replacing it only when complete. */
    bool ZwriteToCacheFile();
    /** The stream part of ZwriteToCacheFile: the used bytes; false at the first refused write. */
    bool ZwriteCacheData(juce::OutputStream& stream) const;

    /** Reads the cache file into the image (sized from the current core count) and rebuilds the
        tables. False, with the image unchanged, when the file is missing, unreadable or of a size
        outside netlist size .. image size. */
    bool ZloadFromCacheFile();
    bool ZloadFromMemoryBuffer(const void* data, size_t size);

    /** "DSP_debug_<core>.txt": the core region as one "0x%02x%02x%02x%02x," line per 4 bytes. */
    bool ZwriteCoreDump(unsigned int core);
    bool ZwriteCoreDumpText(unsigned int core, juce::OutputStream& stream) const;

    /** With the LOG_DSP_DEBUG setting on, writes the dump of every core and the family's dump (a
        successful compile calls this); true when the setting is off or every file was written. */
    bool ZwriteDebugFiles();

    /** The stream part of ZwriteDebugDump. */
    virtual bool ZwriteDebugDumpText(juce::OutputStream& stream) const = 0;

protected:
    explicit ZDSPZanvorNetlist(const ZDSPNetlistFamily& familyToUse);

    /** The family's initialisation up to its own section step: checks the core count (logging
        refusalText), sets the module limit, allocates and runs the base step. False when refused. */
    bool ZbeginFamilyInitialisation(juce::uint64 deviceIdToUse, unsigned int cores, const char* refusalText);

    juce::uint8* ZgetImageAt(juce::uint32 offset) noexcept { return image.get() + offset; }
    const juce::uint8* ZgetImageAt(juce::uint32 offset) const noexcept { return image.get() + offset; }
    bool ZhasImage() const noexcept { return image != nullptr; }

    /** How much of a new image is 0xFF-filled at once: all of it, unless a family fills its tail
        only as it writes there (zfillImageTo). A new image is up to a megabyte and more, and
        touching all of it is most of a small design's compile. */
    virtual juce::uint32 zinitialFillSize(juce::uint32 newNetlistSize, juce::uint32 newImageSize) const noexcept;

    /** Gives the bytes of the image up to `end` their 0xFF fill where they have none yet. Every
        byte the image hands out (to a reader or a writer) must be filled first. */
    void zfillImageTo(juce::uint32 end) const noexcept;

    /** Writes a file of the application data folder through a safe writer; logs failures. */
    static bool ZwriteDataFile(const juce::String& fileName, const char* logPrefix,
                               const std::function<bool(juce::OutputStream&)>& writeBytes);

    /** Writes text with every "\n" as CR LF; false at the first refused write. */
    static bool ZwriteDumpText(juce::OutputStream& stream, const std::string& text);
    /** One dump row of 16 bytes: "%06d: %02x ..." with the offset first, without the line end. */
    static std::string ZformatDumpRow(int offset, const juce::uint8* bytes);
    /** A title and the bytes of a section as rows, each ended by " \n". */
    static bool ZwriteDumpSection(juce::OutputStream& stream, const char* title, const juce::uint8* bytes, int size);

    void ZsetUsedSize(juce::uint32 size) noexcept { usedSize = size; }

    const ZDSPNetlistFamily& family;

    juce::uint64 deviceId = 0;
    juce::String hash;
    juce::HeapBlock<juce::uint8> image;
    juce::uint32 imageSize = 0;
    // The image's bytes from its start that hold the fill or written data.
    mutable juce::uint32 filledSize = 0;
    juce::uint32 usedSize = 0;
    juce::uint32 netlistSize = 0;
    unsigned int coreCount = 1;
    juce::uint32 moduleLimitPerCore = 0;
    std::array<juce::uint8, 3> optionFlags {};

    std::array<juce::uint32, maxCores> headerStart {};
    std::array<juce::uint32, maxCores> endMarker {};
    std::array<juce::uint16, maxCores> writePosition { coreHeaderSize, coreHeaderSize, coreHeaderSize };

    juce::uint32 actionTriggerStart = 0;
    juce::uint32 stringAreaStart = 0;
    juce::uint32 moduleIdListStart = 0;
    juce::uint32 moduleNumberListStart = 0;

    std::array<juce::uint16, maxCores> moduleCounts {};
    std::map<juce::uint16, juce::String> moduleNames;
    std::map<juce::uint16, juce::uint16> moduleNumbers;
    juce::uint16 moduleIdCount = 0;
    juce::uint16 moduleNumberCount = 0;

private:
    bool setHeaderField(const char* setterName, unsigned int core, HeaderField field, int width, juce::uint32 value);
    bool addListEntry(juce::uint32 listStart, juce::uint16& count, juce::uint16 value);
    bool loadImageBytes(const void* data, size_t size, const juce::String& sizeRefusal);

    JUCE_DECLARE_NON_COPYABLE (ZDSPZanvorNetlist)
};

/** Big-endian stores and reads on image bytes. */
namespace ZNetlistBytes
{
inline void Zput16(juce::uint8* at, juce::uint32 value) noexcept
{
    at[0] = (juce::uint8) (value >> 8);
    at[1] = (juce::uint8) value;
}
inline void Zput32(juce::uint8* at, juce::uint32 value) noexcept
{
    Zput16(at, value >> 16);
    Zput16(at + 2, value);
}
inline void Zput64(juce::uint8* at, juce::uint64 value) noexcept
{
    Zput32(at, (juce::uint32) (value >> 32));
    Zput32(at + 4, (juce::uint32) value);
}
inline juce::uint16 Zget16(const juce::uint8* at) noexcept { return (juce::uint16) ((at[0] << 8) | at[1]); }
inline juce::uint32 Zget32(const juce::uint8* at) noexcept { return ((juce::uint32) Zget16(at) << 16) | Zget16(at + 2); }
} // namespace ZNetlistBytes
