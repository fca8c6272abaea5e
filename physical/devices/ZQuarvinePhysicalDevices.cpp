#include "physical/devices/ZQuarvinePhysicalDevices.h"

#include "app/ZDefaultNames.h"
#include "app/ZLog.h"
#include "definitions/ZDragableDefinition.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dspdata/ZZanvorFirmware.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZQuarvineFamilyDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommands.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr std::uint32_t firmwareIncompatible = 0x8;
constexpr std::uint32_t firmwareOutdated = 0x4;

ZQuarvineFamilyDeviceID* familyIdentity(const ZDeviceProxy* proxy)
{
    return proxy != nullptr ? dynamic_cast<ZQuarvineFamilyDeviceID*>(proxy->ZgetDeviceIdentity()) : nullptr;
}

const ZDragableDefinition* quarvineModelOf(const ZQuarvineDeviceProxy* proxy)
{
    return proxy != nullptr ? dynamic_cast<const ZDragableDefinition*>(proxy->ZgetDeviceDefinition()) : nullptr;
}

const ZQuarvineDeviceDefinition* quarvineDefinitionOf(const ZDeviceProxy* proxy)
{
    const auto* quarvineProxy = dynamic_cast<const ZQuarvineDeviceProxy*>(proxy);
    return quarvineProxy != nullptr ? quarvineProxy->ZgetQuarvineDefinition() : nullptr;
}

const ZTolvenDeviceDefinition* tolvenDefinitionOf(const ZDeviceProxy* proxy)
{
    const auto* quarvineProxy = dynamic_cast<const ZQuarvineDeviceProxy*>(proxy);
    return quarvineProxy != nullptr ? quarvineProxy->ZgetTolvenDefinition() : nullptr;
}

void copyAddress(ZZanvorNetworkConfig::Address& target, const std::uint8_t* fourBytes)
{
    if (fourBytes != nullptr)
        std::copy(fourBytes, fourBytes + 4, target.begin());
    else
        target.fill(0);
}
} // namespace

int ZQuarvinePhysicalDevice::ZgetModeCode() const
{
    const auto* proxy = ZgetProxy();
    if (proxy == nullptr || proxy->ZgetDeviceIdentity() == nullptr)
        return 0;

    const auto word = proxy->ZgetDeviceIdentity()->ZgetStatusWord2();
    if ((word & firmwareIncompatible) != 0)
        return 0;
    if ((word & firmwareOutdated) != 0)
        return 1;
    return 2;
}

std::uint32_t ZQuarvinePhysicalDevice::ZgetModeFlags() const
{
    const auto* proxy = ZgetProxy();
    return proxy != nullptr && proxy->ZgetDeviceIdentity() != nullptr ? proxy->ZgetDeviceIdentity()->ZgetStatusWord2()
                                                                      : 0;
}

juce::String ZQuarvinePhysicalDevice::ZgetManufacturerName() const
{
    const auto* model = quarvineModelOf(zgetProxyAs<ZQuarvineDeviceProxy>());
    return model != nullptr && model->ZgetManufacturer().isNotEmpty() ? model->ZgetManufacturer()
                                                                      : juce::String(ZOWN_MAKER_NAME);
}

juce::String ZQuarvinePhysicalDevice::ZgetDeviceImageName() const
{
    const auto* model = quarvineModelOf(zgetProxyAs<ZQuarvineDeviceProxy>());
    return model != nullptr && model->ZgetImage().isNotEmpty() ? model->ZgetImage()
                                                               : ZPhysicalDevice::ZgetDeviceImageName();
}

//==============================================================================
int ZQuarvinePhysicalDevice::ZgetFirmwareType() const
{
    if (const auto* quarvine = quarvineDefinitionOf(ZgetProxy()))
        return quarvine->ZgetFirmwareFileType();
    if (const auto* tolven = tolvenDefinitionOf(ZgetProxy()))
        return tolven->ZgetFirmwareFileType();
    return ZFIRMWARE_NONE;
}

