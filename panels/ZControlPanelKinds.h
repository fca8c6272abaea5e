#pragma once

#include "model/ZPanelPageInterfaces.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "panels/ZControlPanelContainer.h"

class ZQuarvineMiniPanelConfig;
class ZWebPageMap;

/** The panel kinds. Each decides its element, kind bit, library, page sizes and the rows the
    property sheet leaves out; a few keep fields of their own. */

/** A page of a PC panel device. */
class ZControlPanelPCContainer : public ZControlPanelContainer
{
public:
    ZControlPanelPCContainer();
};

/** A page of a touch panel device, sized to its screen. */
class ZControlPanelTouchContainer : public ZControlPanelContainer
{
public:
    ZControlPanelTouchContainer();
};

/** A page of a Tolven touch panel, with a background of its own. */
class ZTolvenControlPanelContainer : public ZControlPanelContainer
{
public:
    ZTolvenControlPanelContainer();
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
};

/** A page of a web server: the maker's own (type 0, panel library) or a Kelbrandor device's
    (type 1, web library). */
class ZControlPanelWebContainer : public ZControlPanelContainer, public ZWebPanelPageInterface
{
public:
    ZControlPanelWebContainer();

    void ZobjectInitialize() override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** Types 0 and 1 choose their library; any other keeps the one the page has. */
    void ZsetWebPageKind(int kind) override;
    void ZsetContainerTypeNumber(int number) override { zsetLibraryKind(number); }
    int ZgetPanelType() const noexcept { return panelType; }

    /** The base script a page loads: the standard core, the Kelbrandor core, or none (any other
        value). */
    enum CoreKind
    {
        standardCore = 0,
        kelbrandorCore = 1
    };

    /** Writes the page's two files below the web folder: "web/" + the page file name + ".html"
        and "web/javascript/ZObjectList_" + pageNumber + ".js", with every child's entry in display
        order. Both files are replaced only when the whole page was written; on any failure the
        files of an earlier generation stay, one log line names the page (and the widget that
        failed), the answer is false and pageNumber is unchanged. On success pageNumber counts up. */
    bool ZgenerateContainerWebFiles(ZWebPageMap* pageMap, int& pageNumber, int coreKind);

    /** The folder this process generates web pages and their device files into, below the
        application data folder and named for the process, so that two instances pushing at once
        never write or upload each other's pages. */
    static juce::File ZgetWebPanelFolder();

    /** Removes that folder; only this process ever uploads from it. */
    static void ZremoveWebPanelFolder();

private:
    juce::String zgetWebPageHead(int pageNumber, int coreKind) const;

    int panelType = 0;
};

/** A page of a Lua driver: the driver's widgets and a background of its own; no password. */
class ZControlPanelLuaContainer : public ZControlPanelContainer, public ZLuaPanelPageInterface
{
public:
    ZControlPanelLuaContainer();
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    void ZrebindToDriver(int driverId) override { ZbindGenericControlsToDefinition(driverId); }
    void ZaddDriverParameterKeys(juce::StringArray& keys) const override { ZcollectLuaParameterTexts(keys); }
};

/** A page of a CAN-bus keypad: made from an embedded layout for one bus id, which the page's name
    shows. */
class ZControlPanelCANContainer : public ZControlPanelContainer,
                                  public ZCANPanelPageInterface,
                                  public ZCANPanelNumberSource
{
public:
    ZControlPanelCANContainer();

    void ZobjectInitialize() override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZloadContainerXMLFromResource(const juce::String& resourceName) override;

    /** Stores the bus id and appends " (ID:n)" to the page's name. */
    void ZsetBusID(juce::uint8 busId);
    void ZsetCANPanelType(int type) override { ZsetBusID((juce::uint8) juce::jlimit(0, 255, type)); }
    void ZsetCANPanelResource(const juce::String& resourceName) override;
    int ZgetCANBusNumber() const override { return busId; }

    const juce::String& ZgetResource() const noexcept { return resource; }
    const juce::String& ZgetNameSuffix() const noexcept { return nameSuffix; }

private:
    juce::uint8 busId = 0;
    juce::String resource;
    juce::String nameSuffix;
};

/** A page of a Quarvine mini controller, compiled into the device's binary panel image. */
class ZControlPanelMiniContainer : public ZControlPanelContainer
{
public:
    static constexpr int internalErrorMessage = 71;
    static constexpr int controlNotLoadedMessage = 76;

    ZControlPanelMiniContainer();
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZloadContainerXMLFromResource(const juce::String& resourceName) override;

    /** Builds the controller's panel image from the page's mini controls, each re-mapped to the
        project's devices first. A control whose records did not all fit stops the compile with
        error level 2 and a message naming it; the records written before stay. */
    virtual bool ZgenerateMiniPanelConfig(ZProjectContainer* project, const ZDeviceTables& tables,
                                          ZQuarvineMiniPanelConfig* image, int& errorLevel, juce::String& messages);

    /** The name the mini devices call the compile by. */
    bool ZcompileMiniPanelConfig(ZProjectContainer* project, const ZDeviceTables& tables,
                                 ZQuarvineMiniPanelConfig* image, int& errorLevel, juce::String& messages)
    {
        return ZgenerateMiniPanelConfig(project, tables, image, errorLevel, messages);
    }
};

/** The LEDs of a touch panel: no widget library, and its own size, not the one the multi-page
    editor gives all pages. */
class ZTouchLEDPanelContainer : public ZControlPanelContainer
{
public:
    ZTouchLEDPanelContainer();
    bool ZloadContainerXMLFromResource(const juce::String& resourceName) override;

    void ZsetReferenceSize(int width, int height) noexcept
    {
        referenceWidth = width;
        referenceHeight = height;
    }
    int ZgetReferenceWidth() const noexcept { return referenceWidth; }
    int ZgetReferenceHeight() const noexcept { return referenceHeight; }

private:
    int referenceWidth = 0;
    int referenceHeight = 0;
};

/** A page of a ZWall plate. */
class ZWallPanelContainer : public ZControlPanelContainer
{
public:
    ZWallPanelContainer();
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZloadContainerXMLFromResource(const juce::String& resourceName) override;
};
