#include "services/ZIP232ConfigRecord.h"

#include <cstring>

ZIP232ConfigRecord::ZIP232ConfigRecord()
{
    int offset = blockOffset;
    block.Zlayout(offset);
}

void ZIP232ConfigRecord::ZloadFromDeviceID(const ZIP232DeviceID& identity,
                                           std::array<std::uint8_t, size>& datagram) const
{
    datagram.fill(0);
    std::memcpy(datagram.data() + macOffset, identity.ZgetMacAddress(), 6);
    std::memcpy(datagram.data() + markerOffset, marker, 6);
    block.ZloadFromDeviceID(identity, datagram.data());
    ZIP232NetworkBlock::ZwriteLittleEndian(datagram.data() + bridgeIDOffset, identity.ZgetBridgeID(), 2);
    datagram[idTypeOffset] = identity.ZgetIDType();
    ZIP232NetworkBlock::ZwriteReversedIP(datagram.data() + subnetMaskOffset, identity.ZgetSubnetMask());
}
