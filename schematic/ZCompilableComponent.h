#pragma once

#include "definitions/ZDSPType.h"
#include "model/ZModuleConnectivityComponent.h"
#include "schematic/ZModuleComponentListener.h"
#include "schematic/ZModulePreset.h"

#include <array>
#include <memory>

class ZCompilableIO;
class ZComponentEditingAttributes;
class ZDSPModuleDefinition;
class ZUniqueAudioIOBufferID;
class ZUniqueLogicIOBufferID;

/** The base of every block a schematic compiles (DSP modules, IO modules, IO cards, control-logic
    blocks): the block's parameter state, and the compile state the compiler's passes fill.

    The parameter state is the current values (a preset numbered 1000), up to 200 stored presets
    and the editing attributes, all owned by the block and saved inside its element; the block tells
    its listeners (controls, its schematic) when values change. The current values follow the module
    definition: one value per parameter address the definition's duplication policies give for the
    block's channel and aux counts, rebuilt when those counts change and kept in place otherwise.

    The compile state (hop count, flags, the points' buffers) is filled by the compile's passes and
    never saved. Subclasses supply the processor kind their parameters are addressed on and the
    four buffer operations. Message thread only.
*/
class ZCompilableComponent : public ZModuleConnectivityComponent
{
public:
    static constexpr int numPresets = ZModulePreset::numStoredPresets;
    static constexpr int currentValuesID = ZModulePreset::currentValuesID;
    /** The number older documents of DSP type 0 blocks give their current values. */
    static constexpr int olderCurrentValuesID = 70;
    static constexpr juce::uint8 moduleChannel = 0xFF;

    ZCompilableComponent();
    ~ZCompilableComponent() override;

    /** Deletes the editing attributes, the current values and every preset, sets aux count and DSP
        type to 0 and the value-list dimensions to -1; then the module base initialises. */
    void ZobjectInitialize() override;

    /** The module base, then (for a compilable target) aux count, DSP type, a clone of the current
        values and of every preset; editing attributes and value-list dimensions are not copied. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The connectivity base, then the PRESET children (1000, and 70 in a DSP type 0 block, become
        the current values; above 199 fails the load), the value-list dimensions or a fresh
        regeneration, then EDIT_ATTR by its DEF_ID, which must make an editing-attributes object. */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The connectivity body; with a non-zero mode (documents that keep values) then the current
        values, presets 0 to 199 and the editing attributes. False at the first refused write. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** The module base's rebuild; on success the value list is regenerated, and a definition with
        DEFINED_PARAM imports "<NAME>_Param_xml". The base's result. */
    bool ZreConstructIOPointsFromDefinition() override;

    //==============================================================================
    virtual bool ZisSignalSourceModule() const { return false; }
    virtual bool ZisSignalOutputModule() const { return false; }
    bool ZisSignalSourceAndOutput() const { return ZisSignalSourceModule() && ZisSignalOutputModule(); }
    virtual juce::String ZgetDefinitionName() const { return {}; }
    virtual int ZgetCore() const { return 0; }

    /** The buffer operations of a block kind: each takes the point kind (which selects the
        allocator) and the two counters the allocators raise to the highest audio and logic buffer
        they handed out. A new buffer for a connected output; return one; the buffer an unconnected
        input reads; the buffer an unconnected output writes. */
    virtual juce::uint16 ZgetNextIOBuffer(int pointKind, juce::uint16& highestAudio, juce::uint16& highestLogic) = 0;
    virtual void ZreleaseIOBuffer(int pointKind, juce::uint16 buffer) = 0;
    virtual juce::uint16 ZgetEmptyInputIOBuffer(int pointKind, juce::uint16& highestAudio,
                                                juce::uint16& highestLogic) = 0;
    virtual juce::uint16 ZgetEmptyOutputIOBuffer(int pointKind, juce::uint16& highestAudio,
                                                 juce::uint16& highestLogic) = 0;

    virtual int ZgetDSPType() const { return dspType; }

    /** The processor kind (0 DSP, 1 control, 2 binary data) a parameter of that value type is
        addressed on. */
    virtual int ZgetParamProcessorKind(int valueType) const = 0;

    /** The hop count: 1 for a signal source, else one more than the highest hop count of the
        connected inputs, handed to the outputs and on to the blocks behind them, which compute
        theirs. False when an input's hop count is not known yet (the block is computed again when
        the next upstream block reaches it) or when a block downstream answered false. A block and
        the blocks it reached answer true at once afterwards.

        The downstream blocks are walked with an explicit work list, so a chain of thousands of
        blocks does not grow the stack; each block is still asked through this function, in the
        order a depth-first recursion would ask. */
    virtual bool ZcompileHopCount();

