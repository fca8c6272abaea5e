#pragma once

#include "devices/ZDSPNetlistHolder.h"
#include "devices/ZFamilyDevices.h"
#include "devices/ZSchematicDSPDevice.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "model/ZProjectDeviceInterfaces.h"

#include <memory>

class ZBaseProxy;
class ZCANControllerContainer;
class ZDSPCompilableComponent;
class ZDSPIOModuleComponent;
class ZSchematicContainer;
class ZTolvenControlDevice;
class ZTolvenDSPPhysicalDevice;

/** The base of the Tolven line: a Quarvine-family device that reads and writes itself as the
    Tolven base and the card-connectivity component do. No element and no fields of its own. */
class ZTolvenDevice : public ZQuarvineDevice
{
public:
    explicit ZTolvenDevice(ZPhysicalDevice* physicalDevice = nullptr);
};

/** The project device of a Tolven DSP processor: its DSP schematic children, an optional embedded
    Tolven control device (the processor's own panel part) and, exactly when its model has CAN, a
    CAN controller holding the CAN panel pages. It carries the project-wide web, scheduler and
    controller options (at most one device of a project is scheduler or controller master; the
    project container keeps that rule through ZProjectOptionDeviceInterface) and the touch panels
    bound to it, as component ids (0xFFFF standing for its own control device) resolved into the
    project's devices by the device-list refresh.

    The element is TOLVEN_DSP_DEVICE for this class and its subclasses alike (the class comes from
    DEF_ID on loading): body, master card, control device, CAN controller. The four compile images
    are filled by the compile and released by the push. Message thread only. */
