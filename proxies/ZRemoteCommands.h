#pragma once

/** The numbers of the remote commands that callers hand to ZBaseProxy::ZprocessRemoteCommand. */
namespace ZRemoteCommand
{
/** Loads netlist, compiled schematic, preset and 3rd-party images into a DSP device. */
inline constexpr int loadDesign = 13;
/** The same with the load flag set: parameter and preset data are loaded too. */
inline constexpr int loadDesignWithData = 14;
/** Recalls a preset on a DSP device: the 16-bit preset number and its name. */
inline constexpr int recallPreset = 21;
/** Reads a DSP proxy's parameter value from its device. */
inline constexpr int readParameterValue = 101;
} // namespace ZRemoteCommand
