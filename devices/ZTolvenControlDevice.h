#pragma once

#include "devices/ZPanelConfigDevice.h"

class ZBaseDevice;
class ZTolvenControlPanelContainer;

/** The project device of a Tolven control panel: a touch controller whose pages are control-panel
    documents (ZTolvenControlPanelContainer children, any number), with three passwords, an access
    time-out, a screen-menu switch, the ids of the Lua drivers its controls use and the DSP devices
    its DSP-module controls address, each with the hash text of that device's compiled netlist.

    The push writes the device into the side file "TolvenControlDevice.xml" and hands it, with the
    generic protocols its controls use, to the mapped panel as one upload: a Tolven control panel
    gets command 19 with the configuration and the device's name, a ZTouch panel with the driver
    text between them. A Tolven DSP device embeds one as its control part and the panel setup
    screens read and write one as a design of their own (they call ZdisableMapOnLoad first).

    The passwords are stored and sent as they are (the panel needs them); a project or side file
    holding a device with a password is created private (mode 0600) and no password is ever
    logged. Message thread only.
*/
class ZTolvenControlDevice : public ZPanelConfigDevice, public ZTolvenControlDeviceInterface
{
public:
    static constexpr int pageDefinitionId = 130020;
    static constexpr int pageEditorDefinitionId = 220011;

    /** Property rows. */
    static constexpr int passwordRow = 69;
    static constexpr int loadPasswordRow = 173;
    static constexpr int accessPasswordRow = 174;
    static constexpr int accessTimeoutRow = 175;
    static constexpr int screenMenuRow = 200;

    /** The access time-out of a device that has none. */
    static constexpr int noAccessTimeout = -1;

    /** Editor-panel types the editors are shown in. */
    static constexpr int multiPageEditorPanel = 1;

    /** Message of a refused upload. */
    static constexpr int uploadRefusedMessage = 75;
    /** Message of a side file the push could not write. */
    static constexpr int cannotSavePanelMessage = 74;

    /** The side file's name as the device knows it, and the file type of it and of the exported
        design. */
    static constexpr const char* sideFileName = "TolvenControlDevice.xml";
    static constexpr int sideFileType = 3;

    explicit ZTolvenControlDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZTolvenControlDevice() override;

    //==============================================================================
    void ZobjectInitialize() override;
    /** The Tolven base copy, then the passwords, access time-out and screen menu; not the lists or
        an image. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    /** The Tolven base attributes, then the passwords as stored, the time-out (-1 when missing),
        the screen menu (on only for "TRUE"), the driver ids and the DSP devices with the hash text
        of each position (empty when its attribute is missing). */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    /** Any of the three passwords, or a page's. */
    bool ZholdsPassword() const override;

