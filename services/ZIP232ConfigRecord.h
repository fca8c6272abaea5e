#pragma once

#include "services/ZIP232NetworkBlock.h"

#include <array>

/** The 40-byte configuration datagram: the MAC of the bridge to configure, the "110415" marker,
    the network block, bridge id, id type and subnet mask. Broadcast, since a bridge that is to be
    configured may sit outside the program's subnet; the bridge takes it by its MAC. */
class ZIP232ConfigRecord
{
public:
    static constexpr int size = 40;

    static constexpr int macOffset = 0;
    static constexpr int markerOffset = 6;
    static constexpr int blockOffset = 12;
    static constexpr int bridgeIDOffset = 33;
    static constexpr int idTypeOffset = 35;
    static constexpr int subnetMaskOffset = 36;

    /** Bytes 6 to 11. */
    static constexpr const char* marker = "110415";

    ZIP232ConfigRecord();

    void ZloadFromDeviceID(const ZIP232DeviceID& identity, std::array<std::uint8_t, size>& datagram) const;

private:
    ZIP232NetworkBlock block;
};
