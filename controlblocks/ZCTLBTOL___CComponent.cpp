#include "controlblocks/ZCTLBTOL___CComponent.h"

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLRunTime.h"
#include "controlblocks/ZCTLValueKind.h"

ZCTLBTOL___CComponent::ZCTLBTOL___CComponent() : ZCTLConversionComponent(ZCTLValueKind::bytes, ZCTLValueKind::logic) {}

ZCTLBTOL___CComponent::~ZCTLBTOL___CComponent() = default;

ZCTLConversionComponent::Outcome ZCTLBTOL___CComponent::zconvert(const juce::var& input, juce::var& output) const
{
    const auto* bytes = input.getBinaryData();
    output = bytes != nullptr && ZCTLByteString::Zsame(*bytes, constantBytes);
    return Outcome::write;
}

void ZCTLBTOL___CComponent::zreadSettings()
{
    constantBytes = ZCTLByteString::ZfromStored(zgetStoredSetting(constantParameter));
}

bool ZCTLBTOL___CComponent::zupdateSetting(juce::uint8 parameter, const juce::String& value)
{
    if (parameter != constantParameter)
        return false;
    constantBytes = ZCTLByteString::Zparse(value);
    return true;
}

std::optional<juce::var> ZCTLBTOL___CComponent::zgetStartingInput(juce::uint8 channel) const
{
    return juce::var(ZCTLByteString::ZfromStored(ZCTLRunTime::ZgetStartingValue(*this, inputParameter, channel)));
}
