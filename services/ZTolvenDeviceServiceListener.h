#pragma once

#include "physical/ZTolvenDeviceID.h"

#include <juce_core/juce_core.h>

class ZTolvenService;

/** Receives the device events of the Tolven service: heartbeats, discoveries, identities, status
    words, progress of long operations, UDP test answers and pushed-value notices.

    Calls come on the thread that received the message (a UDP processor of the service's server, a
    TCP connection thread of its clients) or on the caller's thread of a long operation; several may
    run at once. Implementers guard their own state and must not block: the heartbeat handler waits
    for them. A listener removes itself before it is destroyed. deviceId is the device's MAC read
    as a big-endian number. */
class ZTolvenDeviceServiceListener
{
public:
    virtual ~ZTolvenDeviceServiceListener() = default;

    /** A heartbeat addressed to the program. The listener must set all three results (they arrive
        false): ignore drops the heartbeat; unknownDevice reports it as discovered;
        requestDeviceInfo asks the device for its identity. */
    virtual void ZDeviceHeartBeatReceived(juce::uint64 deviceId, bool& ignore, bool& unknownDevice,
                                          bool& requestDeviceInfo) = 0;

    /** The heartbeat of a device the listener did not know, with what it carried. */
    virtual void ZDeviceDiscovered(juce::uint64 deviceId, const juce::String& model, const juce::String& address,
                                   const juce::String& gateway, const juce::String& subnet, bool dhcp) = 0;

    /** The identity request that followed a heartbeat got no usable reply. */
    virtual void ZDeviceInfoRequestFailed(juce::uint64 deviceId, const juce::String& address,
                                          const juce::String& gateway, const juce::String& subnet, bool dhcp) = 0;

    /** The device's current status word. */
    virtual void ZDeviceStatusReceived(juce::uint64 deviceId, int status) = 0;

    /** Progress of a long operation on the device (loads and uploads); progress is 0 to 1. */
    virtual void ZDeviceLocalProgressUpdate(juce::uint64 deviceId, bool started, bool finished,
                                            const juce::String& text, double progress) = 0;

    /** A device's full identity, made fresh for this call (the listener may keep it). wan is true
        only for the answer to a WAN identity query. */
    virtual void ZDeviceInfoReceived(juce::uint64 deviceId, const ZTolvenDeviceID::Ptr& identity, bool complete,
                                     bool wan) = 0;

    /** The device answered a UDP test. */
    virtual void ZDeviceUdpTestResponse(juce::uint64 deviceId) = 0;

    /** The device pushed values; called once per message, before the values reach the DSP
        listeners. */
    virtual void ZDeviceUpdateReceived(juce::uint64 deviceId) = 0;
    /** The service is being deleted: the first thing its destructor does, while it still works.
        Whoever handed it to others (the proxy manager to its proxies) takes it back and waits for
        the work still running through it; once this returns the service may go. */
    virtual void ZDeviceServiceEnding(ZTolvenService& service) { juce::ignoreUnused(service); }
};

/** A device listener that hears nothing: derived classes take the calls they watch (the end of the
    service, most often). It leaves a heartbeat's answers as the other listeners set them. */
class ZQuietTolvenDeviceServiceListener : public ZTolvenDeviceServiceListener
{
public:
    void ZDeviceHeartBeatReceived(juce::uint64, bool&, bool&, bool&) override {}
    void ZDeviceDiscovered(juce::uint64, const juce::String&, const juce::String&, const juce::String&,
                           const juce::String&, bool) override
    {
    }
    void ZDeviceInfoRequestFailed(juce::uint64, const juce::String&, const juce::String&, const juce::String&,
                                  bool) override
    {
    }
    void ZDeviceStatusReceived(juce::uint64, int) override {}
    void ZDeviceLocalProgressUpdate(juce::uint64, bool, bool, const juce::String&, double) override {}
    void ZDeviceInfoReceived(juce::uint64, const ZTolvenDeviceID::Ptr&, bool, bool) override {}
    void ZDeviceUdpTestResponse(juce::uint64) override {}
    void ZDeviceUpdateReceived(juce::uint64) override {}
};
