#pragma once

#include "controlblocks/ZCTLConversionComponent.h"

/** Numeric Value to Binary Data Convertor (NTOB___C): the input as the bytes of its data type
    (parameter 2), least significant first or, with swap (parameter 3), reversed; an empty byte
    string for an unknown type. */
class ZCTLNTOB___CComponent : public ZCTLConversionComponent
{
public:
    ZCTLNTOB___CComponent();
    ~ZCTLNTOB___CComponent() override;

protected:
    Outcome zconvert(const juce::var& input, juce::var& output) const override;
    void zreadSettings() override;
    bool zupdateSetting(juce::uint8 parameter, const juce::String& value) override;

private:
    enum Parameter : juce::uint8
    {
        dataTypeParameter = 2,
        swapParameter
    };

    juce::int32 dataType = 0;
    bool swap = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNTOB___CComponent)
};
