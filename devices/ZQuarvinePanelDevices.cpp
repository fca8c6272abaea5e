#include "devices/ZQuarvinePanelDevices.h"

#include "app/ZLog.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommands.h"

namespace
{
constexpr int noCompiledDataMessage = 68;

template <typename T, typename Object>
bool isA(const Object* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

const ZQuarvinePanelDevice::Member members[] = {
    { "ZQuarvineTouchDevice", ZNameTables::QUARPANEL_TOUCH_DEVICE, ZNameTables::quarvineTouchDeviceChildTags, 130013,
      "touch panel", 220011, 1, "PanelDevice.xml", 3, "ZsaveTouchDeviceXML", ZRemoteCommand::loadQuarvinePanelConfig,
      74, 75, isA<ZControlPanelTouchContainer, ZBaseObject>, isA<ZQuarvineTouchPhysicalDevice, ZPhysicalDevice>,
      isA<ZQuarvineTouchDeviceProxy, ZDeviceProxy> },
    { "ZQuarvinePCDevice", ZNameTables::QUARPANEL_PC_DEVICE, ZNameTables::quarvinePCDeviceChildTags, 130007, "PC panel",
      220004, 1, "PCPanelDevice.xml", 3, "ZsavePCDeviceXML", ZRemoteCommand::loadQuarvinePanelConfig, 74, 75,
      isA<ZControlPanelPCContainer, ZBaseObject>, isA<ZQuarvinePCPhysicalDevice, ZPhysicalDevice>,
      isA<ZQuarvinePCDeviceProxy, ZDeviceProxy> },
    { "ZQuarvineMiniDevice", ZNameTables::QUARPANEL_MINI_DEVICE, ZNameTables::quarvineMiniDeviceChildTags, 130008,
      "mini panel", 220005, 0, "PanelSchematic.xml", 6, "ZsaveMiniPanelDeviceXML", ZRemoteCommand::loadMiniPanelConfig,
      70, 67, isA<ZControlPanelMiniContainer, ZBaseObject>, isA<ZQuarvineMiniPhysicalDevice, ZPhysicalDevice>,
      isA<ZQuarvineMiniDeviceProxy, ZDeviceProxy> },
};

/** The project that holds the owner of the pages; null for an owner outside a project. */
ZProjectContainer* projectOf(ZBaseContainer& owner)
{
    auto* component = owner.ZasComponent();
    return component != nullptr ? dynamic_cast<ZProjectContainer*>(component->ZgetProjectContainer()) : nullptr;
}

void logError(const ZQuarvinePanelDevice::Member& member, const char* separator, const juce::String& text)
{
    ZwriteLogString(ZLOG_ERROR, juce::String(member.className) + separator + text);
}
} // namespace

//==============================================================================
const ZQuarvinePanelDevice::Member& ZQuarvinePanelDevice::ZgetMember(Kind kind)
{
    return members[(int) kind];
}

ZQuarvinePanelDevice::ZQuarvinePanelDevice(Kind kindOfPanel, ZPhysicalDevice* physicalDevice)
    : ZQuarvineDevice(physicalDevice), kind(kindOfPanel)
{
    zsetAcceptedChildTags(ZgetMember().childTags);
}

ZQuarvinePanelDevice::~ZQuarvinePanelDevice()
{
    secondImage = nullptr;
    dataImage = nullptr;
}

void ZQuarvinePanelDevice::releaseImages() noexcept
{
    dataImage = nullptr;
    secondImage = nullptr;
}

//==============================================================================
juce::String ZQuarvinePanelDevice::ZgetElementTag() const
{
    return ZgetMember().elementTag;
}

bool ZQuarvinePanelDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB);
}

bool ZQuarvinePanelDevice::zsaveSideFile(const juce::File& target)
{
    ZASSERT_MESSAGE_THREAD();
    const auto& member = ZgetMember();
    const bool written = ZPanelSideFiles::ZwriteSideFile(
        target, member.sideFileType, juce::String(member.className) + "::" + member.saveOperation,
        "Error writing panel XML", [this](juce::OutputStream& stream) { return ZwriteXML(stream, 0, 1, 1); });
    if (! written)
        return false;
    ZsetModifiedFlag(false);
    return true;
}

