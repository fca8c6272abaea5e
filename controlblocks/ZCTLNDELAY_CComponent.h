#pragma once

#include "controlblocks/ZCTLDelayComponent.h"

/** Numeric Value Delay (NDELAY_C): the delay block for numbers. A channel starts with nothing
    remembered, so its first value is reported; an update addresses channel 255 or a channel below
    the input count. */
class ZCTLNDELAY_CComponent : public ZCTLDelayComponent<ZCTLNumericPoints>
{
public:
    ZCTLNDELAY_CComponent()
        : ZCTLDelayComponent("ZCTLNDELAY_CComponent", ZCTLFirstInput::unknown, ZCTLUpdateChannels::belowInputCount)
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLNDELAY_CComponent)
};
