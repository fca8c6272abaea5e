#pragma once

#include "controlblocks/ZCTLHolderComponent.h"

/** Binary Data Holder (BBUFFERC): the holder block for byte strings. The stored enable state is
    true only for 1; a data input starts from an empty copy; an update addresses channel 255 or a
    channel below the output count. */
class ZCTLBBUFFERCComponent : public ZCTLHolderComponent<ZCTLBytePoints>
{
public:
    ZCTLBBUFFERCComponent()
        : ZCTLHolderComponent(ZCTLStoredEnable::exactlyOne, ZCTLFirstInput::stored,
                              ZCTLUpdateChannels::belowOutputCount)
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBBUFFERCComponent)
};
