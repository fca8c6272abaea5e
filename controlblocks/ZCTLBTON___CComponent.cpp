#include "controlblocks/ZCTLBTON___CComponent.h"

#include "controlblocks/ZCTLBinaryNumber.h"
#include "controlblocks/ZCTLRunTime.h"
#include "controlblocks/ZCTLValueKind.h"

ZCTLBTON___CComponent::ZCTLBTON___CComponent() : ZCTLConversionComponent(ZCTLValueKind::bytes, ZCTLValueKind::numeric)
{
}

ZCTLBTON___CComponent::~ZCTLBTON___CComponent() = default;

ZCTLConversionComponent::Outcome ZCTLBTON___CComponent::zconvert(const juce::var& input, juce::var& output) const
{
    const auto* bytes = input.getBinaryData();
    if (bytes == nullptr || bytes->isEmpty())
        return Outcome::stop;
    const auto number = ZCTLBinaryNumber::Zdecode(*bytes, dataType, swap);
    if (! number.has_value())
        return Outcome::skip;
    output = *number;
    return Outcome::write;
}

void ZCTLBTON___CComponent::zreadSettings()
{
    swap = ZCTLRunTime::ZtoInteger(zgetStoredSetting(swapParameter)) == 1;
    dataType = ZCTLRunTime::ZtoInteger(zgetStoredSetting(dataTypeParameter));
}

bool ZCTLBTON___CComponent::zupdateSetting(juce::uint8 parameter, const juce::String& value)
{
    if (parameter == swapParameter)
        swap = ZCTLRunTime::ZparseLogic(value);
    else if (parameter == dataTypeParameter)
        dataType = ZCTLRunTime::ZparseInteger(value);
    else
        return false;
    return true;
}
