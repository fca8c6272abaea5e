#pragma once

#include "definitions/ZDSPType.h"
#include "model/ZDocumentContainer.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZModuleComponentListener.h"

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>

class ZDSP3rdPartyControlConfigEntry;
class ZDSPIOModuleComponent;
class ZDSPPhysicalIOCardComponent;
class ZDSPModuleComponent;
class ZSchematicCompileDevice;
class ZDSPZanvor3rdPartyControlConfig;
class ZDSPZanvorNetlist;
class ZDSPZanvorPreset;
class ZUniqueName;

/** The DSP schematic of one DSP device: a document whose children are the device's DSP modules,
    option-card modules and the links between them, plus four system modules (CPU, hardware,
    system, second-core system) that live outside the child list and answer to the component ids
    1 to 4. Saved as the SCHEMATIC element of a project or of a schematic file (XML type 1).

    Besides the document it holds what the device tells it (DSP type, core count, sampling rate,
    the processor's capacities, the point counts of the IO slots) and the resource figures the
    design resource estimate computes from its modules: the MIPS and seven memory usages of up to
    3 cores in percent, saved with the document so a schematic file carries them. The estimate runs
    only when the figures are out of date (children, sampling rate or capacities changed).

    Owns its children and its system modules (the system modules go first when it goes); it is a
    listener of every DSP module child. Made by the factory (130005) and owned by its project
    device. Message thread only. */
class ZSchematicContainer : public ZDocumentContainer, public ZModuleComponentListener
{
public:
    /** The DSP modules; an editor of a device with a fixed architecture offers none instead. */
    int ZgetLibraryKind() const override { return 2; }

    static constexpr int definitionId = 130005;
    static constexpr int editorDefinitionId = 220001;
    /** The kind bit the DSP schematic answers to. */
    static constexpr int schematicKindMask = 1 << 1;

    /** Cores beyond the third carry no figures; a file's core count is read into 0 .. 3. */
    static constexpr int maxAccountedCores = 3;
    /** Rate codes 0 (48 kHz), 1 (96 kHz) and 2 (192 kHz); a file's code is read into that range. */
    static constexpr int highestSamplingRateCode = 2;
    static constexpr int numMemoryKinds = ZDSPCompilableComponent::numMemoryKinds;
    static constexpr int numIOSlots = 21;
    static constexpr int maxAWChannelCount = 256;

    /** The component ids the system modules answer to. */
    static constexpr juce::uint16 cpuModuleId = 1;
    static constexpr juce::uint16 hardwareModuleId = 2;
    static constexpr juce::uint16 systemModuleId = 3;
    static constexpr juce::uint16 secondSystemModuleId = 4;

    /** Freed component ids at or below it are not handed out again after a load. */
    static constexpr juce::uint16 reusedIdFloor = 10;

    /** The audio input IO module the device's set-up asks for. */
    static constexpr int audioInputModuleType = 3;

    /** Property rows. */
    enum PropertyRow
    {
        samplingRateRow = 43,
        firstCoreMIPSRow = 44,
        lastCoreMIPSRow = 45,
        firstCoreMemoryRow = 46, // memory kind k: 46 + 2k (first core), 47 + 2k (last core)
        phantomRow = 210
    };

    using MemoryFigures = ZDSPCompilableComponent::MemoryFigures;
    using UsageFigures = std::array<double, numMemoryKinds>;

    /** Paid shared-cost groups and per-core limits of one pass over the modules. */
    struct CostBook
    {
        juce::Array<int> paidMIPSGroups;
        juce::Array<int> paidMemoryGroups;
        /** Module type id to the number of further modules of that type a core accepts. */
        std::unordered_map<int, int> perCoreLimits;

        void Zclear();
    };

    ZSchematicContainer();
    ~ZSchematicContainer() override;

    //==============================================================================
    // Container slots.

    /** The children into another container (its DSP type set first, so the copies take it); a
        schematic target also gets copies of the system modules, and its cards are given them. */
    bool ZcloneChildrenInto(ZBaseContainer& target) override;

