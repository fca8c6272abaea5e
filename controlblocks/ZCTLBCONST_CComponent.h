#pragma once

#include "controlblocks/ZCTLConstantComponent.h"

/** Binary Data Constant (BCONST_C): the constant block for byte strings. An update text gives the
    hexadecimal bytes; an update of channel 255 or of a channel below the output count makes the
    block run (a channel with a constant also replaces it). */
class ZCTLBCONST_CComponent : public ZCTLConstantComponent<ZCTLBytePoints>
{
public:
    ZCTLBCONST_CComponent() : ZCTLConstantComponent(ZCTLConstantUpdates::channelsAndBlockLevel) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBCONST_CComponent)
};
