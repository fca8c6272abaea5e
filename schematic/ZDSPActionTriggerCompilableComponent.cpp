#include "schematic/ZDSPActionTriggerCompilableComponent.h"

#include "app/ZLog.h"
#include "dspdata/ZDSPTolvenNetlist.h"

namespace
{
juce::int32 settingAddress(int channel, juce::uint8 parameter)
{
    return (juce::int32)(((juce::uint32) ZDSPActionTriggerCompilableComponent::settingsModuleType << 24)
                         | ((juce::uint32)(channel & 0xFF) << 16) | parameter);
}
} // namespace

ZDSPActionTriggerCompilableComponent::ZDSPActionTriggerCompilableComponent() = default;

ZDSPActionTriggerCompilableComponent::~ZDSPActionTriggerCompilableComponent() = default;

bool ZDSPActionTriggerCompilableComponent::ZwriteActionTriggerData(ZDSPZanvorNetlist* netlist)
{
    auto* tolven = dynamic_cast<ZDSPTolvenNetlist*>(netlist);
    if (tolven == nullptr)
        return false;

    for (int channel = 0; channel < ZgetInputChannelCount(); ++channel)
    {
        juce::var type;
        juce::var preset;
        if (channel > 0xFF || ! ZgetCurrentValue(settingAddress(channel, triggerTypeParameter), type)
            || ! ZgetCurrentValue(settingAddress(channel, presetNumberParameter), preset)
            || (int) type != presetTrigger)
            continue;

        if (channel >= ZDSPCardFamilyNetlist::actionTriggerChannels
            || ! tolven->ZsetActionTriggerBlock(channel, (juce::uint16) juce::jlimit(0, 0xFFFF, (int) preset)))
        {
            ZwriteLogString(
                ZLOG_ERROR,
                "ZDSPActionTriggerCompilableComponent::ZwriteActionTriggerData: No action trigger block for channel "
                    + juce::String(channel));
            return false;
        }
    }
    return true;
}