    /** The SCHEMATIC element of an embedded resource (device templates), or of an XML text. */
    bool ZloadContainerXMLFromResource(const juce::String& resourceName) override;
    bool ZloadContainerXMLFromDataBuffer(const void* data, size_t size) override;

    /** The schematic editor (kind 0) through the factory; false while the factory makes none. */
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& editors) override;
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;

    bool ZmatchesContainerKind(int kindMask) const override;

    /** A child by id, else the system module of ids 1 to 4. */
    ZBaseObject* ZgetChild(juce::uint16 compId) const override;

    /** A child's name; for the system modules their names too. */
    juce::String ZgetChildName(juce::uint16 compId) const override;

    /** A DSP module takes the DSP type and this container as listener, a compilable module its
        costs for the device; the document grows to the content; the figures are out of date. */
    void ZaddChild(ZBaseObject* child) override;

    /** A DSP module first withdraws its 3rd-party control entries and loses this listener. */
    void ZremoveChild(ZBaseObject* child) override;

    /** Per-core limit test and the hook before a pass over the modules; the Kelbrandor schematic
        overrides both. */
    virtual bool zisPerCoreLimitReached(const ZDSPCompilableComponent& module, const CostBook& book) const;
    virtual void zbeginCoreAssignment() {}

    //==============================================================================
    // Component.

    /** The document load, then the system modules of the four wrappers (an element naming anything
        but a compilable DSP module fails the load), the cards' fixed components and the id floor. */
    bool ZloadXML(const juce::XmlElement& element) override;

    /** The document attributes, DSP_TYPE, NUM_DSP_CORE (never below 0), SAMPLING_RATE, the first three
        figures of MIPS and Memory1 to Memory7, Phatom, AUDIO_IO_BUFFER and LOGIC_IO_BUFFER. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The element, its children and then the system modules in their wrappers. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;

    /** The document attributes, then (with current figures) the schematic attributes. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    juce::String ZgetElementTag() const override { return elementName; }

    /** The document rows, the usage rows (44 to 59, 210) and the sampling-rate choice (43); a
        card-based schematic then the rows of its device's cards. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The container, its children and its system modules. */
    bool ZsetModifiedFlag(bool flag) override;

    //==============================================================================
    // Listener.
    void ZcurrentValueUpdatedHandler(juce::int32, bool) override {}
    void ZfrequencyCountChangedHandler(int) override {}

    /** A compilable module recomputes its costs; the figures are out of date. */
    void ZmoduleResourceChangedHandler(ZBaseObject* block) override;

    //==============================================================================
    // Files.

    /** Loads the first SCHEMATIC element under the file's root. */
    bool ZloadSchematicXML(const juce::File& file);

    /** Writes the schematic as a file of XML type 1, with or without values, replacing the target
        only by the complete file; clears the modified flags on success. */
    bool ZsaveSchematicXML(const juce::File& file, bool withValues);

    /** The bytes ZsaveSchematicXML would write, kept in memory (for a compile that sends them, not
        a file the user keeps); clears the modified flags on success as the save does. */
    bool ZwriteSchematicXML(juce::MemoryBlock& bytes, bool withValues);

    //==============================================================================
    // Device resources and the design resource estimate.

    /** The processor's capacities: the MIPS of one core, the seven memory sizes, the two further
        capacities (their sum is the audio buffer count when none is known) and the sampling-rate
        codes the device accepts (a code not among them gives way to the first). The estimate runs
        again (with the stored buffer counts) when anything changed. */
    void ZsetDeviceResources(juce::uint32 coreMIPS, const MemoryFigures& memorySizes, juce::uint32 firstFurther,
                             juce::uint32 secondFurther, const juce::Array<int>& samplingRates);

    /** The figures again, with the stored buffer counts. */
    void ZrecalculateResources();

    /** The hardware module's phantom-power count (active LIMIT parameters); 0 without one. */
    int ZgetPhantomPowerCount() const;

    /** Estimates the design's needs: every compilable module's costs (recomputed when asked), with
        shared-cost groups paid once per core, spread evenly over the cores. Nothing when the
        figures are current. A zero divisor (no cores, no MIPS, no memory) gives a usage of 0. */
    void zcalculateDesignResource(bool recalculate, int audioBufferCount, int logicBufferCount,
                                  juce::uint32& totalMIPS, MemoryFigures& memoryTotals);

    /** A module's costs as the core it is placed on pays them; true when its memory group was
        paid already. */
    bool zgetModuleResource(ZDSPCompilableComponent& module, bool recalculate, juce::uint32& mips,
                            MemoryFigures& memory, const CostBook& book);

    /** Books the module on the current core: its per-core limit and its shared-cost groups. */
    void zassignObjectPerCoreLimit(const ZDSPCompilableComponent& module, CostBook& book) const;

    /** The share of each core's MIPS the design may not use: 0.13 for DSP type 0, 0.15 for types 1
        and 2 (single-precision constants), 0 for others. */
    double zgetCoreReserve() const noexcept;

    /** The memory the IO buffers take from Data Mem A. */
    juce::int64 zgetIOBufferMemory(int audioBufferCount, int logicBufferCount) const noexcept;

    bool ZareResourcesDirty() const noexcept { return resourcesDirty; }
    void ZmarkResourcesDirty() noexcept { resourcesDirty = true; }

    //==============================================================================
    // Module operations the devices call.

    /** Stores one value into preset n (below 200) of the module with that component id (system
        modules first); the preset is made when missing. False for n of 200 or more or when no
        module has the id. */
    bool ZsetModulePresetValue(int presetNumber, juce::uint16 moduleId, juce::uint8 moduleType, juce::uint8 channel,
                               juce::uint8 aux, juce::uint8 parameter, const juce::var& value);

    /** Every system module, then every DSP module child, refreshes its current values from the
        on-line device with that id. */
    bool ZregenerateCurrentValueLists(juce::uint64 deviceId);

    //==============================================================================
    // Module-wide preset and 3rd-party operations (the DSP devices call them outside a compile).
    // Each walks the hardware, system, second-core system and CPU modules that exist, then every
    // DSP module child in child order.

    /** Every module in walk order, told whether it is one of the system modules; stops (false) at
        the first module the visitor answers false for. */
    bool ZforEachModule(const std::function<bool(ZDSPModuleComponent& module, bool systemModule)>& visit) const;

    /** Withdraws an exposure (-1: all of a module's): with module id 0 from every module (true),
        else from the module with that component id (its answer; false when no module has it). */
    bool ZremoveModule3rdPartyConfig(juce::int32 address, juce::uint16 moduleId, ZUniqueName& names, int& count);

    /** Exposes a parameter of the module with that component id under the name; false when no
        module has the id or the module refuses. */
    bool ZaddModule3rdPartyConfig(juce::int32 address, juce::uint16 moduleId, const juce::String& name,
                                  ZUniqueName& names, int& count);

    /** Preset n (below 200) of every module into the image; DSP modules without that preset are
        left out, the system modules always write theirs. A module that fails is logged with the
        device name and the walk goes on. */
    void ZwriteModulePresetData(ZDSPZanvorPreset* image, int presetNumber, const juce::String& deviceName);

    /** Every module's 3rd-party exposures into the sorted listing, numbered on from the running
        index, with the device's component id and name; writes no image. */
    void ZcollectModule3rdPartyConfigs(juce::Array<ZDSP3rdPartyControlConfigEntry*>& sortedList, int& runningIndex,
                                       juce::uint16 deviceComponentId, const juce::String& deviceName);

    /** The names of every module's exposures into the table. */
    void ZcollectModule3rdPartyConfigNames(ZUniqueName& names) const;

    /** Adds the number of every module's exposures to the count. */
    void ZcountModule3rdPartyConfigs(int& count) const;

    /** Preset n becomes the current values of every module that holds it (each tells its listeners
        and is marked modified). True. */
    bool ZapplyPresetToModules(int presetNumber);

    /** Deletes preset n of every module. True (there is nothing that can fail). */
    bool ZremovePresetFromModules(int presetNumber);

    /** Preset `to` of every module becomes a copy of its preset `from`; false at the first module
        that fails. */
    bool ZcopyPresetInModules(int from, int to);

    /** Every module stores its current values as preset n; false at the first module that fails. */
    bool ZsetCurrentValueToPreset(int presetNumber);

    /** True at the first module with a 3rd-party exposure. */
    bool ZhasModule3rdPartyConfig() const;

    /** True at the first module that holds preset n (below 200). */
    bool ZhasPresetInModules(int presetNumber) const;

    //==============================================================================
    // What the device sets up and asks.

    /** Checks every DSP module against the processor and the sampling rate (for every DSP type):
        each module's valid flag is set, and each one that fails adds a line to the text. True
        when all passed. */
    bool ZlistUnsupportedModules(const juce::String& processorName, juce::String& text);

    /** The compile's check that the device runs every DSP module: its processor for every DSP
        type (a module with a record on a core the processor lacks, the feedback module below three
        cores, fails it too), the sampling rate only for the card-based types 1 and 2; each
        module's valid flag is set and each one that fails adds a line to the text. Without a
        device: a log line and the internal error SCH0007. True when all passed. */
    bool ZvalidateDSPModules(ZSchematicCompileDevice* device, juce::String& errorText);

    //==============================================================================
    // The compile: a device's schematic into its netlist, preset and 3rd-party images.

    using BufferRemap = ZDSPCompilableComponent::BufferRemap;

    /** The working data of one compile or precheck, handed from the pre-compile to the netlist
        generation and released with the call. */
    struct CompileRun
    {
        /** The compilable modules in compile order (the pre-compile fills it). */
        juce::Array<ZDSPCompilableComponent*> sequence;
        /** The same modules by component id, ascending; equal ids keep compile order. */
        juce::Array<ZDSPCompilableComponent*> byComponentID;
        int moduleCounter = 0;
        int pinCounter = 0;
        /** The next free buffer ids: the picked allocators' on entry, raised by the sequencing. */
        juce::uint16 nextFreeAudioID = 0;
        juce::uint16 nextFreeLogicID = 0;
        juce::uint16 highestInterCoreAudio = 0;
        juce::uint16 highestInterCoreLogic = 0;
        bool remapped = false;
        BufferRemap audioMap;
        BufferRemap logicMap;
    };

    /** The whole compile into images the caller owns: allocators from the device's IO counts, the
        pre-compile with its report, the netlist, the presets, the 3rd-party configuration, the core
        region lengths and the hash. Refused before anything is touched without a device (SCH0001)
        or for a DSP type or core count it cannot compile (SCH0004); refused without a netlist
        (SCH0003).
        Status 2 and a text on failure (1 stays for the phantom-power warning); what earlier steps
        wrote stays in the images. No current allocator is left set. */
    bool ZcompileSchematic(ZSchematicCompileDevice* device, ZDSPZanvorNetlist* netlist, ZDSPZanvorPreset* presets,
                           ZDSPZanvor3rdPartyControlConfig* thirdPartyConfig, int& status, juce::String& errorText);

    /** The schematic precheck: the pre-compile without images and without the resource report. */
    bool ZcalculateIOBufferUsage(ZSchematicCompileDevice* device, int& status, juce::String& errorText);

    /** Sequences the modules (hop counts, buffers), numbers and assigns them to cores, remaps the
        buffers that cross cores, checks the resources (asking the user with the report on) and the
        phantom power. Runs with the current allocators set: a loop clears them (SCH0002), and a
        buffer request they could not serve fails the call (message 64). The phantom-power warning
        (status 1) is shown with the report off too. */
    bool zpreCompileSchematic(ZSchematicCompileDevice* device, CompileRun& run, bool report, int& status,
                              juce::String& errorText);

    /** Places the modules of the sequence on the cores and fills the per-core usage figures; only
        when the figures are out of date. Sets `failed` with the text when a per-core limit runs
        out on the last core. */
    void zassignModulesToCores(bool recalculate, int audioBufferCount, int logicBufferCount,
                               const juce::Array<ZDSPCompilableComponent*>& sequence, bool& failed,
                               juce::String& errorText);

    /** The module records (compile order), the system and module parameters (component-id order),
        the action triggers (DSP type 1) and the per-core headers. The Kelbrandor schematic adds
        its AW design path. */
    virtual bool zgenerateSchematicNetlist(ZSchematicCompileDevice* device, CompileRun& run, ZDSPZanvorNetlist* netlist,
                                           int& status, juce::String& errorText);

    /** Every named project preset (0 to 199; 0 to 69 for DSP type 0) of the system modules and then
        of every module into the preset image. */
    bool zgeneratePresetData(const juce::Array<ZDSPCompilableComponent*>& byComponentID, ZDSPZanvorPreset* presets,
                             int& status, juce::String& errorText);

    /** The system modules' and then every module's 3rd-party exposures into the image. */
    bool zgenerate3rdPartyConfigData(ZDSPZanvor3rdPartyControlConfig* image, int& status, juce::String& errorText,
                                     const juce::Array<ZDSPCompilableComponent*>& byComponentID);

    /** The system modules that exist in the order the compile writes them: CPU, hardware, system,
        second-core system. */
    juce::Array<ZDSPCompilableComponent*> zgetCompileSystemModules() const;

    /** Every option card's device buffer base by its class (network audio and network logic 64,
        network control 320, action trigger 128, control 256, the others 0). */
    void zresetCardIOBufferBases();

    /** False with the definition's name when a DSP module child is of one of the definitions. */
    bool ZfindModuleOfDefinitions(const juce::Array<int>& definitionIds, juce::String& name) const;

    void ZgetSystemModulePair(ZDSPCompilableComponent*& system, ZDSPCompilableComponent*& secondSystem) const noexcept;

    /** The system modules' point counts (each rebuilds its points) and the hardware module's two
        channel limits; missing modules are skipped. */
    void ZsetChannelLimits(int hardwarePoints, int systemPoints, int cpuPoints, juce::uint16 firstHardwareLimit,
                           juce::uint16 secondHardwareLimit);

    /** The DSP type and core count (never below 0), passed on to the system modules and every DSP
        module child; the figures are out of date. */
    void ZsetDSPType(int newDSPType, int coreCount);

    /** The title, the first audio input IO module (type 3) and the hardware, system and CPU
        modules. */
    void ZgetSystemModules(juce::String& titleOut, ZDSPIOModuleComponent*& firstAudioInput,
                           ZDSPCompilableComponent*& hardware, ZDSPCompilableComponent*& system,
                           ZDSPCompilableComponent*& cpu) const;

    /** The device's channel counts of an IO slot (0 to 20; the system point kind of the IO
        modules it reaches): a source IO module of that kind takes the input-side count as its
        physical inputs, any other the output-side count as its physical outputs. False (logged)
        for a slot outside 0 to 20. */
    bool ZsetIOModulePoints(int ioSlot, int inputSideCount, int outputSideCount);
    int ZgetIOSlotPointCount(int ioSlot, bool inputSide) const noexcept;

    /** The AW modules of a device's module list (a JSON array of objects with mod_name, classID
        and ctrlList, as the device reports it), stacked at x 10 from y 10, 100 x 60, 70 apart. An
        entry's channel count is the hexadecimal size of the last ctrlList entry whose ctrl_name is
        the control name of its AW module definition (0 when none is), kept to 0 to 256 with a log
        line. Entries without mod_name or classID are skipped. False (logged) when the text is not
        JSON, or at the first classID whose low 16 bits name no AW module of the AW libraries; the
        modules made before it stay. A text that is no array makes nothing. */
    bool ZcreateAWModulesFromList(const char* text, int length);

    /** DSP type 0: labels an output point (side 0) of the first source IO module of the slot, or
        an input point (side 1) of the first other one; an index beyond its points is ignored. */
    void ZsetIOModulePointLabel(int ioSlot, int side, int pointIndex, const juce::String& label);

    //==============================================================================
    // Option cards of card-based schematics (DSP types 1 and 2).

    /** The network slots 31, 33 and 34: an empty type (9999999) clears the slot; a slot that holds
        cards keeps them and only resizes them; otherwise the card (and the output companion of a
        network input card) is made below the cards of its direction. The cards are renumbered. */
    bool ZreplaceNetworkCardModuleToSchematic(int cardType, int slot, int pointsPerCard);

    /** The option slots 0 to 24 and 32: the slot is cleared and the new card takes the place of
        the old card of its direction (or goes below the cards of its direction); the serial
        input card brings its output card. The cards are renumbered. */
    bool ZreplaceCardModuleToSchematic(int cardType, int slot, int pointsPerCard);

    /** Removes every card of the slot (0 to 24, 31 to 34) after it let go of its channel values
        and links; true when one was removed. */
    bool zclearCardModuleFromSchematic(int slot);

    /** Every card of the option slots 1 to 24 and of the slots 31 to 34 (32 last). */
    void ZclearAllCardModulesFromSchematic();

    /** TypeOrder of the cards in slots 1 to 24, in slot order, counted per card class and
        direction (relays with the logic outputs; network audio cards 0). */
    void zreOrderCardModulesInSchematic();

    /** Labels a point of the card of that kind code (0 audio, 2 network audio, 3 network logic,
        5 logic and relay, 7 control and network control, 8 serial) that serves the index: side 0
        an output of a source card, side 1 an input of another card. */
    void ZsetPhysicalIOCardModulePointLabel(int kindCode, int side, int pointIndex, const juce::String& label);
    /** Labels point `pointIndex` of the card in that slot (1 to 34) that stands for device points
        of that point kind (its system point kind): side 0 an output of a source card, side 1 an
        input of another card. Nothing when the slot holds no such card or it has no such point.
        The device names the card by its slot, so main-board points (no card of their own) and
        cards of one kind but different sizes cannot shift a label onto another card. */
    void ZsetSlotCardModulePointLabel(int slot, int pointKind, int side, int pointIndex, const juce::String& label);
    /** The card of that slot, system point kind and side (as above) that a device point shows on;
        null when there is none (trigger-action cards never count). */
    ZDSPPhysicalIOCardComponent* ZfindSlotCardModule(int slot, int pointKind, int side) const;
    static int ZgetCardKindCode(const ZDSPPhysicalIOCardComponent& card) noexcept;

    juce::Array<ZDSPPhysicalIOCardComponent*> ZgetCardModules() const;

    void ZsetTitle(const juce::String& text) { title = text; }
    const juce::String& ZgetTitle() const noexcept { return title; }

    //==============================================================================
    // Accessors.
    int ZgetDSPType() const noexcept { return dspType; }
    int ZgetNumberOfCores() const noexcept { return numCores; }
    int ZgetSamplingRateCode() const noexcept { return samplingRate; }
    void ZsetSamplingRateCode(int code) noexcept { samplingRate = code; }
    /** The cores that carry figures: the core count, at most 3. */
    int ZgetAccountedCores() const noexcept { return juce::jlimit(0, maxAccountedCores, numCores); }

    double ZgetMIPSUsage(int core) const noexcept;
    double ZgetMemoryUsage(int core, int kind) const noexcept;
    double ZgetPhantomFigure() const noexcept { return phantomFigure; }
    void ZsetPhantomFigure(double figure) noexcept { phantomFigure = figure; }
    int ZgetAudioIOBufferCount() const noexcept { return audioIOBuffers; }
    int ZgetLogicIOBufferCount() const noexcept { return logicIOBuffers; }
    /** The counts the last compile assigned; other counts make the figures out of date. */
    void ZsetIOBufferCounts(int audio, int logic) noexcept;

    juce::uint32 ZgetCoreMIPS() const noexcept { return coreMIPS; }
    /** The seven memory sizes and the two further capacities of the last ZsetDeviceResources. */
    const MemoryFigures& ZgetMemorySizes() const noexcept { return memorySizes; }
    juce::uint32 ZgetFirstFurtherCapacity() const noexcept { return firstFurtherCapacity; }
    juce::uint32 ZgetSecondFurtherCapacity() const noexcept { return secondFurtherCapacity; }
    const juce::Array<int>& ZgetAllowedSamplingRates() const noexcept { return allowedRates; }

    ZDSPCompilableComponent* ZgetCPUModule() const noexcept { return cpuModule.get(); }
    ZDSPCompilableComponent* ZgetHardwareModule() const noexcept { return hardwareModule.get(); }
    ZDSPCompilableComponent* ZgetSystemModule() const noexcept { return systemModule.get(); }
    ZDSPCompilableComponent* ZgetSecondSystemModule() const noexcept { return secondSystemModule.get(); }

    /** The system modules that exist, in the order hardware, system, second-core system, CPU. */
    juce::Array<ZDSPCompilableComponent*> ZgetExistingSystemModules() const;

    /** The DSP module children in child order. */
    juce::Array<ZDSPModuleComponent*> ZgetDSPModules() const;