class ZTolvenDSPDevice : public ZTolvenDevice,
                         public ZSchematicDSPDevice,
                         public ZDSPNetlistHolder,
                         public ZProjectOptionDeviceInterface,
                         public ZTolvenDSPDeviceInterface
{
public:
    /** The touch-panel entry of the device's own control device. */
    static constexpr juce::uint16 embeddedControlId = 0xFFFF;
    /** The definition id of the control device an import brings. */
    static constexpr int importedControlDeviceId = 701012;
    /** The control device's id when its element names none. */
    static constexpr int noControlDeviceId = 9999999;
    static constexpr int schedulerProperty = 166;
    static constexpr int controllerProperty = 167;
    /** Card slots of the schematic. */
    static constexpr int networkAudioSlot = 31, presetTriggerSlot = 32, networkLogicSlot = 33, networkVoltageSlot = 34;
    static constexpr int presetTriggerCardId = 0xFFF0;
    static constexpr int presetTriggerPoints = 8;
    /** UI texts of the option rows, and the messages of the option questions and of an import. */
    enum Text
    {
        enableAsMasterText = 721,
        disableText = 269,
        siteManagerHoldsScheduler = 286,
        askSwitchScheduler = 282,
        askSwitchController = 283,
        importRetry = 140,
        importLoadFailed = 260,
        importWrongType = 261
    };
    /** The label boxes of the drawing. */
    static constexpr int labelBoxWidth = 90, labelBoxHeight = 15, labelBoxCorner = 2;
    static constexpr juce::uint32 labelBoxColour = 0x808080, labelTextColour = 0x0A0A0A;

    explicit ZTolvenDSPDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZTolvenDSPDevice() override;

    //==============================================================================
    /** The Tolven base initialisation; options, lists and count cleared, the new-device flag set,
        the control device dropped and a fresh CAN controller when the model has CAN. */
    void ZobjectInitialize() override;
    /** The card-connectivity copy, the options, a clone of the control device bound to the target
        and a clone of the CAN controller; not the mapping and not the bound devices. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    juce::String ZgetElementTag() const override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    /** The Tolven base load, the 3rd-party entries counted, the first TOLVEN_CONTROL_DEVICE element
        as the control device (an element that makes no Tolven control device is logged and
        dropped), the touch list kept in step with it, and the CAN controller when the model has
        CAN. */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    /** The component, its points, every child document and the control device with its pages. */
    bool ZsetModifiedFlag(bool flag) override;
    /** The Tolven base rows, then the scheduler (166) and controller (167) rows the model allows,
        shown as "Enable as Master" or "Disable"; editable only when both arguments are set and the
        component is editable. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    /** Card rows first; the option rows keep one master per project: a site manager refuses the
        scheduler (message 286), another master is asked about (282, 283) and cleared on yes. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    /** The Tolven base drawing, then a label box for each master role the device holds. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;
    /** A label of a schematic module's point reaches the device's own point of that direction: a
        card module's point the device point of that card (ZgetCardPointPlace), another the point
        that has its number among the device's points of the kind. */
    bool ZpropagatePointLabel(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                              juce::String& message) override;
    /** A label on a device point reaches the same point of the first schematic's card module. */
    bool ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text) override;

    //==============================================================================
    // The card hooks: a changed card reaches the first schematic.
    void ZreplaceCardModule(int slotNumber, int cardModuleId, int pointCount) override;
    void ZreplaceDanteCardModule(int cardModuleId, int pointCount) override;
    void ZreplaceNetworkLogicCardModule(int cardModuleId, int pointCount) override;
    void ZreplaceNetworkControlCardModule(int cardModuleId, int pointCount) override;
    bool ZgenerateCardPoints(const ZDeviceIOCard& card, int limit, int slotNumber, int position, int kind,
                             int direction, juce::OwnedArray<ZIO>& oldList, juce::OwnedArray<ZIO>& newList,
                             int& oldIndex, int& newCount) override;

    //==============================================================================
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                             juce::OwnedArray<ZBaseObject>& editors) override;
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;
    /** The schematic of the model's template with the definition applied and the network, network
        GPIO and preset-trigger cards the model takes; null (logged) without a template. */
    ZBaseObject* ZcreateDefaultChild() override;
    /** The model's settings into every schematic child; nothing without a device definition. */
    void ZapplyDefinitionToSchematics();

    bool ZisThirdPartyControlNameFree(juce::uint16 deviceCompId, const juce::String& name) override;
    int ZgetThirdPartyControlCount(juce::uint16 deviceCompId) override;
    bool ZsetThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId, juce::uint16 moduleCompId,
                               const juce::String& name) override;
    bool ZremoveThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId, juce::uint16 moduleCompId) override;

    //==============================================================================
    bool ZisDSPDevice() override { return true; }
    bool ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText) override;
    /** Only for a mapped Tolven DSP processor that is on line. */
    bool ZregenerateCurrentValues(int request, int argument) override;

    //==============================================================================
    // The DSP-device operations the schematic walk does not answer.
    bool ZexportSchematic(const juce::File& target) override;
    bool ZimportSchematic(const juce::File& source, juce::String& errorText) override;
    /** On line: command 21 on the mapped processor's Tolven DSP proxy (true when no Tolven DSP
        processor is mapped, false without a proxy or when refused); off line every schematic takes
        the preset. */
    bool ZrecallPreset(bool onDevice, int presetNumber, const juce::String& presetName) override;

    //==============================================================================
    /** The touch list's 0xFFFF entry follows the control device: put first when a control device
        exists and it is missing, the first one removed when there is none. */
    void ZupdateTouchPanelList();
    /** The bound devices from the touch list against the parent container: the control device for
        0xFFFF, the parent's child of that component id otherwise, null where none matches. Nothing
        when the parent is no container. */
    void ZresolveTouchPanelDevices();
    void ZrefreshDeviceList() override { ZresolveTouchPanelDevices(); }
    /** What the mapped Tolven DSP processor reports of its scheduler and controller. */
    MasterReport ZgetMasterReport() const override;
    /** Sent with the next push, then dropped. */
    void ZsetProjectBackup(juce::MemoryBlock archive) override { projectBackup = std::move(archive); }

    void ZsetControllerOption(bool flag);
    void ZsetScheduleOption(bool flag);
    void ZenableWebOption();
    bool ZgetScheduleOption() const noexcept { return scheduleFlag; }
    bool ZgetControllerOption() const noexcept { return controllerFlag; }
    bool ZgetWebOption() const noexcept { return webFlag; }
    bool ZisNewDevice() const noexcept { return newDevice; }

    /** The option against what the mapped processor reports: false when nothing is mapped; true
        when the flags differ; false when both are clear; else whether the project text differs
        from the one the processor reports for that role. */
    bool ZisControllerStateChanged(const juce::String& projectText);
    bool ZisSchedulerStateChanged(const juce::String& projectText);

    //==============================================================================
    // The control devices bound to this processor.
    bool ZisLinkedControlDevice(ZBaseObject* device) const;
    /** A Tolven control device not bound yet joins both lists; the device is marked modified. */
    bool ZlinkControlDevice(ZBaseObject* device);
    /** A bound Tolven control device leaves both lists; the device is marked modified. Callers
        that need to know whether it was bound ask ZisLinkedControlDevice first. */
    void ZunlinkControlDevice(ZBaseObject* device) override;
    juce::Array<juce::uint16> ZgetLinkedControlDeviceIDs() const { return touchPanelIds; }
    juce::Array<ZBaseDevice*> ZgetLinkedControlDevices() const { return boundDevices; }
    bool ZhasLinkedControlDevices() const noexcept { return ! touchPanelIds.isEmpty() && ! boundDevices.isEmpty(); }
    /** The project that holds the device adds the presets the device's schematics use. */
    void ZrefreshProjectPresets();

    ZTolvenControlDevice* ZgetControlDevice() const noexcept { return controlDevice.get(); }
    ZCANControllerContainer* ZgetCANController() const noexcept { return canController.get(); }

    //==============================================================================
    // The project's option rules.
    bool ZhasProjectOption(int option) const override;
    void ZsetProjectOption(int option, bool flag) override;
    bool ZallowsProjectOption(int option) const override;
    bool ZisJustCreated() const override { return ZisNewDevice(); }

    //==============================================================================
    /** The images of the last compile; null before it and after a push. */
    ZDSPTolvenNetlist* ZgetNetlistImage() const noexcept
    {
        return dynamic_cast<ZDSPTolvenNetlist*>(netlistImage.get());
    }
    ZDSPTolvenPreset* ZgetPresetImage() const noexcept { return dynamic_cast<ZDSPTolvenPreset*>(presetImage.get()); }
    ZDSPZanvorSchematic* ZgetSchematicImage() const noexcept { return schematicImage.get(); }
    ZDSPTolven3rdPartyControlConfig* ZgetConfigImage() const noexcept { return configImage.get(); }
    /** The hash text of the netlist image; empty without one. */
    juce::String ZgetNetlistHash() const;
    juce::String ZgetCompiledNetlistHash() const override { return ZgetNetlistHash(); }

    /** The schematic mode (the sampling-rate code, 0 to 2) of the first child when it is a
        schematic; 0 otherwise. */
    int ZgetSchematicMode() const override;

    //==============================================================================
    // Compile, push and design export.

    /** Preset slots of a Tolven processor. */
    static constexpr int presetSlots = ZDSPZanvorPreset::maxSlotCount;

    /** Skipped (not ready, status 1) unless mapped to a Tolven DSP processor. Otherwise four new
        images for the mapped id: the netlist with the processor's core count, the 200 preset slots
        from the project's presets, the compiled schematic with the project's identification text,
        power-on preset and the addresses of the table's DSP devices, the 3rd-party
        configuration; the control device bound; with the controller option the control
        schematic's parameters go into the netlist first; then the schematic compile and the touch
        configuration (ZgenericCompileDSPDevice), the option flags and the card list. On line, the
        target kind tells what the processor holds: 4 for another sampling-rate mode, 2 when a
        netlist, schematic, touch-configuration or preset hash differs, else 1. A failed compile
        leaves the device without images. */
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;

    /** Completes the netlist (network logic and voltage sources; for the controller the generic
        protocols its control IO blocks use and the control schematic's protocol ids), hands the
        four images to the processor's load and lets go of them on every path; then the common
        Dante step. Not mapped: the images go, messages 12, name, 15. */
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;

    /** The free step that starts a load: the processor must be a Tolven DSP one, the four images
        and a schematic child must be there; the processor joins the push list and gets the load
        (command 14 with the load flag, else 13). Appends messages 12/15, 68, 69 or 67. */
    static bool ZpushImagesToPhysicalDevice(const juce::String& deviceName, const juce::String& projectText,
                                            const juce::Array<ZBaseObject*>& children, ZPhysicalDevice* mappedDevice,
                                            ZDSPZanvorNetlist* netlist, ZDSPZanvorPreset* presets,
                                            ZDSPZanvorSchematic* compiledSchematic,
                                            ZDSPZanvor3rdPartyControlConfig* config, bool hasTouchPanels,
                                            juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                            juce::String& errorText, const juce::MemoryBlock& projectBackup = {});

    /** The card table of a Tolven netlist for a model with configurable or hard-coded cards: the
        hard-coded ids (none when there are more than 24), else one id per option slot below
        IOCARD_MAX and 24, 9999999 for an empty slot. Nothing for another netlist or model. */
    void ZwriteCardListToNetlist(ZDSPZanvorNetlist& netlist);

    /** Where the schematic shows one of the device's points: the slot of the card module (1 to 24
        for an option card, 31, 33 or 34 for the network cards) and the point's index on it. Slot 0
        for a point that no card module shows (the main board's) or that is not the device's. */
    struct CardPointPlace
    {
        int slot = 0;
        int index = 0;
    };
    CardPointPlace ZgetCardPointPlace(const ZIO& point) const;

    /** The MD5 text of the touch configuration of the last compile; empty without bound panels. */
    const juce::String& ZgetTouchConfigHash() const noexcept { return touchConfigHash; }
    bool ZholdsImages() const noexcept;