std::uint16_t ZQuarvinePhysicalDevice::ZgetBootID() const
{
    if (const auto* quarvine = quarvineDefinitionOf(ZgetProxy()))
        return quarvine->ZgetBootID();
    if (const auto* tolven = tolvenDefinitionOf(ZgetProxy()))
        return tolven->ZgetBootID();
    return 0;
}

bool ZQuarvinePhysicalDevice::ZcanTarskRecover() const
{
    const auto* tolven = tolvenDefinitionOf(ZgetProxy());
    return tolven != nullptr && tolven->ZsupportsOperation(ZTolvenDeviceDefinition::tarskRecovery);
}

bool ZQuarvinePhysicalDevice::ZsupportsFlash() const
{
    const auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    return proxy != nullptr && proxy->ZhasCapability(ZQuarvineDeviceProxy::capabilityFlash);
}

bool ZQuarvinePhysicalDevice::ZsupportsRealTimeClock() const
{
    const auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    return proxy != nullptr && proxy->ZhasCapability(ZQuarvineDeviceProxy::capabilityCheckClock);
}

bool ZQuarvinePhysicalDevice::ZsetDeviceFlash(bool flash)
{
    return zqueueCommand<ZQuarvineDeviceProxy>(ZRemoteCommand::setDeviceFlash, { flash });
}

bool ZQuarvinePhysicalDevice::ZsetDeviceMute(bool mute)
{
    return zqueueCommand<ZQuarvineDeviceProxy>(ZRemoteCommand::setDeviceMute, { mute });
}

bool ZQuarvinePhysicalDevice::ZclearAllUserData()
{
    return zqueueCommand<ZQuarvineDeviceProxy>(ZRemoteCommand::clearAllUserData);
}

bool ZQuarvinePhysicalDevice::ZsendRemoteReset()
{
    return zqueueCommand<ZQuarvineDeviceProxy>(ZRemoteCommand::remoteReset);
}

bool ZQuarvinePhysicalDevice::ZsyncRealTimeClock()
{
    return zqueueCommand<ZQuarvineDeviceProxy>(ZRemoteCommand::syncRealTimeClock);
}

bool ZQuarvinePhysicalDevice::ZsendDevicePassword(const juce::String& password)
{
    return zqueueCommand<ZQuarvineDeviceProxy>(ZRemoteCommand::setDevicePassword, { password });
}

bool ZQuarvinePhysicalDevice::ZstartNetworkTest(const juce::String& interfaceAddress)
{
    return zqueueCommand<ZQuarvineDeviceProxy>(ZRemoteCommand::startNetworkTest, { interfaceAddress });
}

bool ZQuarvinePhysicalDevice::ZstopNetworkTest()
{
    return zqueueCommand<ZQuarvineDeviceProxy>(ZRemoteCommand::stopNetworkTest);
}

bool ZQuarvinePhysicalDevice::ZapplyNetworkConfig(const std::uint8_t* ip, const std::uint8_t* mask,
                                                  const std::uint8_t* gateway, bool dhcp, const std::uint8_t* dns)
{
    ZZanvorNetworkConfig::Ptr config(new ZZanvorNetworkConfig());
    copyAddress(config->currentIPAddress, ip);
    copyAddress(config->currentSubnetMask, mask);
    copyAddress(config->currentGateway, gateway);
    config->currentDHCP = dhcp ? 1 : 0;
    copyAddress(config->dnsAddress, dns);

    // The device's command rewrites every interface: the Dante ones keep what they use now.
    if (ZhasDanteProxy())
        for (int i = 0; i < ZZanvorNetworkConfig::numInterfaces; ++i)
        {
            copyAddress(config->newIPAddress[(size_t) i], ZgetDanteDeviceIp(i));
            copyAddress(config->newSubnetMask[(size_t) i], ZgetDanteDeviceSubnetMask(i));
            copyAddress(config->newGateway[(size_t) i], ZgetDanteDeviceGateway(i));
            config->newDHCP[(size_t) i] = ZgetDanteDeviceDHCP(i) ? 1 : 0;
        }

    zsetNetworkConfig(config);
    return zqueueCommand<ZQuarvineDeviceProxy>(ZRemoteCommand::setNetworkConfig, { juce::var(config.get()) });
}

