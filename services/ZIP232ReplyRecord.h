#pragma once

#include "services/ZIP232NetworkBlock.h"

#include <array>

/** The 35-byte reply a bridge sends to a discovery: MAC, firmware version byte, network block,
    bridge id, id type and subnet mask. Longer datagrams are read and their extra bytes ignored. A
    view like ZIP232NetworkBlock: the offsets of its fields, no bytes of its own. */
class ZIP232ReplyRecord
{
public:
    static constexpr int size = 35;

    static constexpr int macOffset = 0;
    static constexpr int versionOffset = 6;
    static constexpr int blockOffset = 7;
    static constexpr int bridgeIDOffset = 28;
    static constexpr int idTypeOffset = 30;
    static constexpr int subnetMaskOffset = 31;

    ZIP232ReplyRecord();

    /** Writes a reply for the identity (the tests' and benchmarks' bridges answer with it). */
    void ZloadFromDeviceID(const ZIP232DeviceID& identity, std::array<std::uint8_t, size>& datagram) const;
    /** Reads a reply into the identity, the device id from the MAC. False, with the identity
        untouched, when fewer than size bytes came. */
    bool ZstoreToDeviceID(ZIP232DeviceID& identity, const std::uint8_t* datagram, int length) const;

    const ZIP232NetworkBlock& ZgetNetworkBlock() const noexcept { return block; }

private:
    ZIP232NetworkBlock block;
};
