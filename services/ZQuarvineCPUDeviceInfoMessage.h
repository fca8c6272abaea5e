#pragma once

#include "services/ZQuarvineCPUMessage.h"

class ZDeviceID;

/** The 1024-byte device-information body: names, versions, the device password, MAC and network
    settings, board ids and the two Dante interfaces of a Quarvine identity. Addresses are copied as
    the identity keeps them, first octet first. */
class ZQuarvineCPUDeviceInfoPayload : public ZQuarvineCPUFixedPayload<1024>
{
public:
    enum BodyOffset : int
    {
        analogIDAt = 0,
        analogVersionAt = 1,
        modelNameAt = 2,
        versionAt = 34,
        passwordAt = 50,
        macAt = 114,
        ipAt = 120,
        gatewayAt = 124,
        subnetMaskAt = 128,
        nameAt = 132,
        dhcpAt = 164,
        lastRecalledPresetAt = 165,
        uninitAt = 166,
        bootIDAt = 167,
        panelIDAt = 169,
        panelVersionAt = 170,
        spareByteAt = 171,
        dante1At = 173,
        dante2At = 186,
        consoleAppAt = 199,
        firmwareUpgradeAt = 200
    };

    static constexpr int modelNameWidth = 32, versionWidth = 16, passwordWidth = 8, nameWidth = 32;
    /** One Dante group: address, gateway, subnet mask (4 each) and the DHCP flag. */
    static constexpr int danteGroupBytes = 13;
    static constexpr std::uint8_t firmwareUpgradeSet = 1, firmwareUpgradeClear = 0xFF;
};

/** Device information: the program's own answer (0x800E) and the devices' replies to 0x000E. */
class ZQuarvineCPUDeviceInfoMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUDeviceInfoMessage();

    /** Fills the body from a Quarvine identity under its lock; nothing for another class. */
    void ZloadDeviceInfo(const ZDeviceID* identity);
    /** Fills a Quarvine identity from the body under its lock (the device id is the MAC read as a
        big-endian number). The device password goes only into the identity's memory. True when the
        device asks for a firmware upgrade; false, changing nothing, for another class. */
    bool ZreadDeviceInfo(ZDeviceID* identity) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUDeviceInfoMessage"; }
};
