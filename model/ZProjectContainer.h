#pragma once

#include "model/ZDSPBaseDevice.h"
#include "model/ZDocumentContainer.h"
#include "model/ZGoOnlineRecord.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "model/ZProjectPresetContainerListener.h"

#include <functional>
#include <memory>

namespace ZXMLReader
{
class PartedDocument;
}

class ZProjectPresetContainer;
class ZProjectScheduleContainer;

/** Told when the 3rd-party control entries of the project change. Not owned by the project. */
class ZProject3rdPartyConfigListener
{
public:
    virtual ~ZProject3rdPartyConfigListener() = default;
    virtual void ZthirdPartyConfigChanged() = 0;
};

/** The project document: the devices of a site, the project presets, the scheduler and the
    project's control schematic, with company, author, note and password hash. Opened from and
    saved to a ".pjxml" file.

    Owns its devices and the three sub-containers. Elements of the file whose class this build
    cannot make are logged and counted; saving over such a file asks the user first, since the
    file would lose them. A control schematic element without a registered class is kept as read
    and written back unchanged. Message thread only. */
class ZProjectContainer : public ZDocumentContainer,
                          public ZProjectPresetContainerListener
{
public:
    /** The devices. */
    int ZgetLibraryKind() const override { return 1; }

    static constexpr int definitionId = 130001;
    static constexpr int presetContainerDefinitionId = 78100;
    static constexpr int scheduleContainerDefinitionId = 130017;
    static constexpr int controlSchematicDefinitionId = 130022;
    static constexpr juce::uint16 noPowerOnPreset = 1000;
    static constexpr int noFreeCANPanelNumber = 99;
    static constexpr int powerOnPresetRow = 113;

    ZProjectContainer();
    ~ZProjectContainer() override;

    //==============================================================================
    bool ZmatchesContainerKind(int kindMask) const override;
    void ZaddChild(ZBaseObject* child) override;
    void ZremoveChild(ZBaseObject* child) override;
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;

    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZsetModifiedFlag(bool flag) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    void ZprojectPresetsChanged(ZComponent* presetContainer) override;

    /** True when a device with a control map has the IP text as its control IP; the message then
        names that device. */
    bool ZqueryDevices(const juce::String& ipAddress, juce::String& message) override;

    /** The 3rd-party requests of the modules, which their device sends up with its component id:
        the first DSP device with that id answers (false or 0 when there is none). A change that
        succeeded tells the 3rd-party listeners. */
    bool ZisThirdPartyControlNameFree(juce::uint16 deviceCompId, const juce::String& name) override;
    int ZgetThirdPartyControlCount(juce::uint16 deviceCompId) override;
    bool ZsetThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId, juce::uint16 moduleCompId,
                               const juce::String& name) override;
    /** Module id 0: the entry of every module of the device. */
    bool ZremoveThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId,
                                  juce::uint16 moduleCompId) override;

    //==============================================================================
    /** Writes the project file: the checks of every device first (an error refuses the save, a
        warning asks), then a backup of the existing file, then the whole file through a temporary
        file that replaces the target only when complete. */
    bool ZsaveProjectXML(const juce::File& target);
    bool ZsaveProject();
    bool ZloadProjectXML(const juce::File& source, juce::String& errorText);

    void ZsetProjectFilePath(const juce::String& path) { projectFilePath = path; }
    const juce::String& ZgetProjectFilePath() const noexcept { return projectFilePath; }

    juce::String ZupdateTimeStamp();

    /** The element tags and definition ids read from the file that could not be made, one entry
        each; empty when the file was read whole. */
    const juce::StringArray& ZgetUnreadableElements() const noexcept { return unreadableElements; }

    //==============================================================================
    ZProjectPresetContainer* ZgetPresetContainer() const noexcept { return presetContainer.get(); }
    ZProjectScheduleContainer* ZgetScheduleContainer() const noexcept { return scheduleContainer.get(); }
    ZBaseObject* ZgetControlSchematic() const noexcept { return controlSchematic.get(); }

    int ZgetProjectType() const noexcept { return projectType; }
    void ZsetProjectType(int type) noexcept { projectType = type; }
    const juce::String& ZgetProjectID() const noexcept { return projectId; }

    juce::String ZgetCompanyName() const override { return companyName; }
    juce::String ZgetCompanyAddress() const override { return companyAddress; }
    juce::String ZgetAuthor() const override { return author; }
    const juce::String& ZgetDescription() const noexcept { return description; }
    const juce::String& ZgetNote() const noexcept { return note; }
    void ZsetCompanyName(const juce::String& text) { companyName = text; }
    void ZsetCompanyAddress(const juce::String& text) { companyAddress = text; }
    void ZsetAuthor(const juce::String& text) { author = text; }
    void ZsetDescription(const juce::String& text) { description = text; }
    void ZsetNote(const juce::String& text) { note = text; }

    /** The stored password hash text (KEY); empty for none. */
    const juce::String& ZgetProjectPassword() const noexcept { return passwordHash; }
    void ZsetProjectPassword(const juce::String& hashText);

    /** The hash text other installations compare: hash = hash * 101 + code point over 64 bits,
        from 0, as signed decimal. */
    static juce::String ZhashProjectPassword(const juce::String& password);

    juce::uint16 ZgetPowerOnPreset() const noexcept { return powerOnPreset; }
    void ZsetPowerOnPreset(juce::uint16 presetId);

    /** The project preset the user last selected in the main window (0 to 199), or noCurrentPreset.
        Session state: never saved, so every opened project starts without one. A number outside
        0 to 199 (the selector's "Select Preset" entry among them) means none. */
    static constexpr int noCurrentPreset = 1000;
    int ZgetCurrentPreset() const noexcept { return currentPreset; }
    void ZsetCurrentPreset(int presetNumber) noexcept
    {
        currentPreset = presetNumber >= 0 && presetNumber < 200 ? presetNumber : noCurrentPreset;
    }

    void ZaddThirdPartyConfigListener(ZProject3rdPartyConfigListener* listener);
    void ZremoveThirdPartyConfigListener(ZProject3rdPartyConfigListener* listener);
    void ZnotifyThirdPartyConfigListeners();

    //==============================================================================
    /** Project-wide device options (0 scheduler master, 1 controller master). */
    bool ZhasOptionDevice(int option) const;
    juce::uint16 ZgetOptionDeviceCompID(int option) const;
    void ZclearOptionOnAllDevices(int option);
    bool ZhasSiteMasterDevice() const;

    /** Lowest CAN bus number 0 .. 15 no CAN panel child uses; 99 when all are used. */
    int ZgetFreeCANPanelNumber() const;
    bool ZisCANPanelNumberFree(int number) const;

    /** The four tables keyed by device component id that the save hands to every device and the
        compile passes to every device's compile step. Replaces what the tables held. */
    void ZbuildDeviceTables(ZDeviceTables& tables) const;

    /** When enabled: every device whose mapped device is on line rebuilds its current values; the
        project is marked modified when any was on line. False when any of them failed (all are
        asked). Not enabled: true, nothing asked. */
    bool ZregenerateOnlineDevices(bool enabled, int request, int argument);

    /** The bill of materials of the project: every child component (devices and system-view
        blocks) adds its rows, each from a fresh row, with the item numbers running across the
        project. */
    void ZfillProjectBOMList(juce::OwnedArray<ZBOMEntry>& list);

    /** Writes "project.conf" into the folder (the per-process folder a push uploads from): the
        project name and the mapped id of every DSP device. Values are escaped. */
    bool ZgenerateProjectWebConfigFile(const juce::File& folder);

    //==============================================================================
    // The DSP devices: the children that carry DSP schematics and answer ZisDSPDevice true.

    /** Every DSP device recalls the project preset (on line: its mapped device does). All are
        asked even after one failed; true only when all succeeded. */
    bool ZapplyToDSPDevices(bool online, int presetId, const juce::String& presetName);

    /** Every DSP device removes, or copies, the preset in its schematics; all are asked. True only
        when all succeeded, and only then is the project marked modified. */
    bool ZremovePresetFromAllDevices(int presetNumber);
    bool ZcopyPresetInAllDevices(int fromPreset, int toPreset);

    /** Every DSP device inserts the 3rd-party control entries of its modules into the listing. */
    void ZcollectDSPDeviceData(ZDSP3rdPartyControlListing& listing);

    /** The DSP device child with that component id; null for a missing or non-DSP device. */
    ZDSPBaseDevice* ZgetDSPDevice(juce::uint16 deviceCompId) const;

    /** Names and range of a module parameter of the DSP device with that component id: empty texts
        for a missing or non-DSP device, and the range outputs left untouched. */
    juce::String ZgetModuleName(juce::uint16 deviceCompId, juce::uint16 moduleCompId) const;
    juce::String ZgetModuleParameterName(juce::uint16 deviceCompId, juce::uint16 moduleCompId, int parameter) const;
    void ZgetModuleParameterRange(juce::uint16 deviceCompId, juce::uint16 moduleCompId, int parameter,
                                  double& minimum, double& maximum, double& rawMinimum, double& rawMaximum,
                                  juce::String& unit) const;

    //==============================================================================
    /** Every Tolven DSP device child, in child order, resolves its stored device list again. */
    void ZrefreshTolvenDSPDevices();

    /** Appends every Tolven DSP device child, in child order; true when one was appended. */
    bool ZcollectTolvenDSPDevices(juce::Array<ZBaseObject*>& devices) const;

    /** For every preset number 0 to 199 the project has no preset for but a Quarvine DSP,
        QuarConsole or Tolven DSP device holds in its schematics: adds "Preset " + (n + 1) with
        no-mute set. Existing presets are left alone. */
    void ZaddMissingProjectPresets();

    /** The file the controller compile writes the compiled control schematic to: in the
        application folder, named for this process, so instances sharing the folder never write or
        send each other's. Removed at shutdown (ZremoveControlSchematicCompileFile). */
    static juce::File ZgetControlSchematicCompileFile();
    static void ZremoveControlSchematicCompileFile();

    /** The controller compile of the control schematic: the devices' target ids and control-driver
        attributes by component id go to the blocks' bindings, and the compiled document is written
        to this process's compile file. The text out is that document, to be sent as it is. True,
        with nothing written, when this build has no control schematic class. */
    bool ZcompileControlSchematic(juce::String& textOut, int& errorLevel, juce::String& errorText);

    //==============================================================================
    // Going on line: compile, check, then push what the user chose.

    /** The largest project file that still goes to the scheduler master as its backup. */
    static constexpr juce::int64 maxProjectBackupBytes = 52480000;

    /** `ZcompileProject`, then, when it succeeded, `ZcheckDevicesBeforePush`. True only when
        both succeeded; the texts for the user are appended to the message, the worst status
        (0, 1 or 2) goes to the severity. */
    bool ZcompileProjectForPush(ZGoOnlineRecord& record, juce::String& message, int& severity);

    /** Fills the record afresh: the Tolven control devices compiled first, then every other
        device, in child order, a failing device ending the compile; then the scheduler and the
        control schematic; the backup check; and the devices whose found Tolven DSP device
        disagrees about the scheduler or the controller marked as needing the load. All at once:
        `ZProjectCompile` runs the same steps one at a time. */
    bool ZcompileProject(ZGoOnlineRecord& record, juce::String& message, int& severity);

    /** The found devices that receive the design: firmware that fits, a login where the device
        asks for one, and one Dante sampling rate among the Dante devices (a mismatch only warns:
        severity 1). Failing devices add their lines and the others are still checked. */
    bool ZcheckDevicesBeforePush(int& severity, juce::String& message);

    /** After a load: every Lua-driven device takes the driver it runs here (a custom driver found
        again under another id), and the controls and control blocks bound to a moved device
        follow it. False when a device's driver is missing, with every such device's message in
        the error text; `changed` when any device moved. */
    bool ZupdateLuaDeviceDefinitions(bool& changed, juce::String& errorText);

    /** Whether the project file can go to the scheduler master as its backup; the message says
        why not (or that it can). A project without a file passes: it has nothing to back up. */
    bool ZcheckProjectBackupFile(juce::String& message) const;

    /** Packs the project file into the project archive (when there is a file and it passes the
        backup check), hands it to the scheduler master that is selected, gives the Tolven
        control devices the compiled devices and asks every selected device to push (the record's
        load choice as its load flag). All are asked; true only when all succeeded. The archive
        file is removed again on every path. */
    bool ZprepareProjectPush(const ZGoOnlineRecord& record, juce::Array<ZPhysicalDevice*>& pushedDevices,
                             juce::String& errorText);
    /** The same with the archive packed already (empty: no backup goes anywhere). */
    bool ZprepareProjectPush(const ZGoOnlineRecord& record, juce::Array<ZPhysicalDevice*>& pushedDevices,
                             juce::String& errorText, const juce::MemoryBlock& archive);

    /** The project file the push backs up: the project's file when it passes the backup check,
        else none. */
    juce::File ZgetProjectFileToBackUp() const;

    /** Packs the project file into the archive file, reads it back whole and removes it: the
        archive's bytes, empty for no file or a failure. Only files are touched, so it may run on a
        worker thread while the message thread goes on. */
    static juce::MemoryBlock ZpackProjectArchive(const juce::File& projectFile, const juce::File& archiveFile);

    /** The file the project archive is packed into: in the application data folder, named for
        this process. */
    static juce::File ZgetProjectArchiveFile();

