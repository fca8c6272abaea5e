#include "services/ZIP232NetworkBlock.h"

#include "app/ZAddressUtilities.h"

void ZIP232NetworkBlock::ZwriteReversedIP(std::uint8_t* destination, const std::uint8_t* dotted) noexcept
{
    for (int i = 0; i < 4; ++i)
        destination[i] = dotted[3 - i];
}

void ZIP232NetworkBlock::ZreadReversedIP(const std::uint8_t* source, std::uint8_t* dotted) noexcept
{
    for (int i = 0; i < 4; ++i)
        dotted[i] = source[3 - i];
}

void ZIP232NetworkBlock::ZwriteLittleEndian(std::uint8_t* destination, std::uint32_t value, int bytes) noexcept
{
    for (int i = 0; i < bytes; ++i)
        destination[i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t ZIP232NetworkBlock::ZreadLittleEndian(const std::uint8_t* source, int bytes) noexcept
{
    std::uint32_t value = 0;
    for (int i = bytes; i-- > 0;)
        value = (value << 8) | source[i];
    return value;
}

void ZIP232NetworkBlock::ZloadFromDeviceID(const ZIP232DeviceID& identity, std::uint8_t* datagram) const
{
    auto* block = datagram + start;
    ZwriteReversedIP(block + targetIPOffset, identity.ZgetTargetIPAddress());
    ZwriteLittleEndian(block + targetPortOffset, identity.ZgetTargetPort(), 2);
    ZwriteReversedIP(block + bridgeIPOffset, identity.ZgetIPAddress());
    ZwriteLittleEndian(block + bridgePortOffset, identity.ZgetDevicePort(), 2);
    ZwriteReversedIP(block + gatewayOffset, identity.ZgetGateway());
    block[modeOffset] = identity.ZgetMode();
    // One 32-bit little-endian word: the baud rate's 24 bits under the parameter byte.
    const std::uint32_t line = (std::uint32_t(identity.ZgetSerialParameters()) << 24)
        + (identity.ZgetBaudRate() & ZIP232DeviceID::maximumBaudRate);
    ZwriteLittleEndian(block + baudRateOffset, line, 4);
}

void ZIP232NetworkBlock::ZstoreToDeviceID(ZIP232DeviceID& identity, const std::uint8_t* datagram) const
{
    const auto* block = datagram + start;
    std::uint8_t address[4] {};
    ZreadReversedIP(block + targetIPOffset, address);
    identity.ZsetTargetIPAddress(address);
    identity.ZsetTargetPort(std::uint16_t(ZreadLittleEndian(block + targetPortOffset, 2)));
    ZreadReversedIP(block + bridgeIPOffset, address);
    identity.ZsetIPAddress(address);
    identity.ZsetDevicePort(std::uint16_t(ZreadLittleEndian(block + bridgePortOffset, 2)));
    ZreadReversedIP(block + gatewayOffset, address);
    identity.ZsetGateway(address);
    identity.ZsetMode(block[modeOffset]);
    identity.ZsetBaudRate(ZreadLittleEndian(block + baudRateOffset, 3));
    identity.ZsetSerialParameters(block[parameterOffset]);
}

juce::String ZIP232NetworkBlock::ZreadBridgeIPText(const std::uint8_t* datagram) const
{
    std::uint8_t address[4] {};
    ZreadReversedIP(datagram + start + bridgeIPOffset, address);
    return ZipToText(address);
}
