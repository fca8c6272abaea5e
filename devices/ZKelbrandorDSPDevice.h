#pragma once

#include "devices/ZTolvenDSPDevice.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZQuarvinePanelConfig.h"

class ZKelbrandorDSPPhysicalDevice;
class ZKelbrandorWebServerContainer;

/** The project device of a Kelbrandor DSP processor: a Tolven DSP device whose schematic is a
    Kelbrandor schematic and which serves web control pages from a Kelbrandor web server container
    (its second child). It reads and writes itself as the Tolven DSP device does (element
    TOLVEN_DSP_DEVICE), and a new one has the web option set.

    The compile is the Tolven one with the Kelbrandor netlist and preset images, then the web pages:
    the site master's home page, page list and parameter list, generated into this process's web
    folder (ZWebServerFiles) with every page button opening its page directly (no login script and
    no project list), and the pages' pictures in the web page image list. An on-line processor is
    always told it differs: which images go is the proxy's decision, which compares the device's
    control-list hash and the local image hash.

    The push hands the four images, the web upload list (the home page, the Kelbrandor web assets and
    every page with its script, no configuration file and no server script) and the page pictures to
    the Kelbrandor processor's load; the four images are released on every path, the two web lists
    stay until the next compile. Message thread only. */
class ZKelbrandorDSPDevice : public ZTolvenDSPDevice
{
public:
    explicit ZKelbrandorDSPDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZKelbrandorDSPDevice() override;

    /** The Tolven initialisation, then the web option set and the device marked modified. */
    void ZobjectInitialize() override;
    /** The Tolven copy; a target of another class is logged. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The Kelbrandor schematic of the model's template (its PURE_AW flag from the model's
        FIXED_ARCHI, the definition applied, the network audio card as a Tolven device has it and
        no other card), then a Kelbrandor web server with its first page as the second child.
        Answers the schematic; null (logged) when the template does not load. */
    ZBaseObject* ZcreateDefaultChild() override;

    /** Skipped (not ready, status 1) unless mapped to a Kelbrandor processor. Otherwise the Tolven
        image compile with the Kelbrandor images and new, emptied web lists for the mapped id; an
        on-line processor gives target kind 2. Then, when the device has a web server, the web
        files and every page's pictures; a failing web step answers false and leaves the images. */
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;

    //==============================================================================
    /** The first child that is a Kelbrandor web server; null without one. */
    ZKelbrandorWebServerContainer* ZgetWebServerContainer() const;

    /** The title, first audio IO module and fixed IO modules of the first schematic among the
        children; an empty title and nulls without one. */
    void ZgetSchematicIOModules(juce::String& title, ZDSPIOModuleComponent*& audioModule,
                                ZDSPCompilableComponent*& hardware, ZDSPCompilableComponent*& system,
                                ZDSPCompilableComponent*& cpu) const;

    /** The images of the last compile; null before it and after a push. */
    ZDSPKelbrandorNetlist* ZgetNetlistImage() const noexcept
    {
        return dynamic_cast<ZDSPKelbrandorNetlist*>(netlistImage.get());
    }
    ZDSPKelbrandorPreset* ZgetPresetImage() const noexcept
    {
        return dynamic_cast<ZDSPKelbrandorPreset*>(presetImage.get());
    }
    /** The web lists of the last compile; they outlive the push. Null before the first compile. */
    ZQuarvineWebFileListConfig* ZgetWebUploadList() const noexcept { return webUploadList.get(); }
    ZQuarvinePanelImageConfig* ZgetWebImageList() const noexcept { return webImageList.get(); }

    /** What a Kelbrandor processor is sent of its web pages, in order: the home page, the style and
        script assets of the Kelbrandor tables, then each page's file and script. */
    static void ZcollectWebUploadFiles(ZQuarvineWebFileListConfig& list, const ZBaseContainer* webServer);

protected:
    /** The home page, page list and parameter list with every page and page script, each page
        button opening its page directly; no project list. False (status and line set, or logged)
        when a file or page cannot be written; the files of the last complete compile stay. */
    bool zCompileWebPanels(const ZDeviceTables& tables, ZProjectContainer* project, const ZBaseContainer& webServer,
                           ZPushStatusCode& statusCode, juce::String& errorText);

    ZPhysicalDevice* zgetMappedFamilyProcessor() const override;
    ZBaseProxy* zgetFamilyProxy(ZPhysicalDevice& processor) const override;
    void zmakeFamilyImages() override;
    void zmakeExtraImages(juce::uint64 deviceId) override;
    /** The three checks, the push list, the upload list filled, and the nine-argument load. */
    bool zloadImagesToProcessor(ZPhysicalDevice* physical, const juce::String& projectText,
                                juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                juce::String& errorText) override;

private:
    ZQuarvineWebFileListConfig::Ptr webUploadList;
    ZQuarvinePanelImageConfig::Ptr webImageList;

    JUCE_DECLARE_NON_COPYABLE(ZKelbrandorDSPDevice)
};
