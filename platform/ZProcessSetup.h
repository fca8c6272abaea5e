#pragma once

/** Process-wide settings that the platform needs before any thread starts.

    On Linux a write to a socket whose peer has gone raises SIGPIPE, which would end the program;
    the network code expects a failed send instead, so the signal is ignored for the whole process.
    Safe to call more than once. Call it from the program's entry and from test mains.
*/
void ZprepareProcess();

/** The id of the running process: tells files that only this instance of the program writes from
    those of other instances sharing the application folder. */
int ZgetProcessID() noexcept;

/** Gives the calling thread its name in the system's thread lists (top, debuggers, /proc), cut to
    the 15 bytes the system keeps: the framework's own naming fails for longer names and leaves the
    process's name on every thread. */
void ZsetCurrentThreadSystemName(const char* name) noexcept;
