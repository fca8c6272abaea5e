#pragma once

#include "physical/ZQuarvineDeviceID.h"

#include <juce_core/juce_core.h>

class ZQuarvineService;

/** Receives the device events of the Quarvine service: the device proxy manager in the program,
    recording doubles in the tests. Calls come on the UDP servers' processor threads (several at
    once) and, for progress, on the thread that runs a load sequence; never under a lock of the
    service. The device id is the frame's source MAC read as a big-endian number. */
class ZQuarvineDeviceServiceListener
{
public:
    virtual ~ZQuarvineDeviceServiceListener() = default;

    /** A heartbeat (0x8000) with the device's status word. */
    virtual void ZDeviceHeartBeatReceived(juce::uint64 deviceId, std::uint16_t status) = 0;
    /** One segment of a load or read sequence went through: started on the first, finished on the
        last, progress from 0.0 to 1.0. */
    virtual void ZDeviceLocalProgressUpdate(juce::uint64 deviceId, bool started, bool finished,
                                            const juce::String& text, double progress) = 0;
    /** A device-information answer (0x800E) whose identity names its sender. The record is fresh
        for each answer; the listener may keep it. */
    virtual void ZDeviceInfoReceived(juce::uint64 deviceId, const ZQuarvineDeviceID::Ptr& identity, bool complete) = 0;
    /** The device's data changed on the device (0x8002). */
    virtual void ZDeviceDataChanged(juce::uint64 deviceId) = 0;
    /** The device asks for its DSP values to be checked again (0x8035). */
    virtual void ZDeviceRecheckRequested(juce::uint64 deviceId) = 0;
    /** Device mode only, which this program never enters: a panel configuration or image arrived. */
    virtual void ZPanelConfigReceived(juce::uint64 deviceId) = 0;
    /** Device mode only: a panel firmware file arrived. */
    virtual void ZPanelFirmwareReceived(juce::uint64 deviceId) = 0;
    /** Device mode only: the identify action. */
    virtual void ZDeviceIdentifyRequested(bool on) = 0;
    /** An answer to a UDP test (0x8037). */
    virtual void ZDeviceUDPTestResponseReceived(juce::uint64 deviceId) = 0;
    /** The service is being deleted: the first thing its destructor does, while it still works.
        Whoever handed it to others (the proxy manager to its proxies) takes it back and waits for
        the work still running through it; once this returns the service may go. */
    virtual void ZDeviceServiceEnding(ZQuarvineService& service) { juce::ignoreUnused(service); }
};
