#pragma once

/** Told by a control block that it has something to process (the network blocks call it when data
    has arrived or is still waiting after a run). A runner that wants to be woken registers one
    with the block; the block does not own it. */
class ZCTLModuleListener
{
public:
    virtual ~ZCTLModuleListener() = default;

    virtual void ZcontrolModuleNeedsProcessing() = 0;
};