protected:
    /** The module check of a processor: the processor test for every module, the sampling-rate
        test for every DSP type or only for the card-based types 1 and 2. */
    bool zcheckModulesAgainstProcessor(const juce::String& processorName, bool testRateForEveryType,
                                       juce::String& text);

    /** Every option-card child gets the hardware, system and CPU modules. */
    void zgiveCardsTheSystemModules();
    juce::Array<ZDSPIOModuleComponent*> zgetIOModules() const;

    ZDSPPhysicalIOCardComponent* zaddCardModule(int cardType, int slot, int pointsPerCard, juce::Point<int> place);
    bool zclearSlotOrRefuse(int slot);

    /** The element name (the Kelbrandor schematic has its own). */
    void zsetElementName(const juce::String& name) { elementName = name; }

private:
    enum SystemSlot
    {
        cpuSlot,
        hardwareSlot,
        systemSlot,
        secondSystemSlot
    };

    std::unique_ptr<ZDSPCompilableComponent>& systemModuleAt(SystemSlot slot) noexcept;
    bool loadSystemModules(const juce::XmlElement& element);
    bool writeSystemModules(juce::OutputStream& stream, int mode, int contextA, int contextB);
    bool writeUsageAttributes(juce::OutputStream& stream);
    bool loadFromDocument(const juce::XmlElement* document, const juce::String& logPrefix);
    void computeModuleCosts(ZDSPCompilableComponent& module);
    void runEstimate(bool recalculate);
    void fillUsageRows(ZObjectPropertySet& properties, bool readOnly) const;
    void fillSamplingRateRow(ZObjectPropertySet& properties, bool readOnly) const;

    juce::String elementName;

    std::unique_ptr<ZDSPCompilableComponent> hardwareModule;
    std::unique_ptr<ZDSPCompilableComponent> cpuModule;
    std::unique_ptr<ZDSPCompilableComponent> systemModule;
    std::unique_ptr<ZDSPCompilableComponent> secondSystemModule;

    juce::String title;
    std::array<int, numIOSlots> slotInputCounts {};
    std::array<int, numIOSlots> slotOutputCounts {};

    int dspType = ZDSPType::quarvine;
    int numCores = 1;
    int samplingRate = 0;
    juce::Array<int> allowedRates;

    juce::uint32 coreMIPS = 0;
    MemoryFigures memorySizes {};
    juce::uint32 firstFurtherCapacity = 0;
    juce::uint32 secondFurtherCapacity = 0;

    std::array<double, maxAccountedCores> mipsUsage {};
    std::array<UsageFigures, maxAccountedCores> memoryUsage {};
    double phantomFigure = -1.0;
    int audioIOBuffers = 0;
    int logicIOBuffers = 0;
    bool resourcesDirty = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSchematicContainer)
};
