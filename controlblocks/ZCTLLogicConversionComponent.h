#pragma once

#include "controlblocks/ZCTLConversionComponent.h"

/** The conversions of a logic input into one of two values of the output kind: the on value for
    true, the off value for false (parameters 2 and 3, block level). The two blocks differ only in
    the output kind, which this class carries as data; the named classes beside it fix it. */
class ZCTLLogicConversionComponent : public ZCTLConversionComponent
{
public:
    /** The output kind: 2 numeric, 4 byte string. */
    explicit ZCTLLogicConversionComponent(int outputKind);
    ~ZCTLLogicConversionComponent() override;

    static constexpr juce::uint8 onParameter = 2;
    static constexpr juce::uint8 offParameter = 3;

protected:
    Outcome zconvert(const juce::var& input, juce::var& output) const override;
    void zreadSettings() override;
    bool zupdateSetting(juce::uint8 parameter, const juce::String& value) override;
    /** The stored input state (9, c, 0, 0) where the output is a number; none for bytes. */
    std::optional<juce::var> zgetStartingInput(juce::uint8 channel) const override;

private:
    juce::var onValue, offValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLLogicConversionComponent)
};

/** Logic to Numeric Value Convertor (LTON___C). */
class ZCTLLTON___CComponent : public ZCTLLogicConversionComponent
{
public:
    ZCTLLTON___CComponent() : ZCTLLogicConversionComponent(2) {}
};

/** Logic to Binary Data Convertor (LTOB___C). */
class ZCTLLTOB___CComponent : public ZCTLLogicConversionComponent
{
public:
    ZCTLLTOB___CComponent() : ZCTLLogicConversionComponent(4) {}
};
