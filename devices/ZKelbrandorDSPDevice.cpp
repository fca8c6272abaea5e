#include "devices/ZKelbrandorDSPDevice.h"

#include "app/ZLog.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZQuarvineSMDevice.h"
#include "devices/ZWebServerFiles.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "model/ZProjectXMLNames.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "schematic/ZKelbrandorSchematicContainer.h"

#include <algorithm>

namespace
{
/** Pages open directly: a Kelbrandor processor serves no login script. */
const ZWebServerFiles::Style kelbrandorStyle { "ZKelbrandorDSPDevice::zCompileWebPanels", false,
                                               ZControlPanelWebContainer::kelbrandorCore };

template <typename Names>
std::vector<const char*> namesOf(const Names& names)
{
    return std::vector<const char*>(names.begin(), names.end());
}

/** The embedded assets a Kelbrandor processor's pages need, each group in the order it expects. */
const std::vector<ZWebServerFiles::AssetGroup>& kelbrandorAssets()
{
    static const std::vector<ZWebServerFiles::AssetGroup> assets {
        { ZNameTables::stylesFolder, namesOf(ZNameTables::kelbrandorWebPanelStyleFiles) },
        { ZNameTables::javascriptFolder, namesOf(ZNameTables::kelbrandorWebPanelScriptFiles) },
    };
    return assets;
}
} // namespace

//==============================================================================
ZKelbrandorDSPDevice::ZKelbrandorDSPDevice(ZPhysicalDevice* physicalDevice) : ZTolvenDSPDevice(physicalDevice)
{
    zsetAcceptedChildTags(ZNameTables::kelbrandorDSPDeviceChildTags);
}

ZKelbrandorDSPDevice::~ZKelbrandorDSPDevice() = default;

void ZKelbrandorDSPDevice::ZobjectInitialize()
{
    ZTolvenDSPDevice::ZobjectInitialize();
    ZenableWebOption();
}

void ZKelbrandorDSPDevice::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZTolvenDSPDevice::ZobjectClone(target, deepCopy);
    zcloneTargetAs<ZKelbrandorDSPDevice>(target, "ZKelbrandorDSPDevice");
}

ZBaseObject* ZKelbrandorDSPDevice::ZcreateDefaultChild()
{
    ZASSERT_MESSAGE_THREAD();
    auto* schematic = dynamic_cast<ZKelbrandorSchematicContainer*>(
        zcreateSchematicWithAudioCard("ZKelbrandorDSPDevice::ZcreateDefaultChild: Error creating child schematic",
                                      ZKelbrandorSchematicContainer::definitionId));
    if (schematic == nullptr)
        return nullptr;
    schematic->ZsetPureAW(ZgetTolvenDefinition()->ZisFixedArchitecture());

    auto webServer = ZcreateObjectAs<ZKelbrandorWebServerContainer>(ZKelbrandorWebServerContainer::definitionId, this);
    if (webServer != nullptr)
    {
        webServer->ZcreateDefaultChild();
        ZadoptChild(std::move(webServer));
    }
    else
        ZwriteLog(ZLOG_ERROR, "ZKelbrandorDSPDevice::ZcreateDefaultChild: Error creating child web server");
    return schematic;
}

//==============================================================================
ZKelbrandorWebServerContainer* ZKelbrandorDSPDevice::ZgetWebServerContainer() const
{
    const auto found = ZgetChildrenOfType<ZKelbrandorWebServerContainer>();
    return found.isEmpty() ? nullptr : found.getFirst();
}

void ZKelbrandorDSPDevice::ZgetSchematicIOModules(juce::String& title, ZDSPIOModuleComponent*& audioModule,
                                                  ZDSPCompilableComponent*& hardware, ZDSPCompilableComponent*& system,
                                                  ZDSPCompilableComponent*& cpu) const
{
    title = {};
    audioModule = nullptr;
    hardware = system = cpu = nullptr;
    const auto schematics = ZgetChildrenOfType<ZSchematicContainer>();
    if (! schematics.isEmpty())
        schematics.getFirst()->ZgetSystemModules(title, audioModule, hardware, system, cpu);
}

