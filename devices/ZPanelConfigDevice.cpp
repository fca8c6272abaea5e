#include "devices/ZPanelConfigDevice.h"

#include "devices/detail/ZPanelSideFiles.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelContainer.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZRemoteCommands.h"

ZPanelConfigDevice::ZPanelConfigDevice(ZPhysicalDevice* physicalDevice) : ZTolvenBaseDevice(physicalDevice) {}

ZPanelConfigDevice::~ZPanelConfigDevice()
{
    zreleasePanelConfig();
}

//==============================================================================
bool ZPanelConfigDevice::ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String&)
{
    statusCode = ZpushStatusNone;
    return true;
}

bool ZPanelConfigDevice::zremapCountedPanels(const ZDeviceTables& tables)
{
    ZASSERT_MESSAGE_THREAD();
    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    for (auto* panel : zgetCountedPanels())
        if (! panel->ZremapControlParameters(project, tables))
            return false;
    return true;
}

bool ZPanelConfigDevice::zsaveDeviceFile(const juce::File& target, int fileType, const juce::String& logPrefix,
                                         int contextA)
{
    ZASSERT_MESSAGE_THREAD();
    const bool written = ZPanelSideFiles::ZwriteSideFile(target, fileType, logPrefix, "Error writing panel XML",
                                                         [this, contextA](juce::OutputStream& stream)
                                                         { return ZwriteXML(stream, 0, contextA, 0); });
    if (! written)
        return false;
    ZsetModifiedFlag(false);
    return true;
}

bool ZPanelConfigDevice::zuploadThroughProxy(
    const juce::String& deviceName, ZPhysicalDevice* physicalDevice, bool physicalAccepted,
    ZQuarvinePanelConfig* config, juce::Array<ZPhysicalDevice*>& pushedDevices,
    const std::function<std::optional<juce::Array<juce::var>>(ZBaseProxy*)>& argumentsFor, int refusedMessage,
    juce::String& errorText)
{
    if (physicalDevice == nullptr || ! physicalAccepted)
    {
        ZPanelSideFiles::ZappendNotMappedLine(errorText, deviceName);
        return false;
    }
    if (config == nullptr)
    {
        ZPanelSideFiles::ZappendDeviceLine(errorText, noCompiledDataMessage, deviceName);
        return false;
    }

    pushedDevices.add(physicalDevice);
    config->ZgenerateHash();
    auto* proxy = physicalDevice->ZgetProxy();
    if (const auto arguments = argumentsFor(proxy); proxy != nullptr && arguments.has_value()
        && ZPanelSideFiles::ZqueueUpload(*physicalDevice, *proxy, ZRemoteCommand::loadPanelConfig, *arguments))
        return true;

    ZPanelSideFiles::ZappendDeviceLine(errorText, refusedMessage, deviceName);
    return false;
}

//==============================================================================
void ZPanelConfigDevice::ZrebindGenericControls(const std::map<juce::uint16, int>& driversByDevice)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* panel : ZgetChildrenOfType<ZControlPanelContainer>())
        panel->ZrebindGenericControls(driversByDevice);
    ZupdateInstalledDrivers();
}

void ZPanelConfigDevice::ZupdateInstalledDrivers()
{
    juce::Array<int> ids;
    for (auto* panel : zgetCountedPanels())
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
            control->ZcollectLuaDriverIDs(ids);
    installedDrivers = ids;
}

juce::Array<int> ZPanelConfigDevice::ZgetGenericProtocolIDs() const
{
    juce::Array<int> ids;
    for (auto* panel : zgetCountedPanels())
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
            control->ZcollectGenericProtocolIDs(ids);
    return ids;
}

juce::String ZPanelConfigDevice::zgetInstalledDriversText() const
{
    return ZPanelSideFiles::ZwriteIdList(installedDrivers);
}

void ZPanelConfigDevice::zreadInstalledDrivers(const juce::String& text, const juce::String& field)
{
    installedDrivers = ZPanelSideFiles::ZreadIdList(text, field);
}

//==============================================================================
bool ZPanelConfigDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                             bool skipDante, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    using namespace ZPanelSideFiles;

    const auto name = ZgetName();
    const auto deviceId = ZgetMappedDeviceID64();
    if (deviceId == 0 || ZgetMappedPhysicalDevice() == nullptr)
    {
        zreleasePanelConfig();
        ZappendNotMappedLine(errorText, name);
        return false;
    }

    panelConfig = new ZQuarvinePanelConfig();
    panelConfig->ZsetDeviceID((juce::uint64) deviceId);

    juce::MemoryBlock bytes;
    switch (ZsaveAndReadBack(
        deviceId, zgetSideFileName(), [this](const juce::File& target) { return zsaveSideFile(target); }, bytes))
    {
        case ReadBack::notSaved:
            zreleasePanelConfig();
            ZappendDeviceLine(errorText, zgetSaveFailedMessage(), name);
            return false;
        case ReadBack::notRead:
            zreleasePanelConfig();
            ZappendDeviceLine(errorText, noCompiledDataMessage, name);
            return false;
        case ReadBack::read:
            break;
    }
    ZsetMainData(*panelConfig, bytes);

    ZexportGenericProtocols(deviceId, ZgetGenericProtocolIDs(), bytes);
    ZsetExtraData(*panelConfig, bytes);

    // The proxy holds its own reference once it took the command; the device lets go either way.
    const ZQuarvinePanelConfig::Ptr config = panelConfig;
    zreleasePanelConfig();
    if (! zuploadPanelConfig(name, ZgetMappedPhysicalDevice(), config.get(), pushedDevices,
                             ZgetDriverText(installedDrivers), errorText))
        return false;
    return ZTolvenBaseDevice::ZprepareProjectPush(pushedDevices, loadFlag, skipDante, errorText);
}
