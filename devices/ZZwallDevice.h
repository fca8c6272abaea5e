#pragma once

#include "devices/ZPanelConfigDevice.h"

class ZWallPanelContainer;

/** The project device of a ZWall wall panel: a wall-mounted touch panel that shows one control
    panel page designed in the program. It holds that page (a ZWallPanelContainer, its one child),
    two four-digit panel passwords, a logo and the ids of the Lua drivers that the page's controls
    use.

    The push writes the whole device into the side file "ZWallDevice.xml" and hands it, with the
    generic protocols that the page uses, to the mapped wall panel as one upload (command 19 with the
    configuration, the driver text and the device's name).

    The passwords are kept as the project file stores them (its format holds them in clear, as the
    panel needs them); a project or side file holding a device with a password is created private
    (mode 0600), and neither password is ever logged. Message thread only.
*/
class ZZwallDevice : public ZPanelConfigDevice
{
public:
    static constexpr int definitionId = 701021;
    static constexpr int panelDefinitionId = 130023;
    static constexpr int editorDefinitionId = 220018;
    /** The size of the device's document (its one page's container). */
    static constexpr int containerWidth = 200;
    static constexpr int containerHeight = 800;

    /** Property rows. */
    static constexpr int passwordRow = 69;
    static constexpr int controlPasswordRow = 70;

    /** Message of a refused password edit. */
    static constexpr int invalidPasswordMessage = 424;

    /** The side file's name as the device knows it, and its file type. */
    static constexpr const char* sideFileName = "ZWallDevice.xml";
    static constexpr int sideFileType = 13;

    explicit ZZwallDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZZwallDevice() override;

    //==============================================================================
    void ZobjectInitialize() override;
    /** The Tolven base copy, then passwords, logo and logo bytes; not the drivers or an image. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    /** The Tolven base attributes, then the passwords and logo as stored, the logo bytes through the
        bounded reader (a refused text leaves the logo empty) and the driver ids. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    /** Rows 69 and 70 take an empty text or exactly four decimal digits; anything else shows
        message 424 and changes nothing. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    /** Either password, or a page's. */
    bool ZholdsPassword() const override;

    //==============================================================================
    /** One editor for the first child, which must be a ZWall panel; editor-panel type 0. */
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                             juce::OwnedArray<ZBaseObject>& editors) override;
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;
    /** The ZWall panel of the model's template (its CHILD resource); null (logged) without one. */
    ZBaseObject* ZcreateDefaultChild() override;

    //==============================================================================
    /** Skipped (status 1) unless mapped to a ZWall panel; otherwise the panels are re-mapped, the
        installed drivers rebuilt and the on-line flag given. */
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;

    /** Every ZWall panel re-maps its controls to the project's devices; a physical device that is no
        ZWall panel gives the not-mapped line. False at the first refusal. */
    bool ZremapPanels(const ZDeviceTables& tables, const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                      ZPushStatusCode& statusCode, juce::String& errorText);

    /** Command 19 with the configuration, the driver text and the name, on a ZWall proxy. */
    bool zuploadPanelConfig(const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                            ZQuarvinePanelConfig* config, juce::Array<ZPhysicalDevice*>& pushedDevices,
                            const juce::String& driverText, juce::String& errorText) override;

    /** Writes the side file: the frame (type 13) around the device's element, written for the
        panel (writer flags 0, 1, 0); private, replaced by rename. Clears the modified flags. */
    bool ZsaveZwallDeviceXML(const juce::File& target);

    //==============================================================================
    const juce::String& ZgetPassword() const noexcept { return password; }
    const juce::String& ZgetControlPassword() const noexcept { return controlPassword; }
    const juce::String& ZgetLogo() const noexcept { return logo; }
    const juce::MemoryBlock& ZgetLogoData() const noexcept { return logoData; }
    /** Stores the logo's name and marks the device modified. */
    void ZsetLogo(const juce::String& text);
    /** Replaces the logo's bytes. */
    void ZsetLogoData(const juce::MemoryBlock& bytes);

    /** A panel password: empty, or exactly four decimal digits. */
    static bool ZisValidPassword(const juce::String& text);

protected:
    juce::String zgetSideFileName() const override { return sideFileName; }
    int zgetSaveFailedMessage() const override { return cannotSaveDesignMessage; }
    bool zsaveSideFile(const juce::File& target) override { return ZsaveZwallDeviceXML(target); }
    juce::Array<ZControlPanelContainer*> zgetCountedPanels() const override;

private:
    ZWallPanelContainer* firstPanel() const;

    juce::String password, controlPassword, logo;
    juce::MemoryBlock logoData;

    JUCE_DECLARE_NON_COPYABLE(ZZwallDevice)
};

/** The ZWP Merto wall plate: a ZWall device under its own model. */
class ZZWPMertoDevice : public ZZwallDevice
{
public:
    static constexpr int definitionId = 701026;

    explicit ZZWPMertoDevice(ZPhysicalDevice* physicalDevice = nullptr);
};
