#include "devices/ZPanelConfigDevice.h"

#include "devices/detail/ZPanelSideFiles.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelContainer.h"
#include "platform/ZThreadCheck.h"

ZPanelConfigDevice::ZPanelConfigDevice(ZPhysicalDevice* physicalDevice) : ZTolvenBaseDevice(physicalDevice) {}

ZPanelConfigDevice::~ZPanelConfigDevice()
{
    zreleasePanelConfig();
}

//==============================================================================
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
