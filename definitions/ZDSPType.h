#pragma once

/** The DSP families a device definition, a schematic and a parameter identity name by number.
    The numbers are stored in definition files and schematic documents, so they never change. */
namespace ZDSPType
{
inline constexpr int quarvine = 0;
inline constexpr int tolven = 1;
inline constexpr int kelbrandor = 2;
} // namespace ZDSPType

/** Tolven and Kelbrandor processors are built from cards and share the card-based memory map. */
constexpr bool ZisCardBasedDSPType(int dspType) noexcept
{
    return dspType == ZDSPType::tolven || dspType == ZDSPType::kelbrandor;
}

/** Whether the number names a DSP family at all. */
constexpr bool ZisKnownDSPType(int dspType) noexcept
{
    return dspType == ZDSPType::quarvine || ZisCardBasedDSPType(dspType);
}
