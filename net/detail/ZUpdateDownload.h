#pragma once

#include "net/ZHTTPEasyTransfer.h"

#include <juce_core/juce_core.h>

#include <string>

/** The one way the update loaders and the version checker fetch a file: the whole answer of a GET
    to an "https:" URL, accepted only with an HTTP status of 2xx and at least one byte.

    A URL that is not "https:" is refused with a level-1 line before anything is sent (plain HTTP
    would let anyone on the path replace a download). The transfer's owner has set
    ZabortWhenThreadExits, so a stalled server never holds up the thread's stop for long. Failures
    are logged with the operation as "<logName>::<operation>: ..." and the URL without its user
    part or query, which may carry secrets.
*/
namespace ZUpdateDownload
{
/** True with the whole answer in bytes; false (logged) with bytes empty. */
bool Zfetch(ZHTTPEasyTransfer& transfer, const char* logName, const char* operation, const juce::String& url,
            std::string& bytes);

/** Stops a thread that downloads through the transfer: asks it to exit, cuts the transfer in flight
    (a server that stalls, even in the TLS handshake, no longer holds it) and waits for its end. A
    thread is never killed: one that is not gone within the network timing's stop limit is logged
    and waited for. The transfer fails every later request. Call from the owner's destructor. */
void ZstopDownloadThread(juce::Thread& thread, ZHTTPEasyTransfer& transfer, const char* logName);

/** True for a URL whose scheme is https (any letter case). */
bool ZisSecureURL(const juce::String& url);

/** Scheme, host, port and path of the URL for a log line: never its user part or query. */
juce::String ZurlForLog(const juce::String& url);
} // namespace ZUpdateDownload
