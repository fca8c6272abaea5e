#include "physical/devices/ZTolvenPhysicalDevices.h"

#include "app/ZLog.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dspdata/ZTolvenFirmware.h"
#include "dspdata/ZTolvenRecoveryFirmware.h"
#include "physical/ZTolvenDeviceID.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
const ZTolvenDeviceID* tolvenIdentityOf(const ZDeviceProxy* proxy)
{
    return proxy != nullptr ? dynamic_cast<const ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity()) : nullptr;
}

const ZTolvenDeviceDefinition* tolvenModelOf(const ZDeviceProxy* proxy)
{
    const auto* quarvineProxy = dynamic_cast<const ZQuarvineDeviceProxy*>(proxy);
    return quarvineProxy != nullptr ? quarvineProxy->ZgetTolvenDefinition() : nullptr;
}
} // namespace

int ZTolvenPhysicalDevice::ZgetCardType(int slot) const
{
    const auto* identity = tolvenIdentityOf(ZgetProxy());
    return identity != nullptr ? identity->ZgetCardID(slot) : 0;
}

int ZTolvenPhysicalDevice::ZgetDanteCardType() const
{
    const auto* identity = tolvenIdentityOf(ZgetProxy());
    return identity != nullptr ? identity->ZgetDanteCardID() : 0;
}

bool ZTolvenPhysicalDevice::ZisDanteOptionAvailable() const
{
    const auto* model = tolvenModelOf(ZgetProxy());
    return model != nullptr && model->ZisDanteOptionAvailable();
}

int ZTolvenPhysicalDevice::ZgetIOCardCount() const
{
    const auto* model = tolvenModelOf(ZgetProxy());
    return model != nullptr ? model->ZgetMaximumCardCount() : 0;
}

bool ZTolvenPhysicalDevice::ZcompareCardConfig(const int* designCards, int count, int danteCard) const
{
    const auto* identity = tolvenIdentityOf(ZgetProxy());
    if (identity == nullptr || count < 0 || count > ZTolvenDeviceID::numCardSlots
        || (designCards == nullptr && count > 0))
        return false;

    const auto sameCard = [](int first, int second)
    {
        const auto emptyAsZero = [](int card) { return card == ZTolvenDeviceDefinition::noBoard ? 0 : card; };
        return emptyAsZero(first) == emptyAsZero(second);
    };
    for (int slot = 0; slot < ZTolvenDeviceID::numCardSlots; ++slot)
        if (! sameCard(identity->ZgetCardID(slot), slot < count ? designCards[slot] : 0))
            return false;
    return sameCard(identity->ZgetDanteCardID(), danteCard);
}

bool ZTolvenPhysicalDevice::ZsendFirmwareUpgradeMode8()
{
    return zqueueCommand<ZTolvenDeviceProxy>(ZRemoteCommand::firmwareUpgradeMode8);
}

bool ZTolvenPhysicalDevice::ZstartFirmwareUpgrade(int firmwareType, bool, const juce::File& file,
                                                  juce::String& errorText)
{
    if (zgetProxyAs<ZTolvenDeviceProxy>() == nullptr)
    {
        errorText = ZgetMessageText(notOnlineMessage);
        return false;
    }
    ZTolvenFirmware::Ptr image(new ZTolvenFirmware());
    if (! image->ZloadFirmwareFile(firmwareType, file, errorText))
        return false;
    return zqueueFirmware(ZRemoteCommand::firmwareUpgrade, image.get(), file, {}, errorText);
}

bool ZTolvenPhysicalDevice::ZreconnectWanDevice(juce::String& errorText)
{
    if (zgetProxyAs<ZTolvenDeviceProxy>() == nullptr)
    {
        errorText = ZgetMessageText(unsupportedOperationMessage);
        return false;
    }
    if (zqueueCommand<ZTolvenDeviceProxy>(ZRemoteCommand::readWanDeviceInfo))
        return true;
    errorText = ZgetMessageText(notOnlineMessage);
    return false;
}

