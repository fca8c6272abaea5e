#pragma once

#include "controlblocks/ZCTLHolderComponent.h"

/** Numeric Value Holder (NBUFFERC): the holder block for numbers ("Enable Output" is input 0). The
    stored enable state is true for any non-zero value; a data input starts from its stored value;
    an update addresses channel 255 or a channel below the input count. */
class ZCTLNBUFFERCComponent : public ZCTLHolderComponent<ZCTLNumericPoints>
{
public:
    ZCTLNBUFFERCComponent()
        : ZCTLHolderComponent(ZCTLStoredEnable::nonZero, ZCTLFirstInput::stored, ZCTLUpdateChannels::belowInputCount)
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLNBUFFERCComponent)
};
