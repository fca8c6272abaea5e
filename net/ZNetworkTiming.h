#pragma once

#include <cstdint>

/** Every wait, time-out, retry interval and tick count of the network transport, and the size caps
    that keep what a peer sends from steering our memory, in one place.

    One set holds per process. The defaults are the values the devices and the program were tuned
    to; tests shorten them through ZsetNetworkTiming (tests/net's ZScopedNetworkTiming) so that no
    test waits out a real time-out. An operation reads the set once when it starts
    (ZgetNetworkTiming gives a copy), so a change never tears one operation's values apart.
    Elapsed times and deadlines are measured on ZmonotonicMilliseconds.
*/
struct ZNetworkTiming
{
    /** Period of the network tick. Idle times grow by this much per tick. */
    int tickIntervalMs = 1000;
    /** The tick watchdog wakes this often and takes this much off its budget each time. */
    int watchdogWakeMs = 1000;
    /** What a tick refills the watchdog's budget to: the timer is restarted once it runs out. */
    int watchdogBudgetMs = 4000;
    /** How long shutdown waits for the watchdog thread to end. */
    int watchdogStopLimitMs = 2000;

    /** How long the clean-up thread sleeps while its queue is empty (a hand-over wakes it at once). */
    int cleanupIdleWaitMs = 1000;
    /** How long a retired thread is given to end after it was asked to. */
    int threadStopLimitMs = 10000;

    /** Connecting a TCP socket. */
    int connectTimeoutMs = 3000;
    /** Waiting for a socket to take more bytes. */
    int writeWaitMs = 3000;
    /** One wait for received bytes: a stop request is seen within this time. */
    int readStepMs = 20;
    /** The longest a request waits for its whole reply. */
    int replyWaitMs = 55000;
    /** Ticks during which an address whose connect failed is not tried again. */
    int failureBackoffTicks = 30;
    /** How often a stopping client looks again whether its requests in flight have finished. */
    int stopPollMs = 1000;

    /** How often a Tolven connection sends its client's periodic message (the KeepAlive). */
    int tolvenPeriodicMs = 5000;
    /** The periodic messages of all Tolven connections go out on multiples of this on the monotonic
        clock (each still every tolvenPeriodicMs, give or take half of this), so that the connections
        of a site share the wake-ups of the one thread that sends them. A connection busy with a
        caller is tried again this much later. */
    int tolvenPeriodicAlignMs = 250;
    /** How long a request-mode Tolven connection waits for the answer to its periodic message. */
    int tolvenPeriodicReplyWaitMs = 3000;
    /** How long the reader of the asynchronous Tolven connections rests between passes, so that
        frames of many devices arriving close together are read in one wake-up. */
    int tolvenReadBatchMs = 10;
    /** How long the read loop keeps the start of a Tolven frame whose rest has not come. Longer
        than a connection's own read step, since the loop serves many connections and may come
        late. */
    int tolvenPartialFrameLimitMs = 1000;
    /** How long a Tolven request waits before its one resend after the device said it is busy. */
    int tolvenBusyRetryMs = 5000;
    /** The pause after each batch of a Tolven multiple read, so that a device is not flooded. */
    int tolvenMultiReadPauseMs = 20;
    /** How long a Quarvine request waits before its one resend after the device said it is busy. */
    int quarvineBusyRetryMs = 2000;
    /** How long a stopping client gives each connection thread to end before it looks again. */
    int clientThreadStopLimitMs = 120000;

    /** One wait of a generic TCP connection for bytes, and the silence after which its reader
        thread gives up a message begun (each step that brings bytes starts it again). */
    int genericReadStepMs = 10;
    int genericReadBudgetMs = 10;
    /** The silence after which a generic request gives up waiting for its reply. */
    int genericReplyBudgetMs = 10000;
    /** How long a generic or controller connection's reader thread rests after a read that brought
        no message, so that callers get the socket between reads. */
    int genericReaderWaitMs = 50;

    /** The generic DSP service's tick. Its periodic messages count 200 ms per tick whatever this is,
        so a shorter tick only speeds them up. */
    int genericServiceTickMs = 200;
    /** How often the generic DSP service deletes the message sets that clearing retired while busy. */
    int genericServicePurgeMs = 60000;
    /** Idle time-out of the generic DSP service's TCP connections that do not keep their connection. */
    int genericServiceIdleLimitMs = 500;
    /** How long the generic DSP service's stop waits for its thread. */
    int genericServiceStopLimitMs = 10000;

    /** How long a device's TCP or UDP test (and each request of the UDP statistic) waits for the
        device's answer before it counts as failed. */
    int deviceTestReplyLimitMs = 2000;
    /** The pause between the attempts of the reads of a device coming on line. */
    int onlineReadRetryMs = 5000;
    /** How long a Tolven DSP device is given to clear its data before it gets a new sampling rate. */
    int samplingRateClearWaitMs = 3000;

    /** The Kelbrandor service's thread checks the advertisements every kelbrandorCheckTurns turns
        of kelbrandorLoopSleepMs (about once a second), sleeping the turns between two checks as
        one wait that a stop ends at once; an advertisement seen less than
        kelbrandorAdvertisementFreshMs ago counts. */
    int kelbrandorLoopSleepMs = 50;
    int kelbrandorCheckTurns = 21;
    int kelbrandorAdvertisementFreshMs = 1000;
    /** A Kelbrandor device whose certificate was refused is not tried again for this long. */
    int kelbrandorRefusedRetryMs = 30000;

    /** The largest frame or reply the transport takes from a peer. */
    std::int64_t maxFrameBytes = std::int64_t(64) * 1024 * 1024;
    /** The most processor threads one UDP server runs. */
    int maxUDPProcessors = 64;
    /** A UDP server's processor idle longer than this is retired by the next tick. */
    int udpProcessorIdleLimitMs = 10000;
    /** How long an idle UDP processor sleeps before it looks at its flags again. A message and
        every stop wake it at once, so this is a safety net only; a short one would wake every
        processor of a busy pool for nothing (a pool of 50 that heartbeats keep alive woke 50
        times a second at one second). */
    int udpProcessorWaitMs = 60000;
    /** The longest a datagram server's receive thread sleeps between datagrams. Every stop wakes it
        at once, so this is a safety net only; at one second the six servers of an idle program
        woke six times a second between them. */
    int udpServerIdleWaitMs = 60000;
    /** A UDP client connection idle longer than this is closed by the next tick. */
    int udpClientIdleLimitMs = 2000;
    /** The largest datagram the transport sends. */
    int maxDatagramBytes = 2048;

    /** How often a TCP server tries to listen on its port, and the pause after each failure. */
    int listenAttempts = 3;
    int listenRetryMs = 1000;
    /** How long a stopping TCP server gives each of its processor threads to end. */
    int serverProcessorStopLimitMs = 120000;
    /** The longest a TCP processor sleeps on its quiet socket. Every stop wakes it at once, so this
        is a safety net only. */
    int tcpProcessorIdleWaitMs = 1000;
    /** The longest an HTTP connection's event-stream thread sleeps while nothing arrives. Received
        bytes, every stop and the thread's exit signal wake it at once and curl's own timers shorten
        the wait, so this is a safety net only. One near a device's own pace (a status event a
        second) woke each stream twice per event. */
    int httpStreamIdleWaitMs = 60000;
};

/** The process's current set (a copy). Any thread. */
ZNetworkTiming ZgetNetworkTiming();

/** Replaces the process's set; answers the one it replaces. For tests, which put the old set back
    when they end. Any thread. */
ZNetworkTiming ZsetNetworkTiming(const ZNetworkTiming& timing);
