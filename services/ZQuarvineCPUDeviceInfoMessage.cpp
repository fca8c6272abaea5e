#include "services/ZQuarvineCPUDeviceInfoMessage.h"

#include "app/ZAddressUtilities.h"
#include "physical/ZQuarvineDeviceID.h"
#include "services/ZQuarvineFields.h"

#include <cstring>

using namespace ZQuarvineFields;
using DeviceInfo = ZQuarvineCPUDeviceInfoPayload;

ZQuarvineCPUDeviceInfoMessage::ZQuarvineCPUDeviceInfoMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUDeviceInfoPayload>());
}

void ZQuarvineCPUDeviceInfoMessage::ZloadDeviceInfo(const ZDeviceID* identity)
{
    const auto* quarvine = dynamic_cast<const ZQuarvineDeviceID*>(identity);
    const auto* payload = zpayloadOfClass<ZQuarvineCPUDeviceInfoPayload>();
    if (quarvine == nullptr || payload == nullptr)
        return;
    auto* body = payload->ZgetBody();
    // One lock over all fields: the record is never sent half old, half new.
    const ZScopedLock sl(quarvine->ZgetLock());

    ZwriteText(body + DeviceInfo::nameAt, DeviceInfo::nameWidth, quarvine->ZgetDeviceName());
    ZwriteText(body + DeviceInfo::modelNameAt, DeviceInfo::modelNameWidth, quarvine->ZgetModelName());
    ZwriteText(body + DeviceInfo::versionAt, DeviceInfo::versionWidth, quarvine->ZgetVersion());
    ZwriteText(body + DeviceInfo::passwordAt, DeviceInfo::passwordWidth, quarvine->ZgetDevicePassword());

    std::memcpy(body + DeviceInfo::macAt, quarvine->ZgetMacAddress(), 6);
    std::memcpy(body + DeviceInfo::ipAt, quarvine->ZgetIPAddress(), 4);
    std::memcpy(body + DeviceInfo::gatewayAt, quarvine->ZgetGateway(), 4);
    std::memcpy(body + DeviceInfo::subnetMaskAt, quarvine->ZgetSubnetMask(), 4);
    body[DeviceInfo::dhcpAt] = quarvine->ZgetDHCP() ? 1 : 0;

    ZwriteUInt16(body + DeviceInfo::bootIDAt, quarvine->ZgetBootID());
    body[DeviceInfo::analogIDAt] = quarvine->ZgetAnalogID();
    body[DeviceInfo::analogVersionAt] = quarvine->ZgetAnalogVersion();
    body[DeviceInfo::panelIDAt] = quarvine->ZgetPanelID();
    body[DeviceInfo::panelVersionAt] = quarvine->ZgetPanelVersion();
    body[DeviceInfo::spareByteAt] = quarvine->ZgetSpareByte(0);
    body[DeviceInfo::spareByteAt + 1] = quarvine->ZgetSpareByte(1);
    body[DeviceInfo::lastRecalledPresetAt] = quarvine->ZgetLastRecalledPreset();
    body[DeviceInfo::uninitAt] = quarvine->ZgetUninit();

    for (int number = 1; number <= ZQuarvineDeviceID::numDanteInterfaces; ++number)
    {
        auto* group = body + (number == 1 ? DeviceInfo::dante1At : DeviceInfo::dante2At);
        std::memcpy(group, quarvine->ZgetDanteIP(number), 4);
        std::memcpy(group + 4, quarvine->ZgetDanteGateway(number), 4);
        std::memcpy(group + 8, quarvine->ZgetDanteSubnet(number), 4);
        group[12] = quarvine->ZgetDanteDHCP(number) ? 1 : 0;
    }

    body[DeviceInfo::consoleAppAt] = quarvine->ZgetConsoleApp();
    body[DeviceInfo::firmwareUpgradeAt] =
        quarvine->ZgetFirmwareUpgrade() ? DeviceInfo::firmwareUpgradeSet : DeviceInfo::firmwareUpgradeClear;
}

bool ZQuarvineCPUDeviceInfoMessage::ZreadDeviceInfo(ZDeviceID* identity) const
{
    auto* quarvine = dynamic_cast<ZQuarvineDeviceID*>(identity);
    const auto* payload = zpayloadOfClass<ZQuarvineCPUDeviceInfoPayload>();
    if (quarvine == nullptr || payload == nullptr)
        return false;
    const auto* body = payload->ZgetBody();
    const ZScopedLock sl(quarvine->ZgetLock());

    quarvine->ZsetDeviceID64(ZmacToInt64(body + DeviceInfo::macAt));
    quarvine->ZsetMacAddress(body + DeviceInfo::macAt);
    quarvine->ZsetDeviceName(ZreadText(body + DeviceInfo::nameAt, DeviceInfo::nameWidth));
    quarvine->ZsetModelName(ZreadText(body + DeviceInfo::modelNameAt, DeviceInfo::modelNameWidth));
    quarvine->ZsetVersion(ZreadText(body + DeviceInfo::versionAt, DeviceInfo::versionWidth));
    quarvine->ZsetDevicePassword(ZreadText(body + DeviceInfo::passwordAt, DeviceInfo::passwordWidth));

    quarvine->ZsetIPAddress(body + DeviceInfo::ipAt);
    quarvine->ZsetGateway(body + DeviceInfo::gatewayAt);
    quarvine->ZsetSubnetMask(body + DeviceInfo::subnetMaskAt);
    quarvine->ZupdateBroadcastAddress();
    quarvine->ZsetDHCP(body[DeviceInfo::dhcpAt] != 0);

    quarvine->ZsetBootID(ZreadUInt16(body + DeviceInfo::bootIDAt));
    quarvine->ZsetAnalogID(body[DeviceInfo::analogIDAt]);
    quarvine->ZsetAnalogVersion(body[DeviceInfo::analogVersionAt]);
    quarvine->ZsetPanelID(body[DeviceInfo::panelIDAt]);
    quarvine->ZsetPanelVersion(body[DeviceInfo::panelVersionAt]);
    quarvine->ZsetSpareByte(0, body[DeviceInfo::spareByteAt]);
    quarvine->ZsetSpareByte(1, body[DeviceInfo::spareByteAt + 1]);
    quarvine->ZsetLastRecalledPreset(body[DeviceInfo::lastRecalledPresetAt]);
    quarvine->ZsetUninit(body[DeviceInfo::uninitAt]);

    for (int number = 1; number <= ZQuarvineDeviceID::numDanteInterfaces; ++number)
    {
        const auto* group = body + (number == 1 ? DeviceInfo::dante1At : DeviceInfo::dante2At);
        quarvine->ZsetDanteIP(number, group);
        quarvine->ZsetDanteGateway(number, group + 4);
        quarvine->ZsetDanteSubnet(number, group + 8);
        quarvine->ZsetDanteDHCP(number, group[12] != 0);
    }

    quarvine->ZsetConsoleApp(body[DeviceInfo::consoleAppAt]);
    const bool upgrade = body[DeviceInfo::firmwareUpgradeAt] == DeviceInfo::firmwareUpgradeSet;
    quarvine->ZsetFirmwareUpgrade(upgrade);
    return upgrade;
}
