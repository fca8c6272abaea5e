#include "controlblocks/ZCTLLogicConversionComponent.h"

#include "controlblocks/ZCTLRunTime.h"
#include "controlblocks/ZCTLValueKind.h"

ZCTLLogicConversionComponent::ZCTLLogicConversionComponent(int outKind)
    : ZCTLConversionComponent(ZCTLValueKind::logic, outKind)
{
}

ZCTLLogicConversionComponent::~ZCTLLogicConversionComponent() = default;

ZCTLConversionComponent::Outcome ZCTLLogicConversionComponent::zconvert(const juce::var& input, juce::var& output) const
{
    // A copy: a byte string written out must not share the block's own bytes.
    output = (bool) input ? onValue : offValue;
    return Outcome::write;
}

void ZCTLLogicConversionComponent::zreadSettings()
{
    onValue = ZCTLValueKind::ZstateFromStored(outputKind, zgetStoredSetting(onParameter));
    offValue = ZCTLValueKind::ZstateFromStored(outputKind, zgetStoredSetting(offParameter));
}

bool ZCTLLogicConversionComponent::zupdateSetting(juce::uint8 parameter, const juce::String& value)
{
    if (parameter != onParameter && parameter != offParameter)
        return false;
    (parameter == onParameter ? onValue : offValue) = ZCTLValueKind::ZparseSetting(outputKind, value);
    return true;
}

std::optional<juce::var> ZCTLLogicConversionComponent::zgetStartingInput(juce::uint8 channel) const
{
    if (outputKind != ZCTLValueKind::numeric)
        return std::nullopt;
    return (bool) ZCTLRunTime::ZgetStartingValue(*this, inputParameter, channel);
}
