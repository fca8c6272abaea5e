#pragma once

#include "app/ZUniqueName.h"
#include "model/ZDSPBaseDevice.h"
#include "model/ZProjectDeviceInterfaces.h"

#include <functional>

class ZBaseDevice;
class ZBaseObject;
class ZDeviceID;
class ZIO;
class ZDSPZanvor3rdPartyControlConfig;
class ZDSPZanvorNetlist;
class ZDSPZanvorSchematic;
class ZPhysicalDevice;
class ZProjectContainer;
class ZProjectPresetContainer;
class ZSchematicCompileDevice;
class ZSchematicContainer;
class ZConnectivityComponent;
class ZTolvenDeviceDefinition;

/** The DSP-device operations that a device with DSP schematic children answers the same way,
    whatever its family: module and parameter names from the first schematic, presets and 3rd-party
    control entries over every schematic child in child order. Keeps the device's 3rd-party name
    table and count, which the schematic operations update themselves. The device names itself
    through zgetSchematicHolder; design export and import and the on-device preset recall stay the
    device's own. Message thread only. */
class ZSchematicDSPDevice : public ZDSPBaseDevice
{
public:
    /** Messages of a refused design import (the text table's). */
    static constexpr int importRetryMessage = 140, importLoadFailedMessage = 260, importWrongTypeMessage = 261;

    juce::String ZgetModuleName(juce::uint16 moduleCompId) override;
    juce::String ZgetParameterName(juce::uint16 moduleCompId, int parameter) override;
    void ZgetParameterRange(juce::uint16 moduleCompId, int parameter, double& minimum, double& maximum,
                            double& rawMinimum, double& rawMaximum, juce::String& unit) override;
    bool ZhasPreset(int presetNumber) override;
    bool ZhasThirdPartyConfig() override;
    bool ZstoreCurrentValuesAsPreset(int presetNumber) override;
    bool ZcopyPreset(int fromPreset, int toPreset) override;
    bool ZremovePreset(int presetNumber) override;
    bool ZisThirdPartyConfigNameFree(const juce::String& name) override;
    void ZcountThirdPartyConfigs(int& count) override;
    void ZcollectThirdPartyConfigNames() override;
    void ZwriteThirdPartyConfigData(ZDSP3rdPartyControlListing& listing) override;
    void ZwritePresetData(ZDSPZanvorPreset& image, int presetNumber) override;
    int ZgetThirdPartyConfigCount() override { return zhasDSPRole() ? thirdPartyCount : 0; }
    bool ZaddThirdPartyConfig(int entryKey, juce::uint16 moduleCompId, const juce::String& entry) override;
    bool ZremoveThirdPartyConfig(int entryKey, juce::uint16 moduleCompId) override;

    const ZUniqueName& ZgetThirdPartyNames() const noexcept { return thirdPartyNames; }

    //==============================================================================
    // The compile and push steps the DSP families share.

    /** Message ids of the texts the compile and push append (the text table's). */
    enum PushMessage
    {
        deviceQuoteMessage = 12, // "Device \""
        quoteNotMappedMessage = 15, // "\" is NOT mapped ..."
        loadRefusedMessage = 67,
        noCompiledDataMessage = 68,
        noDesignMessage = 69,
        cannotSaveDesignMessage = 70,
        internalErrorMessage = 71,
        unsupportedModulesMessage = 125,
        removeModulesMessage = 126
    };

    /** The compile of a card-family DSP device (a Tolven or Kelbrandor processor must be mapped):
        the first schematic among the children into the images (see zcompileSchematicImages),
        then the touch configuration of the bound Tolven control devices, written to the device's
        touch-configuration file (ZgetTouchConfigFile) and kept there for the proxy's upload; its
        MD5 becomes the hash text. Without a bound device no file is kept and the hash is empty.
        The status code becomes 2 where a step of the compile sets it; false on any failure. */
    static bool ZgenericCompileDSPDevice(ZSchematicCompileDevice& device, const juce::Array<ZBaseObject*>& children,
                                         const juce::String& deviceName, ZPhysicalDevice* mappedDevice,
                                         ZDSPZanvorNetlist& netlist, ZDSPZanvorPreset& presets,
                                         ZDSPZanvorSchematic& compiledSchematic,
                                         ZDSPZanvor3rdPartyControlConfig& config,
                                         const juce::Array<ZBaseDevice*>& boundDevices, juce::String& touchConfigHash,
                                         ZPushStatusCode& statusCode, juce::String& errorText);

