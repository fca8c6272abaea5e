#pragma once

#include <juce_core/juce_core.h>

/** Receives the values Tolven devices push on their update connections, and names the paths it
    wants pushed. Called on the update connection's thread (several devices' threads at once);
    implementers guard their own state and must not block. */
class ZTolvenDSPServiceListener
{
public:
    virtual ~ZTolvenDSPServiceListener() = default;

    /** One pushed value. pathKey is the 64-bit hash of the path text (ZTolvenPathTable::ZgetPathKey),
        the key the parameter identities carry; value is empty for a segment without one. */
    virtual void ZDSPValueUpdated(juce::uint64 deviceId, juce::uint64 pathKey, const juce::String& value) = 0;

    /** Appends the paths the listener wants pushed from the device (called when its update
        connection opens and when everything is unsubscribed). */
    virtual void ZgetSubscriptionList(juce::uint64 deviceId, juce::StringArray& paths)
    {
        juce::ignoreUnused(deviceId, paths);
    }
};
