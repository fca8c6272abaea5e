#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** How Quarvine frames store numbers and texts: numbers big-endian, texts in fixed-width fields.
    Callers have checked that the field lies inside the buffer. */
namespace ZQuarvineFields
{
inline std::uint16_t ZreadUInt16(const std::uint8_t* at) noexcept
{
    return std::uint16_t((unsigned(at[0]) << 8) | unsigned(at[1]));
}

inline void ZwriteUInt16(std::uint8_t* at, std::uint16_t value) noexcept
{
    at[0] = std::uint8_t(value >> 8);
    at[1] = std::uint8_t(value);
}

inline std::uint32_t ZreadUInt32(const std::uint8_t* at) noexcept
{
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) | (std::uint32_t(at[2]) << 8)
        | std::uint32_t(at[3]);
}

inline void ZwriteUInt32(std::uint8_t* at, std::uint32_t value) noexcept
{
    at[0] = std::uint8_t(value >> 24);
    at[1] = std::uint8_t(value >> 16);
    at[2] = std::uint8_t(value >> 8);
    at[3] = std::uint8_t(value);
}

/** Writes the text's UTF-8 bytes cut to the width and pads with zeros; a text that fills the field
    gets no terminating zero. The cut falls before a character that would not fit whole, so the
    device never holds half a character. */
void ZwriteText(std::uint8_t* at, int width, const juce::String& text);

/** The text of a field: its bytes up to the width, the first 0 or the first 0xFF. Bytes that are
    not UTF-8 come back as single characters rather than being dropped. */
juce::String ZreadText(const std::uint8_t* at, int width);
} // namespace ZQuarvineFields