bool ZQuarvinePhysicalDevice::ZsetNetworkConfig(const std::uint8_t* ip1, const std::uint8_t* mask1,
                                                const std::uint8_t* gateway1, bool dhcp1, const std::uint8_t* ip2,
                                                const std::uint8_t* mask2, const std::uint8_t* gateway2, bool dhcp2)
{
    const auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    if (proxy == nullptr)
        return false;

    ZZanvorNetworkConfig::Ptr config(new ZZanvorNetworkConfig());
    copyAddress(config->currentIPAddress, proxy->ZgetIPAddress());
    copyAddress(config->currentSubnetMask, proxy->ZgetSubnetMask());
    copyAddress(config->currentGateway, proxy->ZgetGateway());
    config->currentDHCP = proxy->ZgetDHCP() ? 1 : 0;
    copyAddress(config->dnsAddress, proxy->ZgetDNSAddress());
    copyAddress(config->newIPAddress[0], ip1);
    copyAddress(config->newSubnetMask[0], mask1);
    copyAddress(config->newGateway[0], gateway1);
    config->newDHCP[0] = dhcp1 ? 1 : 0;
    copyAddress(config->newIPAddress[1], ip2);
    copyAddress(config->newSubnetMask[1], mask2);
    copyAddress(config->newGateway[1], gateway2);
    config->newDHCP[1] = dhcp2 ? 1 : 0;

    zsetNetworkConfig(config);
    return zqueueCommand<ZQuarvineDeviceProxy>(ZRemoteCommand::setNetworkConfig, { juce::var(config.get()) });
}

//==============================================================================
namespace
{
/** The identity whose Dante record answers for a device without a Dante proxy; null otherwise. */
const ZQuarvineDeviceID* identityDanteRecord(const ZPhysicalDevice& device)
{
    if (device.ZhasDanteProxy() || device.ZgetProxy() == nullptr)
        return nullptr;
    return dynamic_cast<const ZQuarvineDeviceID*>(device.ZgetProxy()->ZgetDeviceIdentity());
}
} // namespace

