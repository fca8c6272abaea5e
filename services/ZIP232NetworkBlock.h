#pragma once

#include "physical/ZIP232DeviceID.h"

#include <cstdint>

/** The 21-byte network block that both bridge datagrams carry: target address and port, the
    bridge's own address and port, gateway, mode, baud rate and serial parameter byte.

    A view onto a datagram's bytes: it holds only where the block starts, so one datagram buffer
    serves the reply and the configuration record alike. Addresses go on the wire in reverse of
    dotted order, ports and the baud rate little-endian: the bridges' firmware reads them so.
*/
class ZIP232NetworkBlock
{
public:
    static constexpr int size = 21;

    static constexpr int targetIPOffset = 0;
    static constexpr int targetPortOffset = 4;
    static constexpr int bridgeIPOffset = 6;
    static constexpr int bridgePortOffset = 10;
    static constexpr int gatewayOffset = 12;
    static constexpr int modeOffset = 16;
    static constexpr int baudRateOffset = 17;
    static constexpr int parameterOffset = 20;

    /** Places the block at the running offset of its record and moves the offset past it. */
    void Zlayout(int& offset) noexcept
    {
        start = offset;
        offset += size;
    }
    int ZgetStart() const noexcept { return start; }

    /** Writes the identity's fields into the block of datagram. */
    void ZloadFromDeviceID(const ZIP232DeviceID& identity, std::uint8_t* datagram) const;
    /** Reads the block of datagram into the identity. */
    void ZstoreToDeviceID(ZIP232DeviceID& identity, const std::uint8_t* datagram) const;
    /** The bridge's own address as dotted text, read from the block of datagram. */
    juce::String ZreadBridgeIPText(const std::uint8_t* datagram) const;

    /** The wire forms, shared with the records around the block. */
    static void ZwriteReversedIP(std::uint8_t* destination, const std::uint8_t* dotted) noexcept;
    static void ZreadReversedIP(const std::uint8_t* source, std::uint8_t* dotted) noexcept;
    static void ZwriteLittleEndian(std::uint8_t* destination, std::uint32_t value, int bytes) noexcept;
    static std::uint32_t ZreadLittleEndian(const std::uint8_t* source, int bytes) noexcept;

private:
    int start = 0;
};
