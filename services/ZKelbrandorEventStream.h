#pragma once

#include "net/ZRateLimitedLog.h"

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

/** Cuts the text of one device's event stream into the data of its events.

    Every event begins with the event prefix ("event: sse-message\ndata: "); its data runs to the
    next prefix or to the end of what arrived. The network cuts the stream anywhere, so an event
    whose end has not arrived yet (its data neither ends with a blank line nor reads as a whole JSON
    object) is kept and joined with the next block, and so is a block that ends inside a prefix.
    Line ends between events are skipped. Text that does not begin with the prefix where an event
    must begin is dropped up to the end of its block, with a log line at most once a second per
    stream that counts the blocks left out since the last (a peer out of step that sends its text a
    byte at a time would otherwise write a line per byte). What is kept is capped:
    beyond maxKeptBytes it is dropped with a log line, so a peer cannot grow it without bound.

    One object per stream; not thread safe (a stream's blocks come on its one connection thread).
*/
class ZKelbrandorEventStream
{
public:
    static constexpr int maxKeptBytes = 1 << 20;

    /** Takes the next block of the stream and appends the data of each event it completes, in
        order, trimmed of the line ends around it. */
    void Ztake(const juce::String& block, std::vector<juce::String>& events);

    /** Forgets what was kept: a new stream starts. */
    void Zreset()
    {
        kept.clear();
        resumeSearchAt = 0;
    }

    /** The bytes kept for the next block (UTF-8). */
    int ZgetKeptBytes() const noexcept { return int(kept.size()); }

    /** An event without its blank line counts as whole when its data reads as an object; so long
        a text is not read for that on every block (it waits for its blank line or the next event). */
    static constexpr int maxWholeTestBytes = 64 * 1024;

private:
    void logDrop();

    // UTF-8; the prefix is plain ASCII, so byte offsets serve the search. What is kept begins with
    // an event (or the start of a prefix); the search for the next prefix resumes where the last
    // block's search ended, so a long event costs each block only its own bytes.
    std::string kept;
    std::size_t resumeSearchAt = 0;
    ZRateLimitedLog dropLog;
};