// The identity numbers its Dante interfaces from 1, the Dante getters from 0. The addresses are
// fixed arrays of the record, so the pointers stay valid as long as the identity does.
#define ZQUARVINE_DANTE_ADDRESS_GETTER(getter, identityGetter)                                \
    const std::uint8_t* ZQuarvinePhysicalDevice::getter(int interfaceNumber) const            \
    {                                                                                         \
        if (ZhasDanteProxy())                                                                 \
            return ZPhysicalDevice::getter(interfaceNumber);                                  \
        if (! zisValidInterface(#getter, interfaceNumber))                                    \
            return nullptr;                                                                   \
        const auto* identity = identityDanteRecord(*this);                                    \
        return identity != nullptr ? identity->identityGetter(interfaceNumber + 1) : nullptr; \
    }

ZQUARVINE_DANTE_ADDRESS_GETTER(ZgetDanteDeviceIp, ZgetDanteIP)
ZQUARVINE_DANTE_ADDRESS_GETTER(ZgetDanteDeviceSubnetMask, ZgetDanteSubnet)
ZQUARVINE_DANTE_ADDRESS_GETTER(ZgetDanteDeviceGateway, ZgetDanteGateway)

#undef ZQUARVINE_DANTE_ADDRESS_GETTER

bool ZQuarvinePhysicalDevice::ZgetDanteDeviceDHCP(int interfaceNumber) const
{
    if (ZhasDanteProxy())
        return ZPhysicalDevice::ZgetDanteDeviceDHCP(interfaceNumber);
    if (! zisValidInterface("ZgetDanteDeviceDHCP", interfaceNumber))
        return false;
    // The identity reads the flag under its own lock.
    const auto* identity = identityDanteRecord(*this);
    return identity != nullptr && identity->ZgetDanteDHCP(interfaceNumber + 1);
}

const std::uint8_t* ZQuarvinePhysicalDevice::ZgetDNSAddress() const
{
    const auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    return proxy != nullptr ? proxy->ZgetDNSAddress() : nullptr;
}

//==============================================================================
bool ZQuarvinePhysicalDevice::ZsetLoginPassword(const juce::String& password, bool force)
{
    ZASSERT_MESSAGE_THREAD();
    auto* identity = familyIdentity(ZgetProxy());
    if (identity == nullptr)
        return false;

    identity->ZsetLoginPassword(password);
    const bool matches = identity->ZgetDevicePassword() == password;
    if (auto* manager = ZPhysicalDeviceManager::ZgetInstance())
        manager->ZrememberLoginPassword(*identity);
    return force || matches;
}

juce::String ZQuarvinePhysicalDevice::ZgetDevicePassword() const
{
    const auto* identity = familyIdentity(ZgetProxy());
    return identity != nullptr ? identity->ZgetDevicePassword() : juce::String();
}

bool ZQuarvinePhysicalDevice::ZisAccessGranted() const
{
    const auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    return proxy != nullptr && proxy->ZisAccessGranted();
}

//==============================================================================
bool ZQuarvinePhysicalDevice::ZreconnectWanDevice(juce::String& errorText)
{
    errorText = ZgetMessageText(unsupportedOperationMessage);
    return false;
}

bool ZQuarvinePhysicalDevice::ZupgradeFirmware(int firmwareType, int part, const juce::File& file,
                                               juce::String& errorText)
{
    const auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    if (proxy == nullptr || ! proxy->ZisOnline())
    {
        errorText = ZgetMessageText(notOnlineMessage);
        return false;
    }
    ZZanvorFirmware::Ptr image(new ZZanvorFirmware());
    juce::String loadError;
    if (! image->ZloadFirmwareFile(firmwareType, file, loadError))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZQuarvinePhysicalDevice->ZupgradeFirmware: Cannot load " + file.getFullPathName()
                            + (loadError.isNotEmpty() ? ": " + loadError : juce::String()));
        errorText = ZgetMessageText(firmwareLoadMessage);
        return false;
    }
    // An image file names the model it is for: one for another model never reaches the device.
    if (firmwareType == ZFIRMWARE_QUARVINE_IMG
        && ! image->ZcheckFirmwareType(ZgetBootID(), std::uint8_t(part), errorText))
        return false;
    return zqueueFirmware(ZRemoteCommand::firmwareUpgrade, image.get(), file, {}, errorText);
}

bool ZQuarvinePhysicalDevice::ZrecoverFirmware(int, const juce::File&, juce::String& errorText)
{
    errorText = ZgetMessageText(unsupportedOperationMessage);
    return false;
}

bool ZQuarvinePhysicalDevice::ZupgradeFirmwareOverUSB(int mode, const juce::String& portName, const juce::File& file,
                                                      juce::String& errorText)
{
    if (mode != 0 && mode != 1)
    {
        errorText = "Invalid USB upgrade mode " + juce::String(mode);
        return false;
    }
    ZZanvorFirmware::Ptr image(new ZZanvorFirmware());
    juce::String loadError;
    if (! image->ZloadFirmwareFile(ZgetFirmwareType(), file, loadError))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZQuarvinePhysicalDevice->ZupgradeFirmwareOverUSB: Cannot load " + file.getFullPathName()
                            + (loadError.isNotEmpty() ? ": " + loadError : juce::String()));
        errorText = ZgetMessageText(firmwareLoadMessage);
        return false;
    }
    return zqueueFirmware(ZRemoteCommand::firmwareUpgradeOverUSB, image.get(), file, { mode, portName }, errorText);
}

