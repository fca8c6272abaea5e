#pragma once

#include <juce_core/juce_core.h>

#include <span>
#include <vector>

/** The two diagnostic logs beside the program log, both off by default and chosen by the user:

    - the message capture records every message the network transport sends, sends again,
      receives or ignores, with a running number, the peer, the length and a hex dump;
    - the device monitor (heartbeat monitor) records devices that come on line or go off line.

    Each log has its own lock; starting, stopping and every entry take it, so entries never
    interleave and a stop never races an entry being written. With a log off, an entry costs one
    atomic test. Any thread may call these. Values of password segments ("/Dev/Password") are
    masked with "*" in the capture (their length is kept), so a capture never holds a password.
*/

/** Message kinds of the capture. */
enum ZTraceKind
{
    ZTRACE_SEND = 0,
    ZTRACE_RESEND = 1,
    ZTRACE_RECEIVE = 2,
    ZTRACE_IGNORE = 3
};

/** Device states of the monitor log. */
enum ZDeviceTraceState
{
    ZDEVICE_ONLINE = 0,
    ZDEVICE_OFFLINE = 1,
    ZDEVICE_MISSED = 2
};

void ZtraceMessage(const juce::String& address, int port, int kind, const void* data, int length);

/** A run of a message's bytes that the capture writes as "*", one per byte, so its length shows. */
struct ZTraceMaskedRange
{
    int offset = 0;
    int length = 0;
};

/** Where a binary protocol keeps secrets in one of its messages: the transports that carry such a
    protocol are given its masker and hand the ranges it finds to the capture, which knows no
    protocol itself. */
using ZTraceMasker = std::vector<ZTraceMaskedRange> (*)(const void* data, int length);

/** The same entry with the given ranges masked (ranges past the message are cut to it). */
void ZtraceMessage(const juce::String& address, int port, int kind, const void* data, int length,
                   std::span<const ZTraceMaskedRange> masked);

/** The ranges a masker finds; none without a masker. */
inline std::vector<ZTraceMaskedRange> ZfindMaskedRanges(ZTraceMasker masker, const void* data, int length)
{
    return masker != nullptr && data != nullptr && length > 0 ? masker(data, length) : std::vector<ZTraceMaskedRange>();
}

/** Starts capturing into the file (deleted and created empty, its folder made first); numbering
    restarts at 1. A file that cannot be created is logged and leaves the capture off: false. */
bool ZstartMessageCapture(const juce::File& file);
void ZstopMessageCapture();
bool ZisMessageCaptureOn() noexcept;

void ZtraceDeviceStatus(int state, const juce::String& deviceName, const juce::String& secondText,
                        const juce::String& thirdText);

/** Starts the monitor into the file (deleted and created empty, its folder made first) and writes
    its start line. A file that cannot be created is logged and leaves the monitor off: false. */
bool ZstartHeartbeatMonitor(const juce::File& file);
/** Writes the stop line to the current file, if any, and stops. */
void ZstopHeartbeatMonitor();
bool ZisHeartbeatMonitorOn() noexcept;

/** The text of one capture entry without its time stamp (head and hex dump, line feeds as "\n"),
    with password values masked. What ZtraceMessage appends after the time stamp. */
juce::String ZformatTraceEntry(int counter, const juce::String& address, int port, int kind, const void* data,
                               int length, std::span<const ZTraceMaskedRange> masked = {});
