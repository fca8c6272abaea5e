#pragma once

#include "devices/ZFamilyDevices.h"
#include "devices/ZWebServerFiles.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZProjectThirdPartyControlComponent.h"

#include <functional>
#include <memory>

class ZProjectContainer;
class ZProjectScheduleContainer;
class ZProjectThirdPartyControlContainer;
class ZProjectWebServerContainer;

/** The site master of the Quarvine family: the device of a site that serves the web control pages
    to browsers, runs the project's scheduled events and translates the names of 3rd-party control
    elements into DSP parameters. Its children are three containers: the web server with the web
    pages, the 3rd-party control list and the schedule.

    The compile writes the device's files into this process's web-panel folder (ZWebServerFiles):
    the home page, the page list and the parameter list with every page and page script, then
    "project.conf", "scheduler.conf" and "translator.conf" for the device's "../conf". The push
    lists every one of them with the embedded web assets in the upload list and hands it, with the
    pages' pictures, to the mapped site master's proxy (command 20), which uploads on a pooled
    thread. The compile makes both images anew; the push leaves them with the device, so they
    stay until the next compile.

    The compile steps are static and take the containers, so that a console in its site-manager
    role runs the same steps on its own children. Message thread only. */
class ZQuarvineSMDevice : public ZQuarvineDevice, public ZSiteMasterInterface
{
public:
    static constexpr int webServerDefinitionId = 130014;
    static constexpr int thirdPartyControlDefinitionId = 130016;
    static constexpr int scheduleDefinitionId = 130017;

    explicit ZQuarvineSMDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZQuarvineSMDevice() override;

    bool ZisSiteMaster() const override { return true; }

    juce::String ZgetElementTag() const override;
    /** "\n<" and the element tag, the attributes and the three containers, "\n</" and the tag. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;

    /** The editors of the web server (one per page), the schedule and the 3rd-party control list,
        each when present; editor-panel type 2 (site manager) whatever they set; true. */
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                             juce::OwnedArray<ZBaseObject>& editors) override;
    /** None: the device opens no editor for a single child. */
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;
    /** The three containers, made first and added as web server (with its first page), 3rd-party
        control list, schedule; answers the web server. Null, logged, when one cannot be made
        (none is added then). */
    ZBaseObject* ZcreateDefaultChild() override;

    /** Skipped (status 1, true) unless mapped to a site master. Otherwise the target name, new
        emptied images with the mapped id, target kind 0, and the files of the web pages, the
        schedule and the 3rd-party control list; false at the first failing step (without a line
        when a container or the project is missing). */
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;
    /** There is no schematic to check: 0 and true. */
    bool ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText) override;
    /** Not mapped: the not-mapped line. No web server: "Error getting web server config container".
        Otherwise the upload (ZloadWebFilesToDevice) and then the common Dante step. */
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;

    //==============================================================================
    /** The first child of the class, or null. */
    ZProjectWebServerContainer* ZgetWebServerContainer() const { return ZfindWebServerContainer(*this); }
    ZProjectScheduleContainer* ZgetScheduleContainer() const { return ZfindScheduleContainer(*this); }
    ZProjectThirdPartyControlContainer* ZgetThirdPartyControlContainer() const
    {
        return ZfindThirdPartyControlContainer(*this);
    }

    /** The upload list made by the compile (filled by the push) and the pages' pictures; null
        before the first compile. */
    ZQuarvineWebFileListConfig* ZgetDataImage() const noexcept { return uploadList.get(); }
    ZQuarvinePanelImageConfig* ZgetSecondImage() const noexcept { return imageList.get(); }

    //==============================================================================
    // The steps, for this device and for a console in its site-manager role (on its own children).

    static ZProjectWebServerContainer* ZfindWebServerContainer(const ZBaseContainer& owner);
    static ZProjectScheduleContainer* ZfindScheduleContainer(const ZBaseContainer& owner);
    static ZProjectThirdPartyControlContainer* ZfindThirdPartyControlContainer(const ZBaseContainer& owner);

    /** Makes one child of the owner from its definition id (null when it cannot). */
    using ChildMaker = std::function<std::unique_ptr<ZBaseObject>(int definitionId)>;
    /** The web server (with its first page), the 3rd-party control list and the schedule, all
        made by `make` before any is added, then added to the owner in that order; answers the web
        server. When one cannot be made (or is of another class) none is added and `failureLine`
        is logged: a site master without one of them cannot compile. */
    static ZBaseObject* ZaddSiteManagerContainers(ZBaseContainer& owner, const ChildMaker& make,
                                                  const juce::String& failureLine);

    /** Every web page of the web server adds its pictures to the list, in child order; false at
        the first refusal, with its status and line. */
    static bool ZcollectWebPanelImages(const ZBaseContainer& webServer, ZQuarvinePanelImageConfig& images,
                                       ZPushStatusCode& statusCode, juce::String& errorText);
    /** The home page, page list, parameter list and pages (ZWebServerFiles::ZwriteWebPanelFiles,
        every page opened through the login script), then "project.conf". A project list that
        cannot be written fails the step (status 2, "\nError generating config file."), so a push
        never uploads an earlier compile's list. False without a project. */
    static bool ZgenericCompileWebPanels(const ZDeviceTables& tables, ZProjectContainer* project,
                                         const ZBaseContainer& webServer, ZPushStatusCode& statusCode,
                                         juce::String& errorText);
    /** "scheduler.conf": the schedule's events (ZProjectScheduleContainer::ZwriteSchedulerConfig).
        A file that cannot be made is logged; an event that cannot be written gives status 2 and
        "\nError generating config file."; the earlier file stays either way. */
    static bool ZgenericCompileScheduler(const ZProjectScheduleContainer& schedule, ZPushStatusCode& statusCode,
                                         juce::String& errorText);
    /** "translator.conf": every element of the list with its device resolved from the first
        compile table (ZProjectThirdPartyControlContainer::ZcompileTranslator). A file that cannot
        be made is logged; an element of another kind, or whose device is not in the table, gives
        status 2 and "\nError generating config file."; the earlier file stays either way. */
    static bool ZgenericCompile3rdPartyControl(const ZDeviceTables& tables, ZProjectThirdPartyControlContainer& list,
                                               ZPushStatusCode& statusCode, juce::String& errorText);

    /** The first compile table as the 3rd-party list reads it; ids outside 16 bits are left out. */
    static ZProjectThirdPartyControlComponent::DeviceMap ZgetDeviceMap(const ZDeviceTables& tables);

    /** What a site master is sent: the six configuration and home files, the 43 embedded assets
        (styles, scripts, server scripts) and each web page's file and script. */
    static void ZcollectWebUploadFiles(ZQuarvineWebFileListConfig& list, const ZBaseContainer* webServer);

    /** Fills the upload list and hands it, the image list and the name to the physical device's
        proxy (command 20, queued on a proxy thread); the device joins the pushed list first and is
        marked uploading. A physical device that is no site master gives the not-mapped line, a
        missing list (no compile) false without a line, a proxy of another kind or one that refuses
        message 75. */
    static bool ZloadWebFilesToDevice(const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                                      const ZBaseContainer* webServer, ZQuarvineWebFileListConfig* uploadList,
                                      ZQuarvinePanelImageConfig* imageList,
                                      juce::Array<ZPhysicalDevice*>& pushedDevices, juce::String& errorText);

private:
    ZQuarvineWebFileListConfig::Ptr uploadList;
    ZQuarvinePanelImageConfig::Ptr imageList;

    JUCE_DECLARE_NON_COPYABLE(ZQuarvineSMDevice)
};
