#include "devices/ZQuarvineSMDevice.h"

#include "app/ZLog.h"
#include "definitions/ZStaticNameTables.h"
#include "devices/ZQuarvinePanelDevices.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "model/ZProjectXMLNames.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommands.h"

#include <limits>

namespace
{
constexpr int uploadRefusedMessage = 75;
constexpr const char* configFileError = "\nError generating config file.";
constexpr const char* deviceConfigFolder = "../conf/";

const ZWebServerFiles::Style siteMasterStyle { "ZQuarvineSMDevice::ZgenericCompileWebPanels", true,
                                               ZControlPanelWebContainer::standardCore };

template <typename Names>
std::vector<const char*> namesOf(const Names& names)
{
    return std::vector<const char*>(names.begin(), names.end());
}

/** The embedded assets a site master's pages need, each group in the order the device expects. */
const std::vector<ZWebServerFiles::AssetGroup>& siteMasterAssets()
{
    static const std::vector<ZWebServerFiles::AssetGroup> assets {
        { ZNameTables::stylesFolder, namesOf(ZNameTables::webPanelStyleFiles) },
        { ZNameTables::javascriptFolder, namesOf(ZNameTables::webPanelScriptFiles) },
        { ZNameTables::cgiFolder, namesOf(ZNameTables::webPanelCgiFiles) },
    };
    return assets;
}

void logError(const juce::String& text)
{
    ZwriteLogString(ZLOG_ERROR, "ZQuarvineSMDevice::" + text);
}

/** A configuration file the step may write: its folder exists (or was made) and it is no folder. */
bool preparedTarget(const juce::File& file)
{
    return ! file.isDirectory() && file.getParentDirectory().createDirectory().wasOk();
}

template <typename Container>
Container* firstChildOf(const ZBaseContainer& owner)
{
    const auto found = owner.ZgetChildrenOfType<Container>();
    return found.isEmpty() ? nullptr : found.getFirst();
}
} // namespace

//==============================================================================
ZQuarvineSMDevice::ZQuarvineSMDevice(ZPhysicalDevice* physicalDevice) : ZQuarvineDevice(physicalDevice)
{
    zsetAcceptedChildTags(ZNameTables::quarvineSMDeviceChildTags);
}

ZQuarvineSMDevice::~ZQuarvineSMDevice()
{
    imageList = nullptr;
    uploadList = nullptr;
}

juce::String ZQuarvineSMDevice::ZgetElementTag() const
{
    return ZNameTables::QUARVINE_SITE_MASTER_DEVICE;
}

bool ZQuarvineSMDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB);
}

//==============================================================================
ZProjectWebServerContainer* ZQuarvineSMDevice::ZfindWebServerContainer(const ZBaseContainer& owner)
{
    return firstChildOf<ZProjectWebServerContainer>(owner);
}

ZProjectScheduleContainer* ZQuarvineSMDevice::ZfindScheduleContainer(const ZBaseContainer& owner)
{
    return firstChildOf<ZProjectScheduleContainer>(owner);
}

ZProjectThirdPartyControlContainer* ZQuarvineSMDevice::ZfindThirdPartyControlContainer(const ZBaseContainer& owner)
{
    return firstChildOf<ZProjectThirdPartyControlContainer>(owner);
}

//==============================================================================
bool ZQuarvineSMDevice::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                            juce::OwnedArray<ZBaseObject>& editors)
{
    ZBaseContainer* containers[] = { ZgetWebServerContainer(), ZgetScheduleContainer(),
                                     ZgetThirdPartyControlContainer() };
    for (auto* container : containers)
        if (container != nullptr)
        {
            int ignored = 0;
            container->ZcreateObjectEditor(editorParent, ignored, editors);
        }
    panelType = 2;
    return true;
}

std::unique_ptr<ZBaseObject> ZQuarvineSMDevice::ZcreateObjectEditorForChild(ZBaseObject*, ZBaseObject*)
{
    return nullptr;
}

ZBaseObject* ZQuarvineSMDevice::ZcreateDefaultChild()
{
    return ZaddSiteManagerContainers(
        *this, [this](int definitionId) { return ZcreateObject(definitionId, this); },
        "ZQuarvineSMDevice::ZcreateDefaultChild: Error creating child web panel");
}

