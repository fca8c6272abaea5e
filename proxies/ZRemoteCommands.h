#pragma once

/** The numbers of the remote commands that callers hand to ZBaseProxy::ZprocessRemoteCommand. */
namespace ZRemoteCommand
{
/** Reads a Quarvine DSP device's netlist, schematic and preset information again. */
inline constexpr int recheckDSP = 6;
/** Reads a Quarvine-family device's data again, as when it comes on line. */
inline constexpr int rereadDeviceData = 7;
/** Loads netlist, compiled schematic, preset and 3rd-party images into a DSP device. */
inline constexpr int loadDesign = 13;
/** The same with the load flag set: parameter and preset data are loaded too. */
inline constexpr int loadDesignWithData = 14;
/** Recalls a preset on a DSP device: the 16-bit preset number and its name. */
inline constexpr int recallPreset = 21;
/** Reads a DSP proxy's parameter value from its device. */
inline constexpr int readParameterValue = 101;
} // namespace ZRemoteCommand
