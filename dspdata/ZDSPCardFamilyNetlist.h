#pragma once

#include "dspdata/ZDSPZanvorNetlist.h"

/** What the Tolven and Kelbrandor netlists share: behind the core regions (N bytes) the module-id
    list at N, the module-number list at N + 0x1000, 64 action-trigger blocks of 256 bytes at
    N + 0x2000 and the string area at N + 0x6000; and the side data that the device compile prepares
    and the device proxy sends with the netlist (card configuration, network logic and voltage
    configurations, generic-protocol data, protocol ids).

    The string area holds "path:value" segments joined by ";": string values are followed by a zero
    byte, and one carriage return ends the last segment. */
class ZDSPCardFamilyNetlist : public ZDSPZanvorNetlist
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPCardFamilyNetlist>;

    static constexpr juce::uint32 moduleNumberListOffset = 0x1000;
    static constexpr juce::uint32 actionTriggerOffset = 0x2000;
    static constexpr juce::uint32 stringAreaOffset = 0x6000;
    static constexpr int actionTriggerChannels = 64;
    static constexpr int actionTriggerBlockSize = 256;
    static constexpr int maxCardConfigWords = 24;
    static constexpr int networkConfigEntries = 64;
    static constexpr int networkConfigEntrySize = 12;
    static constexpr juce::uint32 networkConfigSize = networkConfigEntries * networkConfigEntrySize;

    ~ZDSPCardFamilyNetlist() override;

    /** Refuses more than three cores (log, nothing changed); otherwise allocates, zeroes the
        headers, empties the lists and the string area and clears the card configuration. The
        network configurations, generic-protocol data and protocol ids are kept. */
    void ZinitializeNetlistHeader(juce::uint64 deviceId, unsigned int cores) override;

    /** "DSP_paramDebug.txt": both module lists, the action-trigger blocks and the parameter
        segments. */
    bool ZwriteDebugDump() override;
    bool ZwriteDebugDumpText(juce::OutputStream& stream) const override;

    //==============================================================================
    /** Append a string or numeric segment to the string area; false, with nothing changed, when it
        does not fit. The used size then ends behind the segment. */
    bool ZaddNextStringSegment(const juce::String& targetPath, const juce::String& value);
    bool ZaddNextNumericSegment(const juce::String& targetPath, int value);
    juce::uint32 ZgetStringAreaPosition() const noexcept { return stringAreaPosition; }

    /** Writes an action-trigger block: 1, the preset number (16-bit) and 253 bytes 0xFF. */
    bool ZsetActionTriggerBlock(int channel, juce::uint16 presetNumber);

    //==============================================================================
    /** Entries 0 to 63: device id (64-bit) and value (32-bit), big-endian. */
    void ZsetNetworkLogicConfig(int index, juce::uint64 deviceIdOfEntry, juce::uint32 value);
    void ZsetNetworkVoltageConfig(int index, juce::uint64 deviceIdOfEntry, juce::uint32 value);
    const juce::uint8* ZgetNetworkLogicConfig(juce::uint32& size) const;
    const juce::uint8* ZgetNetworkVoltageConfig(juce::uint32& size) const;

    void ZaddCardConfig(juce::uint32 word);
    /** Copies the first n of the given words when n is at most 24 and at most the number given;
        answers the new count, or 0 with nothing changed. */
    int ZsetCardConfig(int n, const juce::uint32* words, int wordsGiven);
    void ZclearCardConfig();
    /** The words and their size in bytes. */
    const juce::uint32* ZgetCardConfig(juce::uint32& sizeInBytes) const;

    /** A new zero-filled buffer of that size for the caller to fill. */
    juce::uint8* ZallocateGenericProtocolData(juce::uint32 size);
    void ZclearGenericProtocolData();
    const juce::uint8* ZgetGenericProtocolData(juce::uint32& size) const;

    void ZsetProtocolIDText(const juce::String& text) { protocolIdText = text; }
    const juce::String& ZgetProtocolIDText() const noexcept { return protocolIdText; }

protected:
    explicit ZDSPCardFamilyNetlist(const ZDSPNetlistFamily& familyToUse);

    /** ZinitializeNetlistHeader's work; false when the core count was refused. */
    bool ZinitializeCardFamily(juce::uint64 deviceId, unsigned int cores);

    /** The bytes of the string area that hold segments: up to the used size. */
    juce::uint32 usedStringAreaBytes() const noexcept;

    /** Everything before the string area: the string area, nearly all of the image, is filled as
        the segments grow into it. */
    juce::uint32 zinitialFillSize(juce::uint32 newNetlistSize, juce::uint32 newImageSize) const noexcept override;

private:
    void setNetworkConfig(std::array<juce::uint8, networkConfigSize>& table, const char* setterName, int index,
                          juce::uint64 deviceIdOfEntry, juce::uint32 value);
    bool addSegment(bool isString, const juce::String& targetPath, const juce::String& valueText);

    juce::uint32 stringAreaPosition = 0;
    int cardConfigCount = 0;
    std::array<juce::uint32, maxCardConfigWords> cardConfig {};
    juce::uint32 genericProtocolSize = 0;
    juce::HeapBlock<juce::uint8> genericProtocolData;
    juce::String protocolIdText;
    std::array<juce::uint8, networkConfigSize> networkLogicConfig {};
    std::array<juce::uint8, networkConfigSize> networkVoltageConfig {};
};
