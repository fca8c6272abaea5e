#pragma once

#include "physical/ZIP232DeviceID.h"

/** Told by ZIP232Service about every bridge that answered a discovery (the bridges' device-proxy
    manager creates or updates the bridge's proxy). Called on a UDP processor thread of the
    service's reply server. */
class ZIP232DeviceServiceListener
{
public:
    virtual ~ZIP232DeviceServiceListener() = default;

    /** A reply's identity, made fresh for this reply; the listener may keep it. complete is always
        true from the service. */
    virtual void ZDeviceInfoReceived(juce::uint64 deviceId, const ZIP232DeviceID::Ptr& identity, bool complete) = 0;
};
