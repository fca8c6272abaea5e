#pragma once

#include <juce_core/juce_core.h>

/** The one write of a datagram that the UDP servers and the UDP client share: the size limit with
    its log line, the wait for the socket to take the datagram and the write loop. Callers hold
    whatever lock serialises the socket's writes (the framework's datagram socket keeps the last
    destination's address lookup and must not write from two threads at once). */
namespace ZDatagramWriter
{
/** What the write ended with. */
enum Result
{
    written,
    failed,
    threw
};

/** False, with the line "<logHead>Message size "<size>" exceed system maximum of "<max>"" at level
    1, when size is over the largest datagram of the timing set (2048). */
bool ZcheckSize(const juce::String& logHead, int size);

/** Writes size bytes to host and port: while bytes remain, waits up to the write wait for the
    socket to take them and writes them (an empty datagram is written too).
    lastResult gets the last value the write gave (0 when none was made). */
Result Zwrite(juce::DatagramSocket* socket, const juce::String& host, int port, const void* data, int size,
              int& lastResult);
} // namespace ZDatagramWriter
