#pragma once

#include <juce_core/juce_core.h>

class ZDSPZanvorParameterID;

/** Receives the DSP parameter values that Quarvine devices send or answer: the DSP proxy manager.
    Calls come on the thread that received or requested the value (a UDP server's processor thread
    or the requesting proxy's thread). */
class ZQuarvineDSPServiceListener
{
public:
    virtual ~ZQuarvineDSPServiceListener() = default;

    /** A value of that parameter of that device arrived. The identity is valid during the call
        only, its key brought up to date; null when the request named no parameter. */
    virtual void ZDSPQuarvineDataUpdated(juce::uint64 deviceId, const ZDSPZanvorParameterID* parameter,
                                         juce::int32 value) = 0;
    /** Sets has to true when the listener keeps parameters of that device, else to false. The
        service asks each listener with a flag of its own: any listener's yes counts. */
    virtual void ZhasDSPParameters(juce::uint64 deviceId, bool& has) = 0;
};