ZBaseObject* ZQuarvineSMDevice::ZaddSiteManagerContainers(ZBaseContainer& owner, const ChildMaker& make,
                                                          const juce::String& failureLine)
{
    ZASSERT_MESSAGE_THREAD();
    auto webServer = make(webServerDefinitionId);
    auto thirdParty = make(thirdPartyControlDefinitionId);
    auto schedule = make(scheduleDefinitionId);
    auto* server = dynamic_cast<ZProjectWebServerContainer*>(webServer.get());
    if (server == nullptr || dynamic_cast<ZProjectThirdPartyControlContainer*>(thirdParty.get()) == nullptr
        || dynamic_cast<ZProjectScheduleContainer*>(schedule.get()) == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, failureLine);
        return nullptr;
    }

    server->ZcreateDefaultChild();
    auto* added = owner.ZadoptChild(std::move(webServer));
    owner.ZadoptChild(std::move(thirdParty));
    owner.ZadoptChild(std::move(schedule));
    return added;
}

//==============================================================================
bool ZQuarvineSMDevice::ZcollectWebPanelImages(const ZBaseContainer& webServer, ZQuarvinePanelImageConfig& images,
                                               ZPushStatusCode& statusCode, juce::String& errorText)
{
    juce::Array<ZControlPanelContainer*> pages;
    for (auto* page : ZWebServerFiles::ZgetWebPages(&webServer))
        pages.add(page);
    return ZQuarvinePanelDevice::ZcollectPageImages(pages, images, statusCode, errorText);
}

bool ZQuarvineSMDevice::ZgenericCompileWebPanels(const ZDeviceTables& tables, ZProjectContainer* project,
                                                 const ZBaseContainer& webServer, ZPushStatusCode& statusCode,
                                                 juce::String& errorText)
{
    if (! ZWebServerFiles::ZwriteWebPanelFiles(siteMasterStyle, project, tables, webServer, statusCode, errorText))
        return false;
    if (project == nullptr)
        return false;
    if (! project->ZgenerateProjectWebConfigFile(ZWebServerFiles::ZgetConfigFolder()))
    {
        statusCode = ZpushStatusFailed;
        errorText << configFileError;
        return false;
    }
    return true;
}

bool ZQuarvineSMDevice::ZgenericCompileScheduler(const ZProjectScheduleContainer& schedule, ZPushStatusCode& statusCode,
                                                 juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    const auto target =
        ZWebServerFiles::ZgetConfigFolder().getChildFile(ZProjectXML::ConfigFile::siteSchedulerFileName);
    ZSafeFileWriter writer(target);
    if (! preparedTarget(target) || ! writer.ZisOpen())
    {
        logError("ZgenericCompileScheduler: Cannot create config files. Scheduler NOT saved!");
        return false;
    }
    if (! schedule.ZwriteSchedulerConfig(writer.ZgetStream()))
    {
        statusCode = ZpushStatusFailed;
        errorText << configFileError;
        return false;
    }
    if (! writer.Zcommit())
    {
        logError("ZgenericCompileScheduler: Cannot schedule config files. Web Data NOT saved!");
        return false;
    }
    return true;
}

ZProjectThirdPartyControlComponent::DeviceMap ZQuarvineSMDevice::ZgetDeviceMap(const ZDeviceTables& tables)
{
    ZProjectThirdPartyControlComponent::DeviceMap devices;
    for (juce::HashMap<int, juce::int64>::Iterator entry(tables.targetIds); entry.next();)
        if (entry.getKey() >= 0 && entry.getKey() <= std::numeric_limits<juce::uint16>::max())
            devices[(juce::uint16) entry.getKey()] = (juce::uint64) entry.getValue();
    return devices;
}

bool ZQuarvineSMDevice::ZgenericCompile3rdPartyControl(const ZDeviceTables& tables,
                                                       ZProjectThirdPartyControlContainer& list,
                                                       ZPushStatusCode& statusCode, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    const auto folder = ZWebServerFiles::ZgetConfigFolder();
    if (! preparedTarget(folder.getChildFile(ZProjectXML::ConfigFile::translatorFileName)))
    {
        logError("ZgenericCompile3rdPartyControl: Cannot create config files. translation XML NOT saved!");
        return false;
    }
    if (! list.ZcompileTranslator(folder, ZgetDeviceMap(tables)))
    {
        statusCode = ZpushStatusFailed;
        errorText << configFileError;
        return false;
    }
    return true;
}

