#pragma once

#include "controlblocks/ZCTLQueueComponent.h"

/** Numeric Value Queue (NQUEUE_C): the queue block for numbers. An input starts from its stored
    value. */
class ZCTLNQUEUE_CComponent : public ZCTLQueueComponent<ZCTLNumericPoints>
{
public:
    ZCTLNQUEUE_CComponent() : ZCTLQueueComponent("ZCTLNQUEUE_CComponent", ZCTLFirstInput::stored) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLNQUEUE_CComponent)
};
