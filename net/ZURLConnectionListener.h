#pragma once

#include <juce_core/juce_core.h>

/** Receives what the HTTP client connections finish or take in the background: the Kelbrandor
    service (its event stream) and the Lua driver processor. Calls come on the connections' own
    threads, never on the message thread; implementers guard their own state. The order of the
    operations is fixed.
*/
class ZURLConnectionListener
{
public:
    virtual ~ZURLConnectionListener() = default;

    /** A queued request of a ZURLClientConnection ended. The 64-bit value is always 0. status is
        the server's HTTP status, 0 when no answer came. jsonFlag is true when the reply text
        parsed as JSON (the connection's background value then holds it); it is offered by
        reference and not read back. */
    virtual void ZURLCompleted(int connectionId, juce::int64 unused, const juce::String& url, bool isGet, int status,
                               bool& jsonFlag, const juce::String& reply) = 0;

    /** Text of a ZURLCurlClientConnection's background transfer that arrived since the last call,
        cut wherever the network cut it (never inside a UTF-8 sequence). flags is always 0. */
    virtual void ZHTTPAsyncMessageHandler(int connectionId, juce::int64 deviceId, int flags,
                                          const juce::String& text) = 0;
};