protected:
    /** Lets go of the four images (a proxy loading them keeps its own references). */
    void zreleaseImages();
    ZBaseDevice& zgetSchematicHolder() override { return *this; }
    ZConnectivityComponent& zgetSchematicHolderComponent() override { return *this; }
    void zsetLabelledModulePointLabel(ZSchematicContainer& schematic, int pointType, int direction, int ordinal,
                                      const juce::String& text) override;
    /** The schematic of the model's template (of the schematic class given; 0: the plain one) with
        the definition applied and the network audio card the model gives without a Dante option;
        null (logged with the text) on failure. */
    ZSchematicContainer* zcreateSchematicWithAudioCard(const char* failureText, int schematicType = 0);
    /** The network card of the board name into the slot of the first schematic with the count kept
        in the board's range, and that count stored back as the slot's (Dante, network logic or
        network voltage) count; nothing for an empty name or one that names no board. Answers the
        count used (the given one when there is no board). */
    int zputNetworkCard(const juce::String& boardName, int pointCount, int slot);
    /** The cards of the device's own configuration into the first schematic again. */
    void zrebuildCardModules();
    /** The mapped device as a Tolven DSP processor; null otherwise. */
    ZTolvenDSPPhysicalDevice* zgetMappedProcessor() const;

    //==============================================================================
    // What the processors of the card family do differently; a family's device overrides these.

    /** The mapped device when it is a processor of the device's family; null otherwise. */
    virtual ZPhysicalDevice* zgetMappedFamilyProcessor() const;
    /** The proxy of such a processor that takes the family's commands; null for another kind. */
    virtual ZBaseProxy* zgetFamilyProxy(ZPhysicalDevice& processor) const;
    /** New, empty netlist and preset images of the family (the compile sets them up). */
    virtual void zmakeFamilyImages();
    /** Called once the family's images exist and before the presets are set up, with the mapped
        device id: a family with more images than the four makes them here. */
    virtual void zmakeExtraImages(juce::uint64 deviceId) { juce::ignoreUnused(deviceId); }
    /** The push's load step: hands the four images to the processor (the Tolven one here). */
    virtual bool zloadImagesToProcessor(ZPhysicalDevice* physical, const juce::String& projectText,
                                        juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                        juce::String& errorText);

    /** How the image steps of the compile ended. */
    enum class ImageCompile
    {
        skipped, ///< no processor of the family: not ready, status 1, answer true
        failed, ///< no project, presets or definition, or a failing step: no images, answer false
        compiled ///< the four images made, with the option flags and the card list
    };
    /** The compile up to the card list (the hash comparison and whatever follows are the
        family's): four new images for the mapped id, presets, the control device bound, the
        controller's control parameters, ZgenericCompileDSPDevice, option flags and card list. */
    ImageCompile zcompileImages(const ZDeviceTables& tables, ZPhysicalDevice* processor, bool& ready,
                                juce::String& targetName, juce::String& errorText, ZPushStatusCode& statusCode);