bool ZQuarvinePhysicalDevice::ZprepareUSBRecovery(int kind, const juce::String& portName, int, const juce::File& file,
                                                  juce::String& errorText)
{
    if (kind != 0 && kind != 1)
    {
        errorText = "Invalid USB recovery kind " + juce::String(kind);
        return false;
    }
    return ZupgradeFirmwareOverUSB(kind, portName, file, errorText);
}

bool ZQuarvinePhysicalDevice::zqueueFirmware(int command, juce::ReferenceCountedObject* image, const juce::File& file,
                                             juce::Array<juce::var> leadingArguments, juce::String& errorText)
{
    if (auto* firmware = dynamic_cast<ZZanvorFirmware*>(image))
        firmware->ZsetFirmwareName(file.getFileName());
    // The command's arguments hold a counted reference to the image for as long as it runs.
    leadingArguments.add(juce::var(image));
    auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    if (proxy == nullptr
        || ! proxy->ZprocessRemoteCommand(ZQuarvineDeviceProxy::kProxyCommandQueued, command, leadingArguments))
    {
        errorText = ZgetMessageText(firmwareLoadMessage);
        return false;
    }
    zsetFirmwareImage(image);
    return true;
}

bool ZQuarvinePhysicalDevice::ZabortTransfer()
{
    auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    return proxy != nullptr && proxy->ZabortTransfer();
}

//==============================================================================
juce::String ZQuarvineDSPPhysicalDevice::ZgetNetlistHash() const
{
    const auto* identity = familyIdentity(ZgetProxy());
    return identity != nullptr ? identity->ZgetNetlistHash() : juce::String();
}

juce::String ZQuarvineDSPPhysicalDevice::ZgetSchematicHash() const
{
    const auto* identity = familyIdentity(ZgetProxy());
    return identity != nullptr ? identity->ZgetSchematicHash() : juce::String();
}

bool ZQuarvineDSPPhysicalDevice::ZloadNetlistPresetSchematic(juce::ReferenceCountedObject* netlist,
                                                             juce::ReferenceCountedObject* preset,
                                                             juce::ReferenceCountedObject* schematic,
                                                             juce::ReferenceCountedObject* config,
                                                             const juce::String& deviceName, bool loadFlag)
{
    if (! zqueueDesignLoad(zgetProxyAs<ZQuarvineDSPDeviceProxy>(), loadFlag,
                           { juce::var(netlist), juce::var(schematic), juce::var(preset), juce::var(config), deviceName }))
        return false;

    zsetLoading(true);
    return true;
}

bool ZQuarvineDSPPhysicalDevice::ZrecallPreset(int presetNumber, const juce::String& presetName)
{
    auto* proxy = zgetProxyAs<ZQuarvineDSPDeviceProxy>();
    if (proxy == nullptr)
        return false;
    return proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::recallPreset,
                                        { (int) (std::uint16_t) presetNumber, presetName });
}

bool ZQuarvineDSPPhysicalDevice::ZexportDeviceSchamaticAndPresetToFile(const juce::File& file) const
{
    const auto* proxy = zgetProxyAs<ZQuarvineDSPDeviceProxy>();
    const auto read = proxy != nullptr ? proxy->ZgetReadDesign() : ZQuarvineDSPDeviceProxy::ReadDesign {};
    if (read.netlist == nullptr || read.presets == nullptr)
        return zexportDesign(proxy, file, "ZexportDeviceSchamaticAndPresetToFile");
    return zexportDesign(proxy, file, "ZexportDeviceSchamaticAndPresetToFile",
                         [&read](ZSchematicContainer& schematic)
                         { zapplyReadPresets(schematic, *read.netlist, *read.presets); });
}
