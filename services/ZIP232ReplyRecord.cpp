#include "services/ZIP232ReplyRecord.h"

#include <cstring>

ZIP232ReplyRecord::ZIP232ReplyRecord()
{
    int offset = blockOffset;
    block.Zlayout(offset);
}

void ZIP232ReplyRecord::ZloadFromDeviceID(const ZIP232DeviceID& identity,
                                          std::array<std::uint8_t, size>& datagram) const
{
    datagram.fill(0);
    std::memcpy(datagram.data() + macOffset, identity.ZgetMacAddress(), 6);
    datagram[versionOffset] = identity.ZgetFirmwareVersionByte();
    block.ZloadFromDeviceID(identity, datagram.data());
    ZIP232NetworkBlock::ZwriteLittleEndian(datagram.data() + bridgeIDOffset, identity.ZgetBridgeID(), 2);
    datagram[idTypeOffset] = identity.ZgetIDType();
    ZIP232NetworkBlock::ZwriteReversedIP(datagram.data() + subnetMaskOffset, identity.ZgetSubnetMask());
}

bool ZIP232ReplyRecord::ZstoreToDeviceID(ZIP232DeviceID& identity, const std::uint8_t* datagram, int length) const
{
    if (datagram == nullptr || length < size)
        return false;
    identity.ZsetMacAddress(datagram + macOffset);
    juce::int64 deviceId = 0;
    for (int i = 0; i < 6; ++i)
        deviceId = (deviceId << 8) | datagram[macOffset + i];
    identity.ZsetDeviceID64(deviceId);
    identity.ZsetFirmwareVersionByte(datagram[versionOffset]);
    block.ZstoreToDeviceID(identity, datagram);
    identity.ZsetBridgeID(std::uint16_t(ZIP232NetworkBlock::ZreadLittleEndian(datagram + bridgeIDOffset, 2)));
    identity.ZsetIDType(datagram[idTypeOffset]);
    std::uint8_t mask[4] {};
    ZIP232NetworkBlock::ZreadReversedIP(datagram + subnetMaskOffset, mask);
    identity.ZsetSubnetMask(mask);
    identity.ZupdateBroadcastAddress();
    return true;
}
