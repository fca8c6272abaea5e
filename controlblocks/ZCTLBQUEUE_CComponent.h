#pragma once

#include "controlblocks/ZCTLQueueComponent.h"

/** Binary Data Queue (BQUEUE_C): the queue block for byte strings. An input starts from an empty
    copy; no stored values are read. */
class ZCTLBQUEUE_CComponent : public ZCTLQueueComponent<ZCTLBytePoints>
{
public:
    ZCTLBQUEUE_CComponent() : ZCTLQueueComponent("ZCTLBQUEUE_CComponent", ZCTLFirstInput::stored) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBQUEUE_CComponent)
};
