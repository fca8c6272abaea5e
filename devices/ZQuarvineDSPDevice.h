#pragma once

#include "devices/ZFamilyDevices.h"
#include "devices/ZSchematicDSPDevice.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorSchematic.h"

class ZProjectContainer;
class ZSchematicContainer;
class ZQuarvineDSPPhysicalDevice;

/** The project device of a Quarvine DSP processor: one child, its DSP schematic, made from the
    template its model names; compiled into the four Quarvine images (netlist, presets, compiled
    schematic, 3rd-party configuration), compared with what the mapped processor reports and
    loaded into it when the project is pushed.

    The images exist only between a compile and the push that follows it: the push hands them to
    the proxy, which keeps its own references while the load runs on a pooled thread, and the
    device lets go of them on every path. A compile that skips the device (not mapped) leaves them
    as they are; one that fails drops them.

    Only the first schematic child is compiled; the DSP operations walk every schematic child.
    Message thread only. */
class ZQuarvineDSPDevice : public ZQuarvineDevice, public ZSchematicDSPDevice
{
public:
    /** Preset slots of a Quarvine processor. */
    static constexpr int presetSlots = (int) ZDSPQuarvinePreset::initializedSlotCount;
    /** Message ids of the texts an import gives (the text table's). */
    enum Message
    {
        importRetry = 140,
        importLoadFailed = 260,
        importWrongType = 261
    };

    explicit ZQuarvineDSPDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZQuarvineDSPDevice() override;

    //==============================================================================
    juce::String ZgetElementTag() const override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    /** The common load; then the definition reaches the schematic again and the 3rd-party count and
        names are rebuilt from its modules. */
    bool ZloadXML(const juce::XmlElement& element) override;

    /** Forwarded to the project with this device's component id; false (0) without a parent. */
    bool ZisThirdPartyControlNameFree(juce::uint16 deviceCompId, const juce::String& name) override;
    int ZgetThirdPartyControlCount(juce::uint16 deviceCompId) override;
    bool ZsetThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId, juce::uint16 moduleCompId,
                               const juce::String& name) override;
    bool ZremoveThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId, juce::uint16 moduleCompId) override;

    /** A schematic module tells the device of a label on its IO point: the device's own point of that
        direction takes it. A point of another component is matched by kind (its number counts the
        device's points of that direction and kind); one of the device's own points by its place
        among all points of its direction. False when there is no such point. */
    bool ZpropagatePointLabel(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                              juce::String& message) override;
    /** A label on one of the device's points reaches the same-numbered point of the schematic's IO
        module of that kind. Always true. */
    bool ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text) override;

    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& editors) override;
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;

    /** The schematic of the model's template (its CHILD resource), with the definition applied;
        null (logged) when there is no template or it does not load. */
    ZBaseObject* ZcreateDefaultChild() override;

    //==============================================================================
    bool ZisDSPDevice() override { return true; }
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;
    bool ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText) override;
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;
    bool ZregenerateCurrentValues(int request, int argument) override;

    //==============================================================================
    // The DSP-device interface over the schematic children.
    bool ZexportSchematic(const juce::File& target) override;
    bool ZimportSchematic(const juce::File& source, juce::String& errorText) override;
    bool ZrecallPreset(bool onDevice, int presetNumber, const juce::String& presetName) override;

    //==============================================================================
    /** The model's settings into every schematic child: hardware-panel name, channel limits, DSP
        type and core count, the IO modules' point counts (DSP type 0), and the processor's
        resources. Nothing without a device definition. */
    void ZapplyDefinitionToSchematics();

    /** The images a Quarvine processor is loaded with. */
    struct Images
    {
        ZDSPQuarvineNetlist::Ptr netlist;
        ZDSPQuarvinePreset::Ptr presets;
        ZDSPZanvorSchematic::Ptr schematic;
        juce::ReferenceCountedObjectPtr<ZDSPQuarvine3rdPartyControlConfig> config;

        bool ZholdsAny() const noexcept;
        bool ZholdsAll() const noexcept;
        void Zrelease() noexcept;
    };

    /** The image steps of a Quarvine processor's compile, for this device and for a console in its
        processor role: four new images for the mapped id (the netlist with the core count, the
        preset slots of the project's presets, the compiled schematic with the project's power-on
        preset, the 3rd-party configuration), then ZgenericPushProjectToPhysicalDevice. A failure
        leaves no image. */
    static bool ZcompileImages(ZSchematicCompileDevice& device, ZSchematicContainer* schematic,
                               const juce::String& deviceName, ZPhysicalDevice* mappedDevice, juce::uint64 deviceId,
                               ZProjectContainer& project, unsigned int cores, Images& images,
                               ZPushStatusCode& statusCode, juce::String& errorText);

    /** Validates and compiles the schematic (the device's first) into the three images, saves it to
        this process's scratch file and reads that file whole into the schematic image with its
        hash. The scratch file is gone afterwards, whatever happened. The not-mapped line when the
        mapped device is no Quarvine processor. */
    static bool ZgenericPushProjectToPhysicalDevice(ZSchematicCompileDevice& device, ZSchematicContainer* schematic,
                                                    const juce::String& deviceName, ZPhysicalDevice* mappedDevice,
                                                    ZDSPQuarvineNetlist& netlist, ZDSPQuarvinePreset& presets,
                                                    ZDSPZanvorSchematic& schematicImage,
                                                    ZDSPQuarvine3rdPartyControlConfig& configImage,
                                                    ZPushStatusCode& statusCode, juce::String& errorText);

    /** Hands the four images to the mapped processor's load (command 14 with the load flag, else
        13) and appends the processor to the pushed list: the processor must be a Quarvine one, the
        images all there (message 68) and a schematic among the children (message 69). */
    static bool ZpushImagesToPhysicalDevice(const juce::String& deviceName, const juce::Array<ZBaseObject*>& children,
                                            ZPhysicalDevice* mappedDevice, const Images& images,
                                            juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                            juce::String& errorText);

    //==============================================================================
    /** The images of the last compile; null before it and after a push. */
    ZDSPQuarvineNetlist* ZgetNetlistImage() const noexcept { return images.netlist.get(); }
    ZDSPQuarvinePreset* ZgetPresetImage() const noexcept { return images.presets.get(); }
    ZDSPZanvorSchematic* ZgetSchematicImage() const noexcept { return images.schematic.get(); }
    ZDSPQuarvine3rdPartyControlConfig* ZgetConfigImage() const noexcept { return images.config.get(); }
    bool ZholdsImages() const noexcept { return images.ZholdsAny(); }
    bool ZholdsAllImages() const noexcept { return images.ZholdsAll(); }

protected:
    ZBaseDevice& zgetSchematicHolder() override { return *this; }
    ZConnectivityComponent& zgetSchematicHolderComponent() override { return *this; }
    void zsetLabelledModulePointLabel(ZSchematicContainer& schematic, int pointType, int direction, int ordinal,
                                      const juce::String& text) override;

private:
    ZQuarvineDSPPhysicalDevice* mappedProcessor() const;
    /** The hash comparison of an on-line processor: 1 when netlist, schematic and all preset hashes
        agree, else 2. */
    ZPushTargetKind compareWithProcessor(ZQuarvineDSPPhysicalDevice& processor);

    Images images;

    JUCE_DECLARE_NON_COPYABLE (ZQuarvineDSPDevice)
};
