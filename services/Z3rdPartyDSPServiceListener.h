#pragma once

#include <juce_core/juce_core.h>

class ZDSP3rdPartyParameterID;

/** Told by Z3rdPartyService about every value read back from another maker's device (the DSP
    proxy manager updates the parameter's proxy). Called on the thread that asked for the read. */
class Z3rdPartyDSPServiceListener
{
public:
    virtual ~Z3rdPartyDSPServiceListener() = default;

    /** reply: the device's reply bytes, from which the value was taken. */
    virtual void ZDSP3rdPartyDataUpdated(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& reply) = 0;
};
