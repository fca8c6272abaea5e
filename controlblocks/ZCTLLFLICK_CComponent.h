#pragma once

#include "controlblocks/ZCTLLogicComponent.h"

#include <optional>
#include <vector>

/** Logic Flickering Filter (LFLICK_C): per channel, an input value reaches the output only after
    it has held for the filter time. Every change during the wait restarts it with the new value,
    and when the wait ends the output is written with the value waited for, also when that equals
    the output already there. */
class ZCTLLFLICK_CComponent : public ZCTLLogicComponent
{
public:
    ZCTLLFLICK_CComponent();
    ~ZCTLLFLICK_CComponent() override;

    /** Per channel the remembered input and output from (9, k, 0, 0) and (9, k, 0, 1), no wait;
        the filter time from (0, 255, 0, 2). */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    /** While a channel waits, else the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Parameter 2: the filter time in milliseconds (integer text); it applies to the next wait. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    static constexpr juce::uint8 filterTimeParameter = 2;

private:
    struct Wait
    {
        bool value = false;
        /** Unset while the channel does not wait (a due time may be any clock reading). */
        std::optional<juce::int64> due;
    };
    std::vector<Wait> waits;
    juce::int32 filterTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLLFLICK_CComponent)
};
