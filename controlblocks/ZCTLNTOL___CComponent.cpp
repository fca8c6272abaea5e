#include "controlblocks/ZCTLNTOL___CComponent.h"

#include "app/ZTextUtilities.h"
#include "controlblocks/ZCTLRunTime.h"
#include "controlblocks/ZCTLValueKind.h"

ZCTLNTOL___CComponent::ZCTLNTOL___CComponent() : ZCTLConversionComponent(ZCTLValueKind::numeric, ZCTLValueKind::logic)
{
}

ZCTLNTOL___CComponent::~ZCTLNTOL___CComponent() = default;

ZCTLConversionComponent::Outcome ZCTLNTOL___CComponent::zconvert(const juce::var& input, juce::var& output) const
{
    output = ZCTLRunTime::ZholdsInThousandths(comparison, (double) input, constant);
    return Outcome::write;
}

void ZCTLNTOL___CComponent::zreadSettings()
{
    comparison = ZCTLRunTime::ZtoInteger(zgetStoredSetting(operatorParameter));
    constant = (double) zgetStoredSetting(constantParameter);
}

bool ZCTLNTOL___CComponent::zupdateSetting(juce::uint8 parameter, const juce::String& value)
{
    if (parameter == operatorParameter)
        comparison = ZCTLRunTime::ZparseInteger(value);
    else if (parameter == constantParameter)
        constant = ZCTLRunTime::ZparseNumber(value);
    else
        return false;
    return true;
}

juce::String ZCTLNTOL___CComponent::zgetInputText(const juce::var& input) const
{
    return ZrealToFixedText((double) input, 3);
}
