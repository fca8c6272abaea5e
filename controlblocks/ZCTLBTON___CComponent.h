#pragma once

#include "controlblocks/ZCTLConversionComponent.h"

/** Binary to Numeric Value Convertor (BTON___C): the number at the start of the input bytes by
    data type (parameter 3) and order (swap, parameter 2). An empty input ends the step after its
    report: the later channels wait for the next step. An input shorter than its type writes
    nothing for its channel, and the next channel goes on. */
class ZCTLBTON___CComponent : public ZCTLConversionComponent
{
public:
    ZCTLBTON___CComponent();
    ~ZCTLBTON___CComponent() override;

protected:
    Outcome zconvert(const juce::var& input, juce::var& output) const override;
    void zreadSettings() override;
    bool zupdateSetting(juce::uint8 parameter, const juce::String& value) override;

private:
    enum Parameter : juce::uint8
    {
        swapParameter = 2,
        dataTypeParameter
    };

    juce::int32 dataType = 0;
    bool swap = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLBTON___CComponent)
};