    /** At the block's own hop level, when it is placed in the module sequence: a buffer for every
        compilable input that is not connected and every compilable output (a new one when
        connected), then the release of what the block consumed. Other levels: nothing. */
    virtual void ZassignIOBuffer(int hopLevel, juce::uint16& highestAudio, juce::uint16& highestLogic);

    /** Once per assignment: returns the buffers of outputs whose every link has been consumed, marks
        the links arriving at the inputs consumed and lets their source blocks do the same. Walks
        upstream with a work list, in the order a recursion would. */
    virtual void ZreleaseIOBuffers();

    /** The editing attributes; subclasses create theirs on first use. */
    virtual ZComponentEditingAttributes* ZgetEditingAttributes() { return editingAttributes.get(); }

    //==============================================================================
    /** Builds or refreshes the current values (see the class comment); with reset every value
        takes its default, with a device read (device id not 0, no reset) new and in-place values
        take the device's value where the device value source has one (never for MODTYPE 1). */
    void zreGenerateCurrentValueList(bool reset, bool readFromDevice, juce::uint64 deviceId);

    /** Sets, for one channel, the default of every NO_PRESET parameter placed per channel. */
    void zreGenerateCurrentValueList(int channel);

    /** The channel form, then the listeners (all values) and the modified mark. */
    void ZupdateChannelCurrentValues(int channel);

    /** Every value to its default (and the definition's parameter resource), then the listeners
        and the modified mark. */
    void ZresetCurrentValuesToDefault();
    void ZresetToDefaultValues() { ZresetCurrentValuesToDefault(); }

    bool ZreadCurrentValuesFromDevice(juce::uint64 deviceId);
    bool ZgetCurrentValue(juce::int32 address, juce::var& value) const;

    /** Sets one current value, tells the listeners and marks the block modified; false without
        current values or when the set fails. */
    bool ZsetCurrentValue(juce::int32 address, const juce::var& value);

    /** ZsetCurrentValue at MT 0, channel 0xFF, aux 0. */
    bool ZsetModuleLevelValue(juce::uint8 parameter, const juce::var& value);
    void ZdeleteCurrentValues();

    /** Per LIMIT parameter, the current values of its number that read as 1, summed. */
    int ZcountActiveLimits() const;

    //==============================================================================
    /** Replaces the current values by the PRESET 1000 of the first DSP_PARAMETER element of the
        named embedded resource that matches the block (definition NAME, NUM_IN, NUM_OUT, aux
        count). Tells nobody: its callers do. On failure the values stay and, except for a resource
        that does not parse (logged), the error text is set. */
    bool ZimportCurrentValueFromResource(const juce::String& resourceName, juce::String& error);

    /** The same from a parameter file (XML type 12); a successful import tells the listeners (all
        values) and marks the block modified. */
    bool ZimportCurrentValueFromFile(const juce::File& file, juce::String& error);

    /** Writes the current values as a parameter file, replacing the target only when the whole
        file was written. */
    bool ZexportCurrentValueToFile(const juce::File& target, juce::String& error) const;

    ZModulePreset* ZgetCurrentValues() const noexcept { return currentValues.get(); }
    ZModulePreset* ZgetPreset(int number) const noexcept;

    //==============================================================================
    /** Replaces slot n with a fresh preset numbered n; n of 200 or more is logged and ignored. */
    void zcreateEmptyPreset(int number);
    bool ZhasPreset(int number) const noexcept { return ZgetPreset(number) != nullptr; }
    void ZdeletePreset(int number);
    bool ZsetCurrentValueToPreset(int number);
    void ZapplyPresetToCurrentValues(int number);
    bool ZcopyCurrentValueToPreset(int number, juce::int32 address);
    bool ZsetPresetValue(int number, juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                         juce::uint8 parameter, const juce::var& value);
    bool ZpresetHasValue(int number, juce::int32 address) const;
    bool ZremovePresetValue(int number, juce::int32 address);
    void ZcollectPresetReportValues(juce::Array<ZModuleValue*>& list, int number, const juce::String& groupText) const;
    bool ZcopyParametersToBuffer() const;
    bool ZcanPasteParameters() const;
    bool ZsupportsPresets() const;
    bool ZsupportsParameterExport() const;

    //==============================================================================
    void ZaddModuleListener(ZModuleComponentListener* listener);
    void ZremoveModuleListener(ZModuleComponentListener* listener);
    ZComponentEditingAttributes* ZgetStoredEditingAttributes() const noexcept { return editingAttributes.get(); }