private:
    /** Binds the control device's DSP controls to this device. */
    void bindControlDevice();
    /** The hash comparison of an on-line processor (step 12 of the compile). */
    ZPushTargetKind compareWithProcessor(ZTolvenDSPPhysicalDevice& processor);
    /** The network logic and voltage tables: the sources of the device's network input points. */
    void writeNetworkSources(ZDSPCardFamilyNetlist& netlist);
    /** The generic protocols of the control schematic into the controller's netlist. */
    void writeGenericProtocols(ZDSPCardFamilyNetlist& netlist, ZBaseObject& controlSchematic);
    /** The schematic copy a design export writes: attributes, system modules and children, without
        the option cards unless the model hard-codes them. */
    std::unique_ptr<ZSchematicContainer> makeExportCopy(ZSchematicContainer& schematic);
    bool readControlDevice(const juce::XmlElement& element);
    bool readCANController(const juce::XmlElement& element);

    bool webFlag = false;
    bool scheduleFlag = false;
    bool controllerFlag = false;
    bool newDevice = true;
    juce::Array<juce::uint16> touchPanelIds;
    juce::Array<ZBaseDevice*> boundDevices;
    std::unique_ptr<ZTolvenControlDevice> controlDevice;
    std::unique_ptr<ZCANControllerContainer> canController;

