#include "net/ZQuarvineCaptureMask.h"

#include <cstdint>

std::vector<ZTraceMaskedRange> ZfindQuarvineSecrets(const void* data, int length)
{
    // Frame offsets: start byte, length (1-2), payload type (17), command (19-20), body from 25.
    constexpr int bodyAt = 25;
    constexpr int passwordChange = 0x0003, deviceInformation = 0x000E;
    constexpr int replyBit = 0x8000;
    constexpr int passwordBytes = 8, changeAt = 0, informationAt = 50;

    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr || length < bodyAt || bytes[0] != 0x04 || bytes[17] != 1)
        return {};
    const int command = ((bytes[19] << 8) | bytes[20]) & ~replyBit;
    if (command == passwordChange)
        return { { bodyAt + changeAt, passwordBytes } };
    if (command == deviceInformation)
        return { { bodyAt + informationAt, passwordBytes } };
    return {};
}