    /** The touch configuration a compile keeps for the device's proxy: the application folder and
        the name both of them take from app/ZScratchFileNames. */
    static juce::File ZgetTouchConfigFile(juce::int64 deviceId);

    /** Removes the touch configurations this process kept (at shutdown: nothing reads them again). */
    static void ZremoveTouchConfigFiles();

protected:
    ZSchematicDSPDevice() = default;
    ~ZSchematicDSPDevice() override;

    /** Whether the device answers as a DSP device now. One that does not has no schematics for
        these operations: each answers its neutral value (false, 0, empty) and touches nothing. */
    virtual bool zhasDSPRole() const { return true; }

    /** The device whose container children are the schematics, and its system-view component
        (name, points, parent). */
    virtual ZBaseDevice& zgetSchematicHolder() = 0;
    virtual ZConnectivityComponent& zgetSchematicHolderComponent() = 0;

    /** The first child when it is a schematic. */
    ZSchematicContainer* zgetFirstSchematic();
    juce::Array<ZSchematicContainer*> zgetSchematics();

    /** The model's settings into every schematic: hardware-panel name, channel limits, DSP type
        and core count, and (into the first) the processor's resources. */
    void zapplyModelToSchematics(const ZTolvenDeviceDefinition& model);
    /** A schematic editor of the first schematic appended to the list; false (logged under the
        class name) without a schematic or when the factory gives no editor. */
    bool zcreateSchematicEditor(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& editors,
                                const char* className);
    /** A schematic editor for a schematic child; null (logged under the class name) otherwise. */
    std::unique_ptr<ZBaseObject> zcreateSchematicEditorForChild(ZBaseObject* editorParent, ZBaseObject* child,
                                                                const char* className);
    /** A schematic loaded from the template resource and adopted by the device; null (the failure
        text logged) when the name is empty or the template does not load. The schematic is of the
        object type given (0: the plain DSP schematic). */
    ZSchematicContainer* zadoptTemplateSchematic(const juce::String& resourceName, const char* failureText,
                                                 int schematicType = 0);
    /** The device's channel counts into the IO modules of every schematic: audio, network audio and
        logic, inputs then outputs. */
    void zsetIOModulePoints(int audioInputs, int audioOutputs, int networkInputs, int networkOutputs, int logicInputs,
                            int logicOutputs);
    /** The first schematic with its presets into a design file; false without a schematic. */
    bool zexportFirstSchematic(const juce::File& target);
    /** Replaces the schematic children by the design of the file when it loads and has the DSP
        type asked for: message 140 when no schematic can be made, 260 when the file does not load,
        261 for a design of another DSP type (the children then stay as they were). Then the
        device's definition reaches the new schematic (applyDefinition), the 3rd-party names and
        count follow the design and the project gains the presets the design holds. */
    bool zimportDesign(const juce::File& source, int requiredDSPType, juce::String& errorText,
                       const std::function<void()>& applyDefinition);
    /** The IO buffer check of every schematic; false at the first failure. */
    bool zprecheckAllSchematics(int& statusCode, juce::String& errorText);
    /** Every schematic's current values again for the mapped device id; false at the first failure. */
    bool zregenerateSchematicValues(juce::uint64 deviceId);

