#pragma once

#include "schematic/ZDSPPhysicalIOCardComponent.h"

/** The card block of the device's logic trigger outputs. Its channels own the action-trigger
    settings the CPU component keeps per channel, so a trigger card that loses channels, or that is
    refreshed on its way out, returns those settings to their defaults. Its points carry no labels
    of their own. Message thread only. */
class ZDSPTriggerActionIOCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    /** The action-trigger channels of the CPU component. */
    static constexpr int triggerChannels = 64;

    ZDSPTriggerActionIOCardComponent();
    ~ZDSPTriggerActionIOCardComponent() override;

    bool ZpropagateLinkTag(bool, ZIO*, ZIO*, const juce::String&, juce::String&) override { return true; }
    bool ZcheckLinkTag(bool, ZIO*, ZIO*, const juce::String&) override { return true; }

    /** The compilable rebuild; then an output card resets the CPU component's channels from its
        NUM_IN up to 63. */
    bool ZreConstructIOPointsFromDefinition() override;

    /** An output card resets the CPU component's channels 0 to 63. */
    void ZrefreshCardChannelValues() override;

private:
    void resetCPUChannels(int first);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPTriggerActionIOCardComponent)
};
