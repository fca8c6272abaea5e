#pragma once

#include <juce_core/juce_core.h>

/** Receives the parameter values a Kelbrandor device pushes on its event stream, on that stream's
    thread. Implementers guard their own state; a listener removes itself before it is destroyed. */
class ZKelbrandorDSPServiceListener
{
public:
    virtual ~ZKelbrandorDSPServiceListener() = default;

    /** A value of the parameter named by the key ("/rovoz/...", "/zdsp/...", "/app/..." or
        "/remote/..."), as the text of its JSON value. */
    virtual void ZDSPKelbrandorDataUpdated(juce::int64 deviceId, const juce::String& key,
                                           const juce::String& value) = 0;
};