    //==============================================================================
    /** An editor per page, in display order up to the first order no child has; editor-panel
        type 1. Always true. */
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                             juce::OwnedArray<ZBaseObject>& editors) override;
    /** An editor for one of the device's pages; null (logged) for anything else. */
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;
    /** One page "Page 1"; null (logged) when the factory gives none. */
    ZBaseObject* ZcreateDefaultChild() override;

    //==============================================================================
    /** Ready when mapped to a Tolven control or ZTouch panel (otherwise skipped, status 1); the
        pages are re-mapped in every case, then the installed drivers rebuilt and the on-line flag
        given. */
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;
    /** The pages' re-mapping at project save; the answer is not used. */
    void ZforwardToPanels(const ZDeviceTables& tables) override;

    /** Every panel child (pages and LED panel configuration) re-maps its controls; false at the
        first refusal. */
    bool ZremapPanels(const ZDeviceTables& tables, ZPushStatusCode& statusCode, juce::String& errorText);

    /** Command 19 on a Tolven control proxy (the configuration and the name) or a ZTouch proxy
        (the configuration, the driver text and the name); message 75 for any other proxy. The
        console device's push uses it too. */
    bool zuploadPanelConfig(const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                            ZQuarvinePanelConfig* config, juce::Array<ZPhysicalDevice*>& pushedDevices,
                            const juce::String& driverText, juce::String& errorText) override;
    /** The same upload without a device: the console device in its Tolven control role pushes its
        own pages through it. */
    static bool ZuploadControlPanelConfig(const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                                          ZQuarvinePanelConfig* config, juce::Array<ZPhysicalDevice*>& pushedDevices,
                                          const juce::String& driverText, juce::String& errorText);

    //==============================================================================
    /** Points the DSP-module controls (kind 1) of every panel at a DSP device: each Zanvor
        parameter of DSP type 1 or 2 takes the component id and the device id. */
    void ZbindControlDeviceParameters(juce::uint16 deviceCompId, juce::int64 deviceId);

    /** Rebuilds the DSP device list from the DSP-module controls of every panel, and the hash text
        of each from the first device of the list that holds a compiled netlist (ZDSPNetlistHolder)
        and is mapped to a device of that id; empty when none is. */
    void ZrefreshDSPDeviceList(const juce::Array<ZBaseDevice*>& projectDevices);
    /** The same with the devices a project compile gave. */
    void ZtakeCompiledDevices(const juce::Array<ZProjectDeviceInterface*>& devices) override;

    /** Writes the side file: the frame (type 3) around the device's element (writer flags 0, 0,
        0); private, replaced by rename. Clears the modified flags. */
    bool ZsaveTolvenControlDeviceXML(const juce::File& target);

    /** Reads a side file back into the device. A file that is missing (logged), that the reader
        refuses, that holds no device element or one the device's model cannot load leaves the
        device as it was and gives false. */
    bool ZloadTolvenControlDeviceXML(const juce::File& file);

    /** Writes the device's pages as a panel-device design (type 3); private, replaced by rename. */
    bool ZexportUniversalControlDesign(const juce::File& target);

    //==============================================================================
    const juce::String& ZgetPassword() const noexcept { return password; }
    const juce::String& ZgetLoadPassword() const noexcept { return loadPassword; }
    const juce::String& ZgetAccessPassword() const noexcept { return accessPassword; }
    int ZgetAccessTimeout() const noexcept { return accessTimeout; }
    bool ZgetScreenMenu() const noexcept { return screenMenu; }
    const juce::Array<juce::int64>& ZgetDSPDevices() const noexcept { return dspDevices; }
    /** Parallel to the DSP devices as read or refreshed. */
    const juce::StringArray& ZgetDSPHashes() const noexcept { return dspHashes; }

protected:
    juce::String zgetSideFileName() const override { return sideFileName; }
    int zgetSaveFailedMessage() const override { return cannotSavePanelMessage; }
    bool zsaveSideFile(const juce::File& target) override { return ZsaveTolvenControlDeviceXML(target); }
    /** Every panel child: pages and LED panel configuration alike. */
    juce::Array<ZControlPanelContainer*> zgetCountedPanels() const override;

    /** Creates a page named "Page 1" and adds it; null (logged) when the factory gives none. */
    ZTolvenControlPanelContainer* zaddFirstPage();
    /** The page editors in display order, appended to the list. */
    void zappendPageEditors(ZBaseObject* editorParent, juce::OwnedArray<ZBaseObject>& editors);

private:
    juce::String password, loadPassword, accessPassword;
    int accessTimeout = noAccessTimeout;
    bool screenMenu = true;
    juce::Array<juce::int64> dspDevices;
    juce::StringArray dspHashes;

    JUCE_DECLARE_NON_COPYABLE(ZTolvenControlDevice)
};

/** The Lobrate room controller: a Tolven control device that also holds the configuration of its
    touch panel's LED (a ZTouchLEDPanelContainer, from the model's template) and opens in the
    multi-page Lobrate editor panel. */
class ZLobrateControlDevice : public ZTolvenControlDevice
{
public:
    static constexpr int definitionId = 701046;
    static constexpr int ledPanelDefinitionId = 130030;
    static constexpr int ledPanelEditorDefinitionId = 220022;
    static constexpr int lobrateEditorPanel = 5;

    explicit ZLobrateControlDevice(ZPhysicalDevice* physicalDevice = nullptr);

    /** The LED panel editor first (when the device has its configuration), then the page editors;
        editor-panel type 5. */
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                             juce::OwnedArray<ZBaseObject>& editors) override;
    /** The LED panel configuration from the model's template (when the device has none yet and the
        template loads), then the first page, whose size the configuration takes as its reference. */
    ZBaseObject* ZcreateDefaultChild() override;
};
