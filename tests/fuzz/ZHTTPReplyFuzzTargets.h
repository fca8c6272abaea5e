#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the HTTP client connections' reply reading (see ZFuzzTargets.h):
    "httpreply". The first byte is the size of the pieces an event stream is cut into (0: whole);
    the rest is what a server sends back, status line and headers included. It is answered to a
    real transfer of the connections' curl set-up over a socket pair (status, cap and body), and
    its body (after the first blank line, else all of it) goes through the stream delivery's
    UTF-8 cutting, the unquoting and JSON reading, and the three getters with several keys. A
    stream whose pieces decode to another text than the whole, a reply over the cap or a status
    outside 0..999 is a finding. */
namespace ZFuzz
{
std::string ZrunHTTPReplyTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: replies of the kinds the devices send (JSON objects, quoted JSON, event streams,
    error pages, chunked bodies). */
void ZwriteHTTPReplySeeds(const juce::File& folder);
} // namespace ZFuzz
