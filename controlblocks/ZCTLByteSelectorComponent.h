#pragma once

#include "controlblocks/ZCTLNumericSelectorComponent.h"

/** The byte-string selectors take their selection as the numeric selectors do and, unlike those,
    keep the last selection number across initialise and terminate, and stay pending in a step
    that routes nothing. Byte-string inputs start from an empty copy. */
namespace ZCTLByteSelectors
{
inline constexpr ZCTLSelectorRules rules { true, true };
}

/** Binary Data Input Selector (BINSEL_C): routes the last bytes of data input s (point s) to the
    output, when the selection changed or that input was written. The pending flag is cleared only
    in a step in which the selection names a channel whose input is valid. */
class ZCTLBINSEL_CComponent : public ZCTLInputSelectorComponent<ZCTLBytePoints>
{
public:
    ZCTLBINSEL_CComponent() : ZCTLInputSelectorComponent(ZCTLByteSelectors::rules, ZCTLFirstInput::stored) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBINSEL_CComponent)
};

/** Binary Data Output Selector (BOUTSELC): routes its input (point 1) to output s - 1 when the
    selection changed or the input was written. The pending flag is cleared only in a step whose
    selection names an output. */
class ZCTLBOUTSELCComponent : public ZCTLOutputSelectorComponent<ZCTLBytePoints>
{
public:
    ZCTLBOUTSELCComponent() : ZCTLOutputSelectorComponent(ZCTLByteSelectors::rules, ZCTLFirstInput::stored) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBOUTSELCComponent)
};