protected:
    /** The family's netlist and preset images (Tolven or Kelbrandor). */
    ZDSPCardFamilyNetlist::Ptr netlistImage;
    ZDSPSegmentPreset::Ptr presetImage;
    ZDSPZanvorSchematic::Ptr schematicImage;
    juce::ReferenceCountedObjectPtr<ZDSPTolven3rdPartyControlConfig> configImage;
    juce::String touchConfigHash;
    /** The project archive the next push sends as the processor's project backup. */
    juce::MemoryBlock projectBackup;

private:
    JUCE_DECLARE_NON_COPYABLE(ZTolvenDSPDevice)
};

/** The ZWP IO wall-plate processor: a Tolven DSP device whose default child has the network audio
    card only. */
class ZTolvenZWPIODevice : public ZTolvenDSPDevice
{
public:
    using ZTolvenDSPDevice::ZTolvenDSPDevice;

    ZBaseObject* ZcreateDefaultChild() override;

    /** The title, first audio IO module and fixed IO modules of the first child when it is a
        schematic; an empty title and nulls otherwise. */
    void ZgetSchematicIOModules(juce::String& title, ZDSPIOModuleComponent*& audioModule,
                                ZDSPCompilableComponent*& hardware, ZDSPCompilableComponent*& system,
                                ZDSPCompilableComponent*& cpu) const;
};