    //==============================================================================
    /** Walks downstream from this block; false when the walk reaches the start block (a link from
        the start block to this one would close a loop). Marks each block with the stamp
        (ZnextSignalLoopStamp), so one walk visits a block once. Work list, as ZcompileHopCount. */
    bool ZcheckSignalLoop(ZConnectivityComponent* start, int tag, int stamp) override;

    /** The compile state of a new compile: hop count -1, the four flags cleared (inputs resolved
        when the block has no inputs), every point's compile state reset; false when a point holds
        a link that is not compilable. The block kinds' compile initialisations call it. */
    bool ZresetCompileState();

    /** Gives the connected input at the index the buffer, or the input hop count (logged when the
        index or the point does not fit). */
    void ZsetComponentInputIOBuffer(int inputIndex, juce::uint16 buffer);
    void ZsetComponentInputHopCount(int inputIndex, int count);

    /** The connected compilable input at the index; null (logged with the operation's texts) when
        the index is beyond the inputs or the point is missing, not compilable or not connected. */
    ZCompilableIO* ZfindConnectedInput(int inputIndex, const char* operation) const;

    /** True when no input point is a connected compilable point. */
    bool ZhasNoConnectedInput() const;

    /** A physical IO card's buffer of its point at the index; 0xFFFF for every other block. */
    virtual juce::uint16 ZgetIOBufferForPhysicalPoint(int pointIndex) const;

    /** Make the allocators the class-wide current ones for one compile, and clear them. One
        storage: the allocators' own current pointers (ZScopedIOBufferAllocators does the same on
        every way out of a compile). */
    static void ZsetIOBufferAllocators(ZUniqueAudioIOBufferID* audio, ZUniqueLogicIOBufferID* logic) noexcept;
    static void ZclearIOBufferAllocators() noexcept;

    void ZsetReadyForAssignment(bool ready) noexcept { readyForAssignment = ready; }
    bool ZisReadyForAssignment() const noexcept { return readyForAssignment; }
    bool ZisHopCountDone() const noexcept { return hopCountDone; }
    bool ZareBuffersReleased() const noexcept { return buffersReleased; }
    int ZgetLoopVisitStamp() const noexcept { return loopVisitStamp; }

    void ZsetHopCount(int count) noexcept { hopCount = count; }
    int ZgetHopCount() const noexcept { return hopCount; }
    void ZsetModuleSequenceNumber(juce::uint16 number) noexcept { moduleSequenceNumber = number; }
    juce::uint16 ZgetModuleSequenceNumber() const noexcept { return moduleSequenceNumber; }
    void ZsetDSPType(int type) noexcept { dspType = type; }
    int ZgetAuxCount() const noexcept { return auxCount; }
    void ZsetAuxCount(int count) noexcept { auxCount = count; }

    /** The module definition, or null. */
    const ZDSPModuleDefinition* ZgetModuleDefinition() const;

protected:
    /** Tells every listener (a copy of the list; one removed meanwhile is skipped). */
    void znotifyCurrentValueUpdated(juce::int32 address, bool allValues);

    /** The channel and aux dimensions of the value list: NUM_IN (at least 1), and NUM_OUT when above
        0, else the aux count (at least 1). */
    int zvalueListChannels() const;
    int zvalueListAuxes() const;

    juce::uint16 moduleSequenceNumber = 0;
    int hopCount = -1;
    int highestInputHopCount = 0;
    bool inputsResolved = false;
    bool hopCountDone = false;
    bool readyForAssignment = false;
    bool buffersReleased = false;
    int dspType = ZDSPType::quarvine;
    int auxCount = 0;
    std::unique_ptr<ZModulePreset> currentValues;
    std::array<std::unique_ptr<ZModulePreset>, numPresets> presets;
    std::unique_ptr<ZComponentEditingAttributes> editingAttributes;
    std::array<int, 3> valueListDimensions { -1, -1, -1 };
    juce::Array<ZModuleComponentListener*> listeners;
    int loopVisitStamp = 0;

private:
    friend struct ZCompileWalks;

    /** Steps of ZcompileHopCount before the downstream walk; false with the answer when there is
        nothing to walk (already done, or an input not known yet). */
    bool zstartHopCount(bool& answer);

    /** Steps of ZreleaseIOBuffers before the inputs: the outputs whose links were all consumed
        return their buffers. False when the block was released already. */
    bool zreleaseOutputs();

    bool zimportParameterElements(const juce::XmlElement& root, juce::String& error);
    juce::String zvalueLogSuffix(int channel, int parameter) const;
    std::unique_ptr<ZModulePreset> zmakePreset(int number);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCompilableComponent)
};
