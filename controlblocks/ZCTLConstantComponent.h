#pragma once

#include "controlblocks/ZCTLKindPoints.h"

#include <vector>

/** Which updates of parameter 0 a constant block takes. */
enum class ZCTLConstantUpdates
{
    channelsAndBlockLevel, // any channel below the output count or 255 makes the block run
    onlyItsConstants       // only a channel that has a constant
};

/** A constant block of one value kind (Points: ZCTLBytePoints or ZCTLNumericPoints): one constant
    per output, from the stored (9, k, 0, 0). Every output is written after initialise and after
    each update; in between, only an output that lost its value (its valid flag clear) is written
    again. A signal source: it has no inputs, so it runs only when pending. */
template <typename Points>
class ZCTLConstantComponent : public ZCTLCompilableComponent
{
public:
    ~ZCTLConstantComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Parameter 0 of channel k replaces constant k with the value of the text. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

protected:
    explicit ZCTLConstantComponent(ZCTLConstantUpdates updates);

private:
    static constexpr juce::uint8 constantParameter = 0;

    struct Constant
    {
        typename Points::Value value {};
        typename Points::Output output;
    };

    const ZCTLConstantUpdates updates;
    std::vector<Constant> constants;
};

extern template class ZCTLConstantComponent<ZCTLBytePoints>;
extern template class ZCTLConstantComponent<ZCTLNumericPoints>;