    /** The off-line recall: every schematic's modules take the preset's values. */
    void zapplyPresetToSchematics(int presetNumber);
    /** The count and the name table from the modules again, as after a load or an import. */
    void zrecountThirdPartyConfigs();
    /** The component-level 3rd-party operations, handed to the device's parent with the device's
        component id; false (0) without a parent. */
    bool zforwardIsThirdPartyControlNameFree(const juce::String& name);
    int zforwardGetThirdPartyControlCount();
    bool zforwardSetThirdPartyControl(int parameterAddress, juce::uint16 moduleCompId, const juce::String& name);
    bool zforwardRemoveThirdPartyControl(int parameterAddress, juce::uint16 moduleCompId);

    /** The point-label walk's device step: a schematic module's label reaches the device's own
        point of that direction. A point of another component is matched by kind (its number counts
        the device's points of that direction and kind); one of the device's own points is itself.
        False when there is no such point. */
    bool zlabelDevicePoint(ZIO* point, const juce::String& text);
    /** The link-tag walk's device step: a label on one of the device's points reaches the point of
        the labelled module in the first schematic that has the same number among its kind. Always
        true (a point not the device's, or no schematic, is nothing to do). */
    bool zlabelSchematicPoint(ZIO* point, const juce::String& text);
    /** Which module of the schematic shows the device's point labels: sets the label of the point
        numbered ordinal among the points of that kind and side. */
    virtual void zsetLabelledModulePointLabel(ZSchematicContainer& schematic, int pointType, int direction, int ordinal,
                                              const juce::String& text) = 0;

    /** How the opening steps of a device compile ended. */
    enum class CompileStart
    {
        skipped, ///< no processor of the family mapped: not ready, status 1
        failed, ///< no project or no project presets: status 2
        ready ///< ready, with the mapped device's name as target
    };
    /** The opening steps every DSP family's compile takes; `project` is set when ready. */
    CompileStart zstartDeviceCompile(bool processorMapped, bool& ready, juce::String& targetName,
                                     ZPushStatusCode& statusCode, ZProjectContainer*& project);

    /** Validates and compiles the schematic into the three images and puts the schematic's saved
        form (the bytes its file would hold, made in memory) into the compiled-schematic image with
        its hash. Appends the failure texts (no design 69, unsupported modules 125/126, cannot save
        70, no compiled data 68 for a text too long for the image) and sets status 2 where the step
        calls for it; the schematic compile sets its own. */
    static bool zcompileSchematicImages(ZSchematicCompileDevice& device, ZSchematicContainer* schematic,
                                        const juce::String& deviceName, ZDSPZanvorNetlist& netlist,
                                        ZDSPZanvorPreset& presets, ZDSPZanvorSchematic& compiledSchematic,
                                        ZDSPZanvor3rdPartyControlConfig& config, ZPushStatusCode& statusCode,
                                        juce::String& errorText);

    /** Slots 0 .. slots - 1 of the image: enabled with the project preset's name and NOMUTE flag
        where the project names that preset and holds it, cleared otherwise. */
    static void zfillPresetSlots(ZDSPZanvorPreset& presets, ZProjectPresetContainer& projectPresets, int slots);

    /** Whether a preset hash of the image (recomputed here) differs from the PRESET_HASH_n the
        identity reports (empty without an identity; two empty texts are equal). */
    static bool zpresetHashesDiffer(ZDSPZanvorPreset& presets, const ZDeviceID* identity, int slots);

    /** The hand-over of the images to a processor of the family (null: the mapped device is of
        another kind, the not-mapped line): all four images must be there (else message 68) and a
        schematic child (else 69); then the processor joins the push list and `load` queues the
        load (refused: message 67). */
    static bool zhandImagesToProcessor(const juce::String& deviceName, ZPhysicalDevice* processor, bool imagesComplete,
                                       bool hasSchematic, juce::Array<ZPhysicalDevice*>& pushedDevices,
                                       juce::String& errorText, const std::function<bool()>& load);

private:
    /** True when the device has the role and every schematic passes the test. */
    template <typename Test>
    bool everySchematic(Test&& test);

    ZUniqueName thirdPartyNames;
    int thirdPartyCount = 0;
};
