#pragma once

#include <juce_core/juce_core.h>

class ZDSPGenericParameterID;

/** Receives the values that devices driven by described protocols report. Called on the thread
    that received the message (a TCP connection's, a UDP server's or a command caller's), several at
    once; implementers guard their own state and must not block. */
class ZGenericDSPServiceListener
{
public:
    virtual ~ZGenericDSPServiceListener() = default;

    /** One value of the parameter the identity names. The identity is the service's (or the
        caller's) own and changes after the call: copy what is kept. create asks for a proxy of the
        parameter when none exists yet. */
    virtual void ZDSPGenericDataUpdated(ZDSPGenericParameterID* identity, const juce::var& value, bool create) = 0;
};