//==============================================================================
bool ZQuarvineSMDevice::ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                                       ZPushTargetKind& targetKind, juce::String& errorText,
                                       ZPushStatusCode& statusCode)
{
    ZASSERT_MESSAGE_THREAD();
    auto* physical = ZgetMappedPhysicalDevice();
    const auto deviceId = ZgetMappedDeviceID64();
    if (deviceId == 0 || dynamic_cast<ZQuarvineSMPhysicalDevice*>(physical) == nullptr)
    {
        // Not a site master of this site: it takes no part in the push, which is no error.
        ready = false;
        statusCode = ZpushStatusSkipped;
        return true;
    }

    ready = true;
    targetName = ZgetMappedDeviceName();
    uploadList = new ZQuarvineWebFileListConfig();
    uploadList->ZsetDeviceID((juce::uint64) deviceId);
    uploadList->ZclearEntries();
    imageList = new ZQuarvinePanelImageConfig();
    imageList->ZsetDeviceID((juce::uint64) deviceId);
    imageList->ZremoveAllImages();
    targetKind = ZpushTargetByID;

    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    auto* webServer = ZgetWebServerContainer();
    auto* schedule = ZgetScheduleContainer();
    auto* thirdParty = ZgetThirdPartyControlContainer();
    const bool compiled = project != nullptr && webServer != nullptr && schedule != nullptr && thirdParty != nullptr
        && ZcollectWebPanelImages(*webServer, *imageList, statusCode, errorText)
        && ZgenericCompileWebPanels(tables, project, *webServer, statusCode, errorText)
        && ZgenericCompileScheduler(*schedule, statusCode, errorText)
        && ZgenericCompile3rdPartyControl(tables, *thirdParty, statusCode, errorText);
    if (! compiled)
    {
        // A push after a failed compile must not send files of an earlier one.
        uploadList = nullptr;
        imageList = nullptr;
        return false;
    }

    if (physical->ZisOnline())
        online = true;
    return true;
}

bool ZQuarvineSMDevice::ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String&)
{
    statusCode = ZpushStatusNone;
    return true;
}

//==============================================================================
void ZQuarvineSMDevice::ZcollectWebUploadFiles(ZQuarvineWebFileListConfig& list, const ZBaseContainer* webServer)
{
    using namespace ZProjectXML::ConfigFile;
    const auto config = ZWebServerFiles::ZgetConfigFolder();
    const auto web = ZWebServerFiles::ZgetWebFolder();
    const auto onDevice = [](const char* name) { return juce::String(deviceConfigFolder) + name; };
    ZWebServerFiles::ZcollectWebUploadFiles(
        list,
        { { config.getChildFile(projectFileName), onDevice(projectFileName) },
          { web.getChildFile(webServerFileName), onDevice(webServerFileName) },
          { config.getChildFile(translatorFileName), onDevice(translatorFileName) },
          { config.getChildFile(siteSchedulerFileName), onDevice(siteSchedulerFileName) },
          { web.getChildFile(indexFileName), indexFileName },
          { web.getChildFile(passwordFileName), onDevice(passwordFileName) } },
        siteMasterAssets(), webServer);
}

bool ZQuarvineSMDevice::ZloadWebFilesToDevice(const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                                              const ZBaseContainer* webServer, ZQuarvineWebFileListConfig* uploadList,
                                              ZQuarvinePanelImageConfig* imageList,
                                              juce::Array<ZPhysicalDevice*>& pushedDevices, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    using namespace ZPanelSideFiles;
    if (dynamic_cast<ZQuarvineSMPhysicalDevice*>(physicalDevice) == nullptr)
    {
        ZappendNotMappedLine(errorText, deviceName);
        return false;
    }
    if (uploadList == nullptr || imageList == nullptr)
        return false;

    ZcollectWebUploadFiles(*uploadList, webServer);
    pushedDevices.add(physicalDevice);
    auto* proxy = physicalDevice->ZgetProxy();
    if (dynamic_cast<ZQuarvineSMDeviceProxy*>(proxy) != nullptr
        && ZqueueUpload(*physicalDevice, *proxy, ZRemoteCommand::loadWebFiles,
                        { juce::var(uploadList), juce::var(imageList), juce::var(deviceName) }))
        return true;

    ZappendDeviceLine(errorText, uploadRefusedMessage, deviceName);
    return false;
}

bool ZQuarvineSMDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                                            juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    const auto name = ZgetName();
    const auto deviceId = ZgetMappedDeviceID64();
    if (deviceId == 0 || ZgetMappedPhysicalDevice() == nullptr)
    {
        ZPanelSideFiles::ZappendNotMappedLine(errorText, name);
        return false;
    }
    auto* webServer = ZgetWebServerContainer();
    if (webServer == nullptr)
    {
        errorText << "Error getting web server config container";
        return false;
    }

    // A list of its own for every push: a proxy may still be uploading the last one.
    if (uploadList != nullptr)
    {
        uploadList = new ZQuarvineWebFileListConfig();
        uploadList->ZsetDeviceID((juce::uint64) deviceId);
    }
    if (! ZloadWebFilesToDevice(name, ZgetMappedPhysicalDevice(), webServer, uploadList.get(), imageList.get(),
                                pushedDevices, errorText))
        return false;
    return ZTolvenBaseDevice::ZprepareProjectPush(pushedDevices, loadFlag, skipDante, errorText);
}
