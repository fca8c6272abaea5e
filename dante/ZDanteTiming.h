#pragma once

/** The intervals of Dante processing in one record, so that tests can shorten them; the program
    uses the defaults. Read where used, so a change applies from the next use on. Any thread. */
struct ZDanteTiming
{
    /** The wait the loop asks of the runtime, and the wait it then makes on the descriptors. */
    int runtimeWaitMilliseconds = 1000;
    int socketWaitMilliseconds = 50;
    /** Housekeeping runs when more than this has passed since the previous one. */
    int housekeepingMilliseconds = 950;
    /** The least time between two requests of one processor. */
    int pacingMilliseconds = 50;
    /** A full request table is tried this often, this far apart, before the request gives up. */
    int reserveAttempts = 10;
    int reserveRetryMilliseconds = 1000;
    /** How long stopping waits for the processing thread. */
    int stopWaitMilliseconds = 10000;
    /** How long a delayed action waits before it is due. */
    int delayedActionMilliseconds = 100;
    /** How long an unanswered manufacturer query is waited for before it may be sent again. */
    int manufacturerQueryMilliseconds = 3000;
    /** How long a report from another thread waits between looks at the start-up state. */
    int systemErrorWaitMilliseconds = 1000;

    /** Housekeeping ticks before a request expires, by kind: ConMon control and keep-alive, ping,
        subscription, capabilities, component update, channel operation. */
    int conmonTicks = 10;
    int pingTicks = 2;
    int subscribeTicks = 30;
    int capabilitiesTicks = 30;
    int updateTicks = 10;
    int operationTicks = 10;
};

/** The timing in force. */
ZDanteTiming ZgetDanteTiming();
/** Replaces the timing (tests, before they start Dante processing). */
void ZsetDanteTiming(const ZDanteTiming& timing);
