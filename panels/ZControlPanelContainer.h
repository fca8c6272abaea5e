#pragma once

#include "model/ZUndoableContainer.h"
#include "panels/ZPanelPicture.h"

class ZControlBaseComponent;
class ZProjectContainer;
class ZQuarvinePanelImageConfig;
struct ZDeviceTables;

/** One page of a control panel: the operable controls and drawing elements a user lays out for a
    touch screen, a PC, a browser, a mini or CAN-bus controller, a wall plate or a module's parameter
    panel. The page owns its widgets, keeps its background, password and time-out settings, knows
    its page sizes and which widget library the editor offers, reads and writes itself as one
    element and forwards device re-mapping to its controls.

    Only the subclasses, one per panel kind, are made; the kind decides the element, the page sizes,
    the library, the kind bit and the rows taken out of the property sheet. Message thread only.
*/
class ZControlPanelContainer : public ZUndoableContainer
{
public:
    /** The widget libraries the editor's side display offers. */
    enum LibraryKind
    {
        noLibrary = 0,
        panelLibrary = 4,
        wallLibrary = 5,
        luaLibrary = 6,
        webLibrary = 8
    };

    static constexpr int defaultTimeoutTime = 120;
    static constexpr const char* defaultBackgroundColour = "transparentBlack";

    /** Property rows of the panel. */
    static constexpr int passwordRow = 70;
    static constexpr int autoLogoutRow = 152;
    static constexpr int timeoutLogoutRow = 153;
    static constexpr int backgroundColourRow = 154;
    static constexpr int backgroundImageRow = 155;
    static constexpr int timeoutHomeRow = 201;
    static constexpr int timeoutTimeRow = 209;

    static constexpr int editorDefinitionId = 220008;
    static constexpr int controlDisplayDefinitionId = 215000;

    ~ZControlPanelContainer() override;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** "\n<" + the kind's element, the attributes, ">", the children, "\n</" + element + ">". */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override { return elementTag; }

    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** A preset button taken in (pasted, or back by an undo) follows the presets of the page's
        project from then on. */
    void ZaddChild(ZBaseObject* child) override;

    /** A page with a password makes the file that holds it private. */
    bool ZholdsPassword() const override { return password.isNotEmpty(); }

    //==============================================================================
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                             juce::OwnedArray<ZBaseObject>& editors) override;
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;
    bool ZmatchesContainerKind(int kindMask) const override;

    /** The run-time display of the page. */
    std::unique_ptr<ZBaseObject> ZcreateControlDisplay(ZBaseObject* parent);

    /** Every control child re-maps its parameters to the project's current devices, in child order. */
    virtual bool ZremapControlParameters(ZProjectContainer* project, const ZDeviceTables& tables);

    //==============================================================================
    /** Reads the background picture's bytes from its name (file, data folder, embedded resource). */
    bool ZloadBackgroundImageFile(juce::String& errorText);

    /** Bytes are held and no newer name waits for its bytes. */
    bool ZhasBackgroundData() const noexcept { return background.ZhasData() && ! background.ZisPending(); }

    /** Whether the page's owner takes controls. */
    bool ZcanDropOnContainer() const;

    /** The background and every picture of the children join the device's image set and take the
        names it gives; false at the first refusal. */
    bool ZcollectImageFiles(ZQuarvinePanelImageConfig& images, int& warningFlag, juce::String& messages);

    /** Every control whose first parameter is generic becomes a control of the driver. */
    void ZbindGenericControlsToDefinition(int driverId);

    /** Every control whose first parameter is a generic parameter of a device in the table (by
        component id) becomes a control of that device's driver. */
    void ZrebindGenericControls(const std::map<juce::uint16, int>& driversByDevice);

    /** Controls bound to 3rd-party or generic parameters ask the device for their values. */
    void ZreadBackControlValues();

    /** The text keys of the driver parameters the page's driver controls use, sorted
        (case-sensitive), each once. */
    void ZcollectLuaParameterTexts(juce::StringArray& texts) const;

    //==============================================================================
    int ZgetLibraryKind() const noexcept override { return libraryKind; }
    const juce::String& ZgetPassword() const noexcept { return password; }
    bool ZgetAutoLogout() const noexcept { return autoLogout; }
    bool ZgetTimeoutLogout() const noexcept { return timeoutLogout; }
    bool ZgetTimeoutHome() const noexcept { return timeoutHome; }
    int ZgetTimeoutTime() const noexcept { return timeoutTime; }
    const juce::String& ZgetBackgroundColour() const noexcept { return backgroundColour; }
    const ZPanelPicture& ZgetBackground() const noexcept { return background; }
    ZPanelPicture& ZgetBackground() noexcept { return background; }

protected:
    /** The kind's element and kind bit (-1 for none); the constructor sets the base sizes, the
        panel library and the custom-size flag, which the kinds then change. */
    ZControlPanelContainer(const char* elementTag, int kindBit);

    void zsetLibraryKind(int kind) noexcept { libraryKind = kind; }

    /** Sets the page's size choices and takes their initial size. */
    void zsetPanelSizes(const ZNameTables::ZPageSizeChoices& choices);

    /** Takes rows out of the sheet again. */
    static void zremoveRows(ZObjectPropertySet& properties, std::initializer_list<int> rows);

    /** Whether the page's rows are offered disabled. */
    bool zrowsAreReadOnly(bool editable, bool secondFlag) const noexcept
    {
        return ! editable || ! secondFlag || ! ZisEditable();
    }

    /** The background colour and picture rows of the Tolven and Lua pages. */
    void zfillBackgroundRows(ZObjectPropertySet& properties, bool readOnly) const;
    bool zsetBackgroundRow(int propertyId, const juce::var& value);

    /** Loads the page from the element of the kind inside an embedded layout; the two failures are
        logged with the class's name and leave the page as it was. */
    bool zloadFromResource(const juce::String& resourceName, const char* className);

    /** Marks the page modified after an accepted edit and answers true. */
    bool zacceptEdit();

private:
    const char* elementTag;
    int kindBit;
    int libraryKind = panelLibrary;

    juce::String backgroundColour { defaultBackgroundColour };
    ZPanelPicture background;
    juce::String password;
    bool autoLogout = false;
    bool timeoutLogout = false;
    bool timeoutHome = false;
    int timeoutTime = defaultTimeoutTime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlPanelContainer)
};
