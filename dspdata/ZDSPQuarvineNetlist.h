#pragma once

#include "dspdata/ZDSPZanvorNetlist.h"

class ZDSPZanvorParameterID;

/** The 64 KiB netlist image of a Quarvine processor: one 4 KiB core, then fixed sections in which
    entry i of every parameter section describes parameter i (4094 parameters), the module names
    (8 bytes each), a reserved network configuration and the two module lists of 512 entries. */
class ZDSPQuarvineNetlist : public ZDSPZanvorNetlist
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPQuarvineNetlist>;

    static constexpr int maxParameters = 4094;
    static constexpr int moduleNameSize = 8;

    /** Section starts in the image. */
    enum Section : juce::uint32
    {
        moduleNumberSection = 0x1000,
        channelSection = 0x3000,
        auxSection = 0x5000,
        parameterNumberSection = 0x7000,
        modTypeSection = 0x9000,
        defaultValueSection = 0xA000,
        moduleNameSection = 0xE000,
        networkConfigSection = 0xF000,
        moduleIdListSection = 0xF400,
        moduleNumberListSection = 0xF800
    };
    static constexpr juce::uint32 moduleNameSectionSize = 0x1000;

    ZDSPQuarvineNetlist();
    ~ZDSPQuarvineNetlist() override;

    /** Refuses any core count but 1 (log, nothing changed). */
    void ZinitializeNetlistHeader(juce::uint64 deviceId, unsigned int cores) override;
    /** The base step, then the module-name table from the name section. */
    void ZrebuildFromImage(juce::uint32 usedSize) override;
    /** "DSP_paramDebug.txt": every section as hex rows. */
    bool ZwriteDebugDump() override;
    bool ZwriteDebugDumpText(juce::OutputStream& stream) const override;

    /** Each stores its value at its own next entry; false once 4094 entries are written. */
    bool ZaddParamModuleID(juce::uint16 moduleId);
    bool ZaddParamChannel(juce::uint16 channel);
    bool ZaddParamAux(juce::uint16 aux);
    bool ZaddParamNumber(juce::uint16 parameterNumber);
    bool ZaddParamModType(juce::uint8 moduleType);
    bool ZaddParamDefault(juce::uint32 defaultValue);

    /** The first 8 bytes of the name's UTF-8, zero-filled to 8; false when the section is full. */
    bool ZaddModuleName(const juce::String& name);

    /** Fills the identity from parameter entry index. False for an index outside 0 .. 4093 (with a
        log line) and, silently, for an entry that holds no parameter. */
    bool ZobtainParamIDFromIndex(int index, ZDSPZanvorParameterID& identity);

private:
    bool addParameterEntry(juce::uint16& position, Section section, int width, juce::uint32 value);

    enum EntryKind
    {
        moduleNumberEntry,
        channelEntry,
        auxEntry,
        parameterNumberEntry,
        modTypeEntry,
        defaultValueEntry,
        numEntryKinds
    };
    std::array<juce::uint16, numEntryKinds> entryPositions {};
    juce::uint16 moduleNamePosition = 0;
};
