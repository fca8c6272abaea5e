#pragma once

#include <juce_core/juce_core.h>

class ZBaseDevice;
class ZModuleValue;
class ZProjectContainer;

/** The values of one preset as the preset details list them, in the order of device name, module
    name, input channel, channel or band and parameter number (exact text comparisons). The values
    stay owned by their modules' presets: a listing is good only until the design changes. */
using ZModuleValueListing = juce::Array<ZModuleValue*>;

/** Adds the listed values of preset n (below 200; other numbers add nothing) of every module of
    every schematic of a DSP device (one answering ZisDSPDevice), their display fields filled with
    the device's name; meter values (MODTYPE 1) and NO_PRESET values are left out. The listing
    handed in must be in the order above and stays in it.

    The device's values are appended, sorted once (stable) and merged in, so a large design costs
    one sort instead of a sorted insertion per value. Message thread only. */
void ZcollectPresetValues(ZBaseDevice& device, ZModuleValueListing& listing, int presetNumber);

/** Empties the listing, then collects preset n from every DSP device child of the project in
    child order. */
void ZcollectProjectPresetValues(ZProjectContainer& project, ZModuleValueListing& listing, int presetNumber);

/** Brings the entries from `firstAppended` on into the listing's order among the entries before
    them, which must be in that order already: one stable sort of the appended part and one merge.
    Equal values keep the order they were listed in, earlier entries first. */
void ZsortAppendedPresetValues(ZModuleValueListing& listing, int firstAppended);
