#pragma once

#include <cstdint>

/** Big-endian fields of the device images. */
namespace ZImageBytes
{
inline void ZputBigEndian16(std::uint8_t* at, std::uint32_t value) noexcept
{
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

inline void ZputBigEndian32(std::uint8_t* at, std::uint32_t value) noexcept
{
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

inline void ZputBigEndian64(std::uint8_t* at, std::uint64_t value) noexcept
{
    ZputBigEndian32(at, static_cast<std::uint32_t>(value >> 32));
    ZputBigEndian32(at + 4, static_cast<std::uint32_t>(value));
}

inline std::uint32_t ZgetBigEndian16(const std::uint8_t* at) noexcept
{
    return (std::uint32_t(at[0]) << 8) | at[1];
}

inline std::uint32_t ZgetBigEndian32(const std::uint8_t* at) noexcept
{
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) | (std::uint32_t(at[2]) << 8) | at[3];
}
} // namespace ZImageBytes
