#pragma once

#include "schematic/ZDSPCompilableComponent.h"

/** The CPU component of a Tolven schematic: a fixed, hidden module that keeps the action-trigger
    settings of the device's trigger channels (per channel a trigger type and a preset number) and
    writes them into the netlist's action-trigger area. Message thread only. */
class ZDSPActionTriggerCompilableComponent : public ZDSPCompilableComponent
{
public:
    /** Where the settings of channel c live among the current values: module type 7, channel c,
        aux 0, parameters 7 and 8. */
    static constexpr juce::uint8 settingsModuleType = 7;
    static constexpr juce::uint8 triggerTypeParameter = 7;
    static constexpr juce::uint8 presetNumberParameter = 8;
    /** The trigger type that recalls a preset. */
    static constexpr int presetTrigger = 1;

    ZDSPActionTriggerCompilableComponent();
    ~ZDSPActionTriggerCompilableComponent() override;

    /** Writes the block of every channel below NUM_IN whose trigger type recalls a preset: byte 1,
        the preset number big-endian, then 0xFF. Channels without both settings, or of another
        trigger type, keep their block. False for a netlist that is not a Tolven one, and when an
        enabled channel has no block (64 and above, or no area). */
    bool ZwriteActionTriggerData(ZDSPZanvorNetlist* netlist);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPActionTriggerCompilableComponent)
};
