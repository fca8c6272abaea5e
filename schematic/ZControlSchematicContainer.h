#pragma once

#include "definitions/ZDSPType.h"
#include "model/ZControlSchematicInterface.h"
#include "model/ZDocumentContainer.h"
#include "schematic/ZControlBlockHooks.h"

class ZDSPZanvorNetlist;

/** The project's control schematic: the control-logic blocks of a project and the links between
    them, saved inside the project file as its CTL_SCHEMATIC element. One per project, made by the
    project through the factory.

    Besides the document it keeps two compile results: the highest logic buffer id the last
    controller compile assigned (MAX_IO_BUF) and the generic-protocol numbers the control IO blocks
    use (INSTALLED_DRIVERS). The blocks are reached through ZControlBlockHooks, which the
    block classes implement. Owns its blocks. Message thread only; a compile sets the process-wide
    current IO-buffer allocators for its duration and so never overlaps a DSP compile. */
class ZControlSchematicContainer : public ZDocumentContainer, public ZControlSchematicInterface
{
public:
    /** The control-logic blocks. */
    int ZgetLibraryKind() const override { return 3; }

    static constexpr int definitionId = 130022;
    static constexpr int editorDefinitionId = 220017;
    static constexpr int editorPanelType = 4;
    /** The kind bit the control schematic answers to. */
    static constexpr int controlSchematicKindMask = 0x100;
    /** What every block inside answers as its device's component id. */
    static constexpr juce::uint16 controlSchematicDeviceCompID = 0xFFFE;
    /** The DSP type every block added here takes. */
    static constexpr int controlBlockDSPType = ZDSPType::tolven;
    /** Limits at which a block stops writing netlist parameters. */
    static constexpr juce::uint32 parameterLimit = 16384;
    static constexpr juce::uint32 meterLimit = 2048;

    ZControlSchematicContainer();
    ~ZControlSchematicContainer() override;

    //==============================================================================
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                             juce::OwnedArray<ZBaseObject>& editors) override;
    bool ZmatchesContainerKind(int kindMask) const override;

    /** A compilable block takes DSP type 1; the document grows to the content plus its margins. */
    void ZaddChild(ZBaseObject* child) override;

    juce::uint16 ZgetDeviceCompID() override { return controlSchematicDeviceCompID; }

    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;

    //==============================================================================
    /** The pre-compile with Tolven allocators of its own (both from 0), current only while it
        runs; the blocks keep what it assigned, the document nothing. */
    bool ZcheckControlSchematic(int& errorLevel, juce::String& errorText) override;

    /** Pre-compiles with Tolven allocators from 0, binds the blocks' parameters to the devices of
        the tables, gives every block its place in the sequence as run order and its buffer tables,
        stores the highest logic buffer and the drivers used, and writes the document with values.
        The text out is what the file received; empty when anything failed. The allocators are
        cleared on every way out. */
    bool ZcompileProjectControlSchematic(const juce::File& file, const DeviceIDTable& deviceIds,
                                         const DeviceValueTable& deviceKeyLists, juce::String& textOut, int& errorLevel,
                                         juce::String& errorText) override;

    //==============================================================================
    /** Writes the document as an XML file of type 1 (with or without values) and gives its text:
        exactly the bytes the file received. The target is replaced only by the complete file;
        on failure it is untouched and the text is empty. Clears the modified flag on success. */
    bool ZsaveControlSchematicXML(const juce::File& file, juce::String& textOut, bool withValues);
    bool ZsaveControlSchematicXML(const juce::File& file, juce::String& textOut);

    /** Every control block, in child order, writes its parameters into the controller's netlist.
        At the first block that fails, the cause is told from the counts (parameters over 16384,
        else meters over 2048, else an internal error SCH0006) and the error level becomes 2. The
        two spare arguments are kept for callers and ignored. */
    bool ZgenerateNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount, int spareA, int spareB,
                               ZDSPZanvorNetlist& netlist, int& errorLevel, juce::String& errorText);

    //==============================================================================
    int ZgetMaxIOBuffer() const noexcept { return maxIOBuffer; }
    const juce::Array<int>& ZgetInstalledDrivers() const noexcept { return installedDrivers; }

    /** Replaces the installed-driver list by the protocol numbers of the blocks' generic
        bindings, once each, in child order. */
    void ZrebuildInstalledDrivers();
    /** Appends the number unless the list holds it. */
    void ZaddInstalledDriver(int protocol);
    void ZclearInstalledDrivers();

    /** For every block bound to a generic identity of a device in the table: that device's
        protocol number. */
    void ZbindGenericProtocolNumbers(const ZControlBlockHooks::ProtocolTable& protocolsByDevice) override;

    /** Appends the installed drivers the list does not hold yet. */
    void ZcollectProtocolIDs(juce::Array<int>& protocols) const;
    /** Appends, in child order, the protocol numbers of the blocks' generic bindings the list does
        not hold yet. */
    void ZcollectIOModuleProtocolIDs(juce::Array<int>& protocols) const;

    /** The blocks of the schematic that take part in a compile, in child order. */
    juce::Array<ZControlBlockHooks*> ZgetControlBlocks() const;

protected:
    /** Orders the blocks and assigns their buffers; the current allocators must be set. Counts the
        blocks and their buffer needs, computes hop counts from the sources and the blocks nothing
        feeds, puts outputs last, then places the blocks level by level (1 up to the block count)
        into the sequence, each taking its buffers. False with CTL0002 and error level 2 when not
        every block could be placed (a loop, a hop count that never resolved); the current
        allocators are cleared then. */
    bool zpreCompileSchematic(juce::Array<ZControlBlockHooks*>& sequence, juce::uint16& blockCount,
                              juce::uint16& pointTotal, juce::uint16& highestAudioBuffer,
                              juce::uint16& highestLogicBuffer, int& errorLevel, juce::String& errorText);

private:
    int maxIOBuffer = 0;
    juce::Array<int> installedDrivers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlSchematicContainer)
};