//==============================================================================
bool ZQuarvinePanelDevice::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                               juce::OwnedArray<ZBaseObject>& editors)
{
    const auto& member = ZgetMember();
    panelType = member.editorPanelType;
    const auto editorFor = [&](ZBaseObject* panel)
    { return ZcreateObject(member.editorDefinitionId, editorParent, ZFactoryArgument { panel }); };

    if (kind == Kind::mini)
    {
        auto* panel = ZgetChildAt(0);
        if (! member.isPanel(panel))
        {
            logError(member, "::", "ZcreateObjectEditor: Not able to obtain mini panel for device");
            return false;
        }
        auto editor = editorFor(panel);
        if (editor == nullptr)
            return false;
        editors.add(editor.release());
        return true;
    }

    int counter = 0;
    while (auto* child = ZgetChildByDisplayOrder(counter))
        if (member.isPanel(child))
            if (auto editor = editorFor(child))
                editors.add(editor.release());
    return true;
}

std::unique_ptr<ZBaseObject> ZQuarvinePanelDevice::ZcreateObjectEditorForChild(ZBaseObject* editorParent,
                                                                               ZBaseObject* child)
{
    const auto& member = ZgetMember();
    if (child == nullptr || ! ZisChild(child) || ! member.isPanel(child))
    {
        logError(member, "->", "ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return ZcreateObject(member.editorDefinitionId, editorParent, ZFactoryArgument { child });
}

ZBaseObject* ZQuarvinePanelDevice::ZcreateDefaultChild()
{
    ZASSERT_MESSAGE_THREAD();
    const auto& member = ZgetMember();
    auto panel = ZcreateObjectAs<ZControlPanelContainer>(member.panelDefinitionId, this);
    bool made = panel != nullptr && member.isPanel(panel.get());
    if (made && kind == Kind::mini)
    {
        // The mini panel's keys and knobs are the model's: its template names them.
        const auto* definition = ZgetTolvenDefinition();
        made = definition != nullptr && definition->ZgetDefaultChildren().isNotEmpty()
            && panel->ZloadContainerXMLFromResource(definition->ZgetDefaultChildren());
    }
    else if (made)
    {
        panel->ZsetName("Page 1");
    }

    if (! made)
    {
        logError(member, "::", juce::String("ZcreateDefaultChild: Error creating child ") + member.panelText);
        return nullptr;
    }
    return ZadoptChild(std::move(panel));
}

//==============================================================================
void ZQuarvinePanelDevice::ZforwardToPanels(const ZDeviceTables& tables)
{
    if (kind == Kind::mini)
        return;
    // Every page is re-mapped, whatever an earlier one answered.
    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    for (auto* panel : ZgetChildrenOfType<ZControlPanelContainer>())
        panel->ZremapControlParameters(project, tables);
}

bool ZQuarvinePanelDevice::ZremapPanels(const ZDeviceTables& tables, ZBaseContainer& owner, ZPushStatusCode&,
                                        juce::String&)
{
    ZASSERT_MESSAGE_THREAD();
    auto* project = projectOf(owner);
    for (auto* panel : owner.ZgetChildrenOfType<ZControlPanelContainer>())
        if (! panel->ZremapControlParameters(project, tables))
            return false;
    return true;
}

bool ZQuarvinePanelDevice::ZcollectPanelImages(ZBaseContainer& owner, ZQuarvinePanelImageConfig& images,
                                               ZPushStatusCode& statusCode, juce::String& errorText)
{
    return ZcollectPageImages(owner.ZgetChildrenOfType<ZControlPanelContainer>(), images, statusCode, errorText);
}

bool ZQuarvinePanelDevice::ZcollectPageImages(const juce::Array<ZControlPanelContainer*>& pages,
                                              ZQuarvinePanelImageConfig& images, ZPushStatusCode& statusCode,
                                              juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* panel : pages)
    {
        int level = statusCode;
        const bool collected = panel->ZcollectImageFiles(images, level, errorText);
        statusCode = (ZPushStatusCode) level;
        if (! collected)
            return false;
    }
    return true;
}

bool ZQuarvinePanelDevice::ZcompileMiniPanels(const ZDeviceTables& tables, ZBaseContainer& owner,
                                              const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                                              ZQuarvineMiniPanelConfig* image, ZPushStatusCode& statusCode,
                                              juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZgetMember(Kind::mini).isPhysicalDevice(physicalDevice))
    {
        ZPanelSideFiles::ZappendNotMappedLine(errorText, deviceName);
        return false;
    }

    auto* project = projectOf(owner);
    for (auto* panel : owner.ZgetChildrenOfType<ZControlPanelMiniContainer>())
    {
        int level = statusCode;
        const bool compiled = panel->ZcompileMiniPanelConfig(project, tables, image, level, errorText);
        statusCode = (ZPushStatusCode) level;
        if (! compiled)
            return false;
    }
    return true;
}

