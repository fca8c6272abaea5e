#include "schematic/ZDSPTriggerActionIOCardComponent.h"

namespace
{
constexpr ZDSPPhysicalIOCardComponent::CardKind triggerCard { 5,
                                                              ZDSPPhysicalIOCardComponent::BufferRule::flat,
                                                              ZDSPPhysicalIOCardComponent::OffsetRule::none,
                                                              "Trigger Action",
                                                              "Trigger Action",
                                                              "Action Trigger Module",
                                                              false,
                                                              0xC0C0FF,
                                                              0xC0C0FF };
} // namespace

ZDSPTriggerActionIOCardComponent::ZDSPTriggerActionIOCardComponent() : ZDSPPhysicalIOCardComponent(triggerCard) {}

ZDSPTriggerActionIOCardComponent::~ZDSPTriggerActionIOCardComponent() = default;

bool ZDSPTriggerActionIOCardComponent::ZreConstructIOPointsFromDefinition()
{
    const bool rebuilt = ZDSPPhysicalIOCardComponent::ZreConstructIOPointsFromDefinition();
    resetCPUChannels(ZgetInputChannelCount());
    return rebuilt;
}

void ZDSPTriggerActionIOCardComponent::ZrefreshCardChannelValues()
{
    resetCPUChannels(0);
}

void ZDSPTriggerActionIOCardComponent::resetCPUChannels(int first)
{
    auto* cpu = zgetCPUComponent();
    if (ZisInputCard() || cpu == nullptr)
        return;

    for (int channel = juce::jmax(0, first); channel < triggerChannels; ++channel)
        cpu->ZupdateChannelCurrentValues(channel);
}
