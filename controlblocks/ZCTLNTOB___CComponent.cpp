#include "controlblocks/ZCTLNTOB___CComponent.h"

#include "controlblocks/ZCTLBinaryNumber.h"
#include "controlblocks/ZCTLRunTime.h"
#include "controlblocks/ZCTLValueKind.h"

ZCTLNTOB___CComponent::ZCTLNTOB___CComponent() : ZCTLConversionComponent(ZCTLValueKind::numeric, ZCTLValueKind::bytes)
{
}

ZCTLNTOB___CComponent::~ZCTLNTOB___CComponent() = default;

ZCTLConversionComponent::Outcome ZCTLNTOB___CComponent::zconvert(const juce::var& input, juce::var& output) const
{
    output = ZCTLBinaryNumber::Zencode((double) input, dataType, swap);
    return Outcome::write;
}

void ZCTLNTOB___CComponent::zreadSettings()
{
    dataType = ZCTLRunTime::ZtoInteger(zgetStoredSetting(dataTypeParameter));
    swap = ZCTLRunTime::ZtoInteger(zgetStoredSetting(swapParameter)) == 1;
}

bool ZCTLNTOB___CComponent::zupdateSetting(juce::uint8 parameter, const juce::String& value)
{
    if (parameter == dataTypeParameter)
        dataType = ZCTLRunTime::ZparseInteger(value);
    else if (parameter == swapParameter)
        swap = ZCTLRunTime::ZparseLogic(value);
    else
        return false;
    return true;
}