protected:
    /** The pre-save checks: the worst status code of the devices (0, 1 or 2) and the collected text. */
    virtual int zprecheckForSave(juce::String& message);

    /** The answer of the user to overwriting a file whose unreadable elements would be lost. */
    virtual bool zconfirmDroppingUnreadable(const juce::File& target);

    /** An element left out anywhere in the project (a device, the preset list, the scheduler, a
        point or link inside them) is remembered like one this build cannot make: saving over the
        file asks first. */
    void zchildElementLeftOut(const juce::XmlElement& child) override;
    bool zprepareChildElement(const juce::XmlElement& child) override;
    void zchildElementRead(const juce::XmlElement& child) override;

private:
    friend class ZProjectCompile;
    /** The compile's last step, after the devices: the scheduler, the control schematic, the
        backup check and the rows that must load after all. */
    bool zfinishProjectCompile(ZGoOnlineRecord& record, juce::String& message, int& severity);

    bool writeProjectFile(const juce::File& target);
    bool isCreatable(const juce::XmlElement& child) const;
    static juce::String unreadableEntry(const juce::XmlElement& child);
    /** The device elements, children of PROJECT inside the file's root element. */
    static const juce::StringArray& deviceTags();
    static constexpr int projectDeviceDepth = 3;
    /** Logs and remembers every child element of that tag but the first (or the last). */
    void leaveOutAllButOne(const juce::XmlElement& element, const char* tag, bool keepFirst);
    juce::Array<ZProjectDeviceInterface*> deviceInterfaces() const;
    juce::Array<ZDSPBaseDevice*> dspDevices() const;
    /** Asks every DSP device (none left out after a failure); true when all answered true. */
    bool allDSPDevices(const std::function<bool(ZDSPBaseDevice&)>& operation) const;

    int projectType = 0;
    juce::String projectId;
    juce::String projectFilePath;
    juce::String companyName, companyAddress, author, description, note, passwordHash;
    juce::uint16 powerOnPreset = noPowerOnPreset;
    int currentPreset = noCurrentPreset;

    std::unique_ptr<ZProjectPresetContainer> presetContainer;
    std::unique_ptr<ZProjectScheduleContainer> scheduleContainer;
    std::unique_ptr<ZBaseObject> controlSchematic;
    std::unique_ptr<juce::XmlElement> keptControlSchematic;
    juce::StringArray unreadableElements;
    /** The file being loaded, read one device at a time; set only while ZloadProjectXML runs. */
    ZXMLReader::PartedDocument* loadingDocument = nullptr;

    juce::Array<ZProject3rdPartyConfigListener*> thirdPartyListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProjectContainer)
};
