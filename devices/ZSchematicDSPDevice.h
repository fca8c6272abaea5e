#pragma once

#include "app/ZUniqueName.h"
#include "model/ZDSPBaseDevice.h"

class ZBaseObject;
class ZIO;
class ZSchematicContainer;
class ZTolvenBaseDevice;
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
    int ZgetThirdPartyConfigCount() override { return thirdPartyCount; }
    bool ZaddThirdPartyConfig(int entryKey, juce::uint16 moduleCompId, const juce::String& entry) override;
    bool ZremoveThirdPartyConfig(int entryKey, juce::uint16 moduleCompId) override;

    const ZUniqueName& ZgetThirdPartyNames() const noexcept { return thirdPartyNames; }

protected:
    ZSchematicDSPDevice() = default;
    ~ZSchematicDSPDevice() override;

    /** The device whose container children are the schematics. */
    virtual ZTolvenBaseDevice& zgetSchematicHolder() = 0;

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

private:
    ZUniqueName thirdPartyNames;
    int thirdPartyCount = 0;
};
