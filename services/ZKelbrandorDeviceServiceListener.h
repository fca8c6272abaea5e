#pragma once

#include "physical/ZKelbrandorDeviceID.h"

#include <juce_core/juce_core.h>

class ZKelbrandorService;

/** Receives the device events of the Kelbrandor service: advertisements seen, identities, status
    words and the device messages of the event stream.

    Calls come on the service's thread (advertisements and the identities they lead to) or on a
    device's stream thread (status words and messages); several may run at once. Implementers
    guard their own state and must not block for long: the advertisement check waits for them. A
    listener removes itself before it is destroyed. deviceId is the device's MAC read as a
    big-endian number. The order of the operations is fixed. */
class ZKelbrandorDeviceServiceListener
{
public:
    virtual ~ZKelbrandorDeviceServiceListener() = default;

    /** An advertisement of the device: set unknownDevice when no proxy has it (it arrives false). */
    virtual void ZcheckNewDevice(juce::int64 deviceId, bool& unknownDevice) = 0;

    /** An identity given as texts (name, IP address, gateway, subnet mask) and one number. */
    virtual void ZDeviceIdentityReceived(juce::int64 deviceId, const juce::String& name, const juce::String& address,
                                         const juce::String& gateway, const juce::String& subnet, int value) = 0;

    /** The device advertises itself: once a second while it does. */
    virtual void ZDeviceHeartBeatReceived(juce::int64 deviceId) = 0;

    /** The device's status word, from its event stream. */
    virtual void ZDeviceStatusReceived(juce::int64 deviceId, int status) = 0;

    /** The device's identity, borrowed for the call (a listener keeps a copy). complete is always
        true from the service. */
    virtual void ZDeviceInfoReceived(juce::int64 deviceId, ZKelbrandorDeviceID* identity, bool complete) = 0;

    /** A device message of the event stream ("/Int/..." and "/device/..." keys). */
    virtual void ZDeviceMessageReceived(juce::int64 deviceId, const juce::String& key, const juce::String& value) = 0;

    /** The service is being deleted: the first thing its destructor does, while it still works.
        Whoever handed it to others (the proxy manager to its proxies) takes it back and waits for
        the work still running through it; once this returns the service may go. */
    virtual void ZDeviceServiceEnding(ZKelbrandorService& service) { juce::ignoreUnused(service); }
};