bool ZQuarvinePanelDevice::ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName,
                                          bool& online, ZPushTargetKind& targetKind, juce::String& errorText,
                                          ZPushStatusCode& statusCode)
{
    ZASSERT_MESSAGE_THREAD();
    const auto& member = ZgetMember();
    auto* physical = ZgetMappedPhysicalDevice();
    const auto deviceId = ZgetMappedDeviceID64();
    if (deviceId == 0 || ! member.isPhysicalDevice(physical))
    {
        // Not this device's panel: it takes no part in the push, which is no error.
        ready = false;
        statusCode = ZpushStatusSkipped;
        return true;
    }

    ready = true;
    targetName = ZgetMappedDeviceName();
    targetKind = ZpushTargetByID;

    bool compiled = false;
    if (kind == Kind::mini)
    {
        ZQuarvineMiniPanelConfig::Ptr records = new ZQuarvineMiniPanelConfig();
        records->ZsetDeviceID((juce::uint64) deviceId);
        ZDSPZanvorSchematic::Ptr schematic = new ZDSPZanvorSchematic();
        schematic->ZsetDeviceInfo((juce::uint64) deviceId, {}, ZDSPZanvorSchematic::unsetPowerOnPreset);
        dataImage = records.get();
        secondImage = schematic.get();
        compiled = ZcompileMiniPanels(tables, *this, ZgetName(), physical, records.get(), statusCode, errorText);
    }
    else
    {
        ZQuarvinePanelImageConfig::Ptr images = new ZQuarvinePanelImageConfig();
        images->ZsetDeviceID((juce::uint64) deviceId);
        images->ZremoveAllImages();
        secondImage = images.get();
        compiled = ZremapPanels(tables, *this, statusCode, errorText)
            && (kind != Kind::touch || ZcollectPanelImages(*this, *images, statusCode, errorText));
    }

    if (! compiled)
    {
        // A half-made image must never reach a later push.
        releaseImages();
        return false;
    }

    if (physical->ZisOnline())
        online = true;
    return true;
}

bool ZQuarvinePanelDevice::ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String&)
{
    statusCode = ZpushStatusNone;
    return true;
}

//==============================================================================
void ZQuarvinePanelDevice::takeSideFileBytes(const juce::MemoryBlock& bytes)
{
    if (kind != Kind::mini)
    {
        if (auto* config = dynamic_cast<ZQuarvinePanelConfig*>(dataImage.get()))
            ZPanelSideFiles::ZsetMainData(*config, bytes);
        return;
    }

    if (auto* schematic = dynamic_cast<ZDSPZanvorSchematic*>(secondImage.get()))
        ZPanelSideFiles::ZsetSchematicData(*schematic, bytes);
}

