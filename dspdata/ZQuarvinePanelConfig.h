#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <limits>
#include <vector>

/** The panel device document a Quarvine panel receives, with an optional second document (the
    generic protocol of control and wall panels) that the hash leaves out. Cached as
    "<device id>_Panel.xml" (the main document only). */
class ZQuarvinePanelConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZQuarvinePanelConfig>;

    ~ZQuarvinePanelConfig() override;

    void ZsetDeviceID(juce::uint64 deviceId) noexcept { this->deviceId = deviceId; }
    void ZallocateData(int n);
    void ZallocateExtraData(int n);
    void ZfreeExtraData();
    juce::uint8* ZgetData(int& size) noexcept;
    juce::uint8* ZgetExtraData(int& size) noexcept;

    /** The MD5 of the main data only. */
    juce::String ZgenerateHash();
    const juce::String& ZgetHash() const noexcept { return hash; }
    bool ZwriteToCacheFile() const;

private:
    juce::uint64 deviceId = 0;
    juce::String hash;
    std::vector<juce::uint8> data, extraData;
};

/** What a mini-panel control writes for one bound DSP parameter. The limits of the parameter's
    definition, when there is one, narrow the control's own. */
struct ZMiniPanelRecord
{
    static constexpr int unsetStep = std::numeric_limits<int>::max();

    juce::uint64 deviceId = 0;
    juce::uint16 moduleId = 0;
    juce::uint8 moduleType = 0;
    juce::String moduleName;
    juce::uint8 channel = 0, aux = 0, parameter = 0;
    int maximum = 0, minimum = 0, step = unsetStep, value = 0;
    juce::uint8 controllerId = 0;
    bool reverse = false;

    bool hasDefinition = false;
    int definitionMaximum = 0, definitionMinimum = 0, definitionStep = 0;
};

/** The binary configuration of a Quarvine mini panel: 240 records of 64 bytes, 0xFF until
    written. The hash and the cache file "<device id>_MiniPanel.dat" cover the records written,
    padded with 0xFF to a multiple of 1024 bytes. */
class ZQuarvineMiniPanelConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZQuarvineMiniPanelConfig>;

    static constexpr juce::uint32 recordSize = 64, recordCount = 240, dataCapacity = recordSize * recordCount;

    ZQuarvineMiniPanelConfig();
    ~ZQuarvineMiniPanelConfig() override;

    void ZsetDeviceID(juce::uint64 deviceId) noexcept { this->deviceId = deviceId; }
    void ZclearData();
    void ZsetDataSize(juce::uint32 n) noexcept;
    juce::uint32 ZgetDataSize() const noexcept { return dataSize; }
    bool ZisFull() const noexcept { return writePosition >= dataCapacity; }
    void ZgetPaddedSize(juce::uint32& size) const noexcept;
    const juce::uint8* ZgetData() const noexcept { return data.data(); }

    juce::String ZgenerateHash();
    const juce::String& ZgetHash() const noexcept { return hash; }

    bool ZwriteToCacheFile() const;
    bool ZloadFromCacheFile();

    /** The record of a control bound to a parameter; once per listed device when the list is not
        empty (that device's id at offset 0). Records beyond the 240th are left out and the answer
        is then false, so that the panel is not reported as loaded whole. */
    bool ZwriteRecords(const ZMiniPanelRecord& record, const juce::Array<juce::uint64>& deviceIds = {});
    /** The 64 x 0xFF record of a control with no bound parameter; false when it did not fit. */
    bool ZwriteUnboundRecord();

private:
    juce::uint8* ZnextRecord();

    juce::uint64 deviceId = 0;
    juce::String hash;
    std::array<juce::uint8, dataCapacity> data;
    juce::uint32 writePosition = 0, dataSize = 0;
};

/** An image a panel widget shows, shared between the widget and the uploads that send it: an
    upload keeps the bytes alive after the widget is gone. */
struct ZPanelImageBlock : public juce::ReferenceCountedObject
{
    using Ptr = juce::ReferenceCountedObjectPtr<ZPanelImageBlock>;
    juce::MemoryBlock data;
};

/** The images a Quarvine panel receives, in the order they were added. */
class ZQuarvinePanelImageConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZQuarvinePanelImageConfig>;

    ~ZQuarvinePanelImageConfig() override;

    void ZsetDeviceID(juce::uint64 deviceId) noexcept { this->deviceId = deviceId; }
    /** Appends the image; the name it gets on the device, "PanelImage_<count>.img". */
    juce::String ZaddImage(ZPanelImageBlock::Ptr image);
    void ZremoveAllImages();
    /** A copy of the list: its entries keep their images alive for as long as the copy lives. */
    juce::ReferenceCountedArray<ZPanelImageBlock> ZgetImages() const;

private:
    juce::uint64 deviceId = 0;
    juce::ReferenceCountedArray<ZPanelImageBlock, juce::CriticalSection> images; // uploads copy it from their threads
};

/** The web files a Quarvine panel receives: single files and whole folders with their targets. */
class ZQuarvineWebFileListConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZQuarvineWebFileListConfig>;

    ~ZQuarvineWebFileListConfig() override;

    void ZsetDeviceID(juce::uint64 deviceId) noexcept { this->deviceId = deviceId; }
    void ZaddFileEntry(const juce::String& source, const juce::String& target);
    void ZaddFolderEntry(const juce::String& source, const juce::String& target);
    void ZclearEntries();
    const juce::StringArray& ZgetFileSources() const noexcept { return fileSources; }
    const juce::StringArray& ZgetFileTargets() const noexcept { return fileTargets; }
    const juce::StringArray& ZgetFolderSources() const noexcept { return folderSources; }
    const juce::StringArray& ZgetFolderTargets() const noexcept { return folderTargets; }

private:
    juce::uint64 deviceId = 0;
    juce::StringArray fileSources, fileTargets, folderSources, folderTargets;
};
