#pragma once

#include "controlblocks/ZCTLDelayComponent.h"

/** Binary Data Delay (BDELAY_C): the delay block for byte strings. An input is taken when it holds
    bytes and reported only when its bytes differ from the last ones (a first empty byte string is
    not); an update addresses channel 255 or a channel below the output count. */
class ZCTLBDELAY_CComponent : public ZCTLDelayComponent<ZCTLBytePoints>
{
public:
    ZCTLBDELAY_CComponent()
        : ZCTLDelayComponent("ZCTLBDELAY_CComponent", ZCTLFirstInput::unknown, ZCTLUpdateChannels::belowOutputCount)
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBDELAY_CComponent)
};
