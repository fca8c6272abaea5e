#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class ZDSPZanvorParameterID;

/** Receives the DSP parameter values that Quarvine devices send: the DSP proxy manager. Calls come
    on the UDP servers' processor threads. */
class ZQuarvineDSPServiceListener
{
public:
    virtual ~ZQuarvineDSPServiceListener() = default;

    /** A value of that parameter of that device arrived. */
    virtual void ZDSPQuarvineDataUpdated(juce::uint64 deviceId, const ZDSPZanvorParameterID* parameter,
                                         std::uint32_t value) = 0;
    /** Sets has to true when the listener keeps parameters of that device. */
    virtual void ZhasDSPParameters(juce::uint64 deviceId, bool& has) = 0;
};