bool ZQuarvinePanelDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                               bool skipDante, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    using namespace ZPanelSideFiles;
    const auto& member = ZgetMember();
    const auto name = ZgetName();
    const auto deviceId = ZgetMappedDeviceID64();
    if (deviceId == 0 || ZgetMappedPhysicalDevice() == nullptr)
    {
        ZappendNotMappedLine(errorText, name);
        return false;
    }

    if (kind == Kind::mini)
    {
        if (dataImage == nullptr || secondImage == nullptr)
        {
            releaseImages();
            ZappendDeviceLine(errorText, noCompiledDataMessage, name);
            return false;
        }
    }
    else
    {
        ZQuarvinePanelConfig::Ptr config = new ZQuarvinePanelConfig();
        config->ZsetDeviceID((juce::uint64) deviceId);
        dataImage = config.get();
    }

    juce::MemoryBlock bytes;
    const auto readBack = ZsaveAndReadBack(
        deviceId, member.sideFileName, [this](const juce::File& target) { return zsaveSideFile(target); }, bytes);
    if (readBack != ReadBack::read)
    {
        releaseImages();
        ZappendDeviceLine(errorText, readBack == ReadBack::notSaved ? member.saveFailedMessage : noCompiledDataMessage,
                          name);
        return false;
    }
    takeSideFileBytes(bytes);

    // The proxy holds its own references once it took the command; the device lets go either way.
    const juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> data = dataImage, second = secondImage;
    releaseImages();
    if (! ZloadPanelConfigToDevice(kind, name, ZgetMappedPhysicalDevice(), data.get(), second.get(), pushedDevices,
                                   errorText))
        return false;
    return ZTolvenBaseDevice::ZprepareProjectPush(pushedDevices, loadFlag, skipDante, errorText);
}

bool ZQuarvinePanelDevice::ZloadPanelConfigToDevice(
    Kind kind, const juce::String& deviceName, ZPhysicalDevice* physicalDevice, juce::ReferenceCountedObject* dataImage,
    juce::ReferenceCountedObject* secondImage, juce::Array<ZPhysicalDevice*>& pushedDevices, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    using namespace ZPanelSideFiles;
    const auto& member = ZgetMember(kind);
    if (physicalDevice == nullptr || ! member.isPhysicalDevice(physicalDevice))
    {
        ZappendNotMappedLine(errorText, deviceName);
        return false;
    }

    auto* panelConfig = dynamic_cast<ZQuarvinePanelConfig*>(dataImage);
    auto* miniConfig = dynamic_cast<ZQuarvineMiniPanelConfig*>(dataImage);
    const bool imagesOfKind = kind == Kind::mini
        ? miniConfig != nullptr && dynamic_cast<ZDSPZanvorSchematic*>(secondImage) != nullptr
        : panelConfig != nullptr && dynamic_cast<ZQuarvinePanelImageConfig*>(secondImage) != nullptr;
    if (! imagesOfKind)
    {
        ZappendDeviceLine(errorText, noCompiledDataMessage, deviceName);
        return false;
    }

    pushedDevices.add(physicalDevice);
    if (miniConfig != nullptr)
        miniConfig->ZgenerateHash();
    else
        panelConfig->ZgenerateHash();

    juce::Array<juce::var> arguments { juce::var(dataImage), juce::var(secondImage), juce::var(deviceName) };
    if (kind == Kind::mini)
        arguments.add(juce::var(true));
    auto* proxy = physicalDevice->ZgetProxy();
    if (proxy != nullptr && member.isProxy(proxy)
        && ZqueueUpload(*physicalDevice, *proxy, member.uploadCommand, arguments))
        return true;

    ZappendDeviceLine(errorText, member.refusedMessage, deviceName);
    return false;
}

//==============================================================================
ZQuarvineTouchDevice::ZQuarvineTouchDevice(ZPhysicalDevice* physicalDevice)
    : ZQuarvinePanelDevice(Kind::touch, physicalDevice)
{
}

ZQuarvinePCDevice::ZQuarvinePCDevice(ZPhysicalDevice* physicalDevice) : ZQuarvinePanelDevice(Kind::pc, physicalDevice)
{
}

ZQuarvineMiniDevice::ZQuarvineMiniDevice(ZPhysicalDevice* physicalDevice)
    : ZQuarvinePanelDevice(Kind::mini, physicalDevice)
{
}