//==============================================================================
ZPhysicalDevice* ZKelbrandorDSPDevice::zgetMappedFamilyProcessor() const
{
    return ZgetMappedDeviceID64() != 0 ? dynamic_cast<ZKelbrandorDSPPhysicalDevice*>(ZgetMappedPhysicalDevice())
                                       : nullptr;
}

ZBaseProxy* ZKelbrandorDSPDevice::zgetFamilyProxy(ZPhysicalDevice& processor) const
{
    return dynamic_cast<ZKelbrandorDSPDeviceProxy*>(processor.ZgetProxy());
}

void ZKelbrandorDSPDevice::zmakeFamilyImages()
{
    netlistImage = new ZDSPKelbrandorNetlist();
    presetImage = new ZDSPKelbrandorPreset();
}

void ZKelbrandorDSPDevice::zmakeExtraImages(juce::uint64 deviceId)
{
    webUploadList = new ZQuarvineWebFileListConfig();
    webUploadList->ZsetDeviceID(deviceId);
    webUploadList->ZclearEntries();
    webImageList = new ZQuarvinePanelImageConfig();
    webImageList->ZsetDeviceID(deviceId);
    webImageList->ZremoveAllImages();
}

bool ZKelbrandorDSPDevice::ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName,
                                          bool& online, ZPushTargetKind& targetKind, juce::String& errorText,
                                          ZPushStatusCode& statusCode)
{
    ZASSERT_MESSAGE_THREAD();
    auto* processor = zgetMappedFamilyProcessor();
    const auto compiled = zcompileImages(tables, processor, ready, targetName, errorText, statusCode);
    if (compiled != ImageCompile::compiled)
        return compiled == ImageCompile::skipped;

    // The device reports the hash of its control list only: the proxy decides what to upload.
    if (processor->ZisOnline())
    {
        online = true;
        targetKind = ZpushTargetDiffers;
    }

    auto* webServer = ZgetWebServerContainer();
    if (webServer == nullptr)
        return true;
    return zCompileWebPanels(tables, dynamic_cast<ZProjectContainer*>(ZgetProjectContainer()), *webServer, statusCode,
                             errorText)
        && ZQuarvineSMDevice::ZcollectWebPanelImages(*webServer, *webImageList, statusCode, errorText);
}

bool ZKelbrandorDSPDevice::zCompileWebPanels(const ZDeviceTables& tables, ZProjectContainer* project,
                                             const ZBaseContainer& webServer, ZPushStatusCode& statusCode,
                                             juce::String& errorText)
{
    return ZWebServerFiles::ZwriteWebPanelFiles(kelbrandorStyle, project, tables, webServer, statusCode, errorText);
}

//==============================================================================
void ZKelbrandorDSPDevice::ZcollectWebUploadFiles(ZQuarvineWebFileListConfig& list, const ZBaseContainer* webServer)
{
    using namespace ZProjectXML::ConfigFile;
    ZWebServerFiles::ZcollectWebUploadFiles(
        list, { { ZWebServerFiles::ZgetWebFolder().getChildFile(indexFileName), indexFileName } }, kelbrandorAssets(),
        webServer);
}

bool ZKelbrandorDSPDevice::zloadImagesToProcessor(ZPhysicalDevice* physical, const juce::String& projectText,
                                                  juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                                  juce::String& errorText)
{
    auto* processor = dynamic_cast<ZKelbrandorDSPPhysicalDevice*>(physical);
    const bool imagesComplete = netlistImage != nullptr && presetImage != nullptr && schematicImage != nullptr
        && configImage != nullptr && webUploadList != nullptr && webImageList != nullptr;
    const auto children = ZgetChildren();
    const bool hasSchematic = std::any_of(children.begin(), children.end(),
                                          [](auto* child) { return dynamic_cast<ZSchematicContainer*>(child); });
    const auto name = ZgetName();
    return zhandImagesToProcessor(name, processor, imagesComplete, hasSchematic, pushedDevices, errorText,
                                  [&]
                                  {
                                      ZcollectWebUploadFiles(*webUploadList, ZgetWebServerContainer());
                                      return processor->ZloadNetlistPresetSchematic(
                                          netlistImage.get(), presetImage.get(), schematicImage.get(),
                                          configImage.get(), webUploadList.get(), webImageList.get(),
                                          ! ZgetLinkedControlDevices().isEmpty(), name, projectText, loadFlag);
                                  });
}