bool ZTolvenPhysicalDevice::ZupgradeFirmware(int, int part, const juce::File& file, juce::String& errorText)
{
    const auto* proxy = zgetProxyAs<ZTolvenDeviceProxy>();
    if (proxy == nullptr || ! proxy->ZisOnline())
    {
        errorText = ZgetMessageText(notOnlineMessage);
        return false;
    }
    const int bootId = ZgetBootID();
    ZTolvenFirmware::Ptr image(new ZTolvenFirmware());
    juce::String why;
    const auto loadFailed = [&]
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZTolvenPhysicalDevice->ZupgradeFirmware: Cannot load " + file.getFullPathName()
                            + (why.isNotEmpty() ? ": " + why : juce::String()));
        errorText = ZgetMessageText(firmwareLoadMessage);
        return false;
    };
    switch (part)
    {
        case mainFirmwarePart:
            // The package's parts and versions are checked first; the package goes out as it is.
            if (! image->ZcheckFirmwarePackage(bootId, file, errorText))
                return false;
            if (! image->ZloadRawFirmwareFile(file, ZTolvenFirmware::packageUpgrade, why))
                return loadFailed();
            break;
        case allIOCardsPart:
            if (! image->ZloadRawFirmwareFile(file, ZTolvenFirmware::allIOCardsUpgrade, why))
                return loadFailed();
            break;
        case frontPanelPart:
        case ioCardPart:
            if (! image->ZloadRawPartFile(
                    part == frontPanelPart ? ZTolvenFirmware::frontPanelUpgrade : ZTolvenFirmware::ioCardUpgrade, file))
                return loadFailed();
            break;
        default:
            if (! image->ZloadFirmwareFile(ZZanvorFirmware::tolvenFirmwareKind, file, why))
                return loadFailed();
            if (! image->ZcheckFirmwareType(std::uint16_t(bootId), 0, errorText))
                return false;
            break;
    }
    const auto* identity = proxy->ZgetDeviceIdentity();
    const auto refusal = ZTolvenDeviceProxy::ZcheckFirmwareVersions(
        *image, bootId, identity != nullptr ? identity->ZgetVersion() : juce::String());
    if (refusal.isNotEmpty())
    {
        errorText = refusal;
        return false;
    }
    return zqueueFirmware(ZRemoteCommand::firmwareUpgrade, image.get(), file, {}, errorText);
}

bool ZTolvenPhysicalDevice::ZrecoverFirmware(int kind, const juce::File& file, juce::String& errorText)
{
    const auto* proxy = zgetProxyAs<ZTolvenDeviceProxy>();
    if (proxy == nullptr || ! proxy->ZisOnline())
    {
        errorText = ZgetMessageText(notOnlineMessage);
        return false;
    }
    ZTolvenRecoveryFirmware::Ptr image(new ZTolvenRecoveryFirmware(ZTolvenRecoveryFirmware::partedBoardKind));
    if (! image->ZloadRecoveryFile(kind, file) || image->ZgetPart(3).isEmpty() || image->ZgetPart(4).isEmpty())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZTolvenPhysicalDevice->ZrecoverFirmware: " + file.getFullPathName()
                            + " holds no network recovery image");
        errorText = ZgetMessageText(firmwareLoadMessage);
        return false;
    }
    return zqueueFirmware(ZRemoteCommand::networkRecovery, image.get(), file, {}, errorText);
}

bool ZTolvenZWPIOPhysicalDevice::ZrequestAmpInfo()
{
    return zqueueCommand<ZTolvenZWPIODeviceProxy>(ZRemoteCommand::readAmpInfo);
}

bool ZTolvenZWPIOPhysicalDevice::ZrequestUSBInfo()
{
    return zqueueCommand<ZTolvenZWPIODeviceProxy>(ZRemoteCommand::readUSBInfo);
}

int ZTolvenDSPPhysicalDevice::ZgetSamplingRate() const
{
    const auto* identity = tolvenIdentityOf(ZgetProxy());
    return identity != nullptr ? identity->ZgetSamplingRate() : 0;
}

bool ZTolvenDSPPhysicalDevice::ZloadNetlistPresetSchematic(juce::ReferenceCountedObject* netlist,
                                                           juce::ReferenceCountedObject* preset,
                                                           juce::ReferenceCountedObject* schematic,
                                                           juce::ReferenceCountedObject* config, bool hasTouchPanels,
                                                           const juce::String& deviceName,
                                                           const juce::String& projectText, bool loadFlag,
                                                           const juce::MemoryBlock& projectBackup)
{
    auto* proxy = zgetProxyAs<ZTolvenDSPDeviceProxy>();
    if (projectBackup.isEmpty())
        return zqueueDesignLoad(proxy, loadFlag,
                                { juce::var(netlist), juce::var(schematic), juce::var(preset), juce::var(config),
                                  hasTouchPanels, deviceName, projectText });
    return zqueueDesignLoad(proxy, loadFlag,
                            { juce::var(netlist), juce::var(schematic), juce::var(preset), juce::var(config),
                              hasTouchPanels, deviceName, projectText, juce::var(projectBackup) });
}

bool ZTolvenDSPPhysicalDevice::ZexportDeviceSchamaticAndPresetToFile(const juce::File& file) const
{
    const auto* proxy = zgetProxyAs<ZTolvenDSPDeviceProxy>();
    const auto presets = proxy != nullptr ? proxy->ZgetReadPresets() : nullptr;
    if (presets == nullptr)
        return zexportDesign(proxy, file, "ZexportDeviceSchamaticAndPresetToFile");
    return zexportDesign(proxy, file, "ZexportDeviceSchamaticAndPresetToFile",
                         [&presets](ZSchematicContainer& schematic) { zapplyReadPresets(schematic, *presets); });
}
