#pragma once

#include "controlblocks/ZCTLConversionComponent.h"

/** Numeric Value to Logic Convertor (NTOL___C): the input compared with the constant in whole
    thousandths (ZCTLRunTime::ZholdsInThousandths, as the numeric if-statement compares, so that
    1.001 is above 1.0 in both) by the operator: 0 equal, 1 not equal, 2 greater, 3 greater or equal, 4
    less, 5 less or equal; any other operator gives false. Inputs are reported in fixed notation
    with three decimals. */
class ZCTLNTOL___CComponent : public ZCTLConversionComponent
{
public:
    ZCTLNTOL___CComponent();
    ~ZCTLNTOL___CComponent() override;

protected:
    Outcome zconvert(const juce::var& input, juce::var& output) const override;
    void zreadSettings() override;
    bool zupdateSetting(juce::uint8 parameter, const juce::String& value) override;
    juce::String zgetInputText(const juce::var& input) const override;

private:
    enum Parameter : juce::uint8
    {
        operatorParameter = 2,
        constantParameter
    };

    juce::int32 comparison = 0;
    double constant = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNTOL___CComponent)
};
