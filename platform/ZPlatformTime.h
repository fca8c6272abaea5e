#pragma once

#include <cstdint>

/** Millisecond tick counter, 32 bits wide.

    Monotonic: it never jumps with the wall clock. It wraps after about 49.7 days because its ticks
    are stored in 32-bit fields and sent in 32-bit protocol fields, so callers compare ticks by
    unsigned difference, never by ordering. Any thread may call it.
*/
std::uint32_t ZtimeGetTime() noexcept;

/** Monotonic milliseconds since an arbitrary start, without wrapping. For intervals and timeouts. */
std::int64_t ZmonotonicMilliseconds() noexcept;

/** CPU time the calling thread has used, in milliseconds. A bound on work measured in it holds on a
    busy machine, where a thread may wait for a core or for the disk far longer than it runs. */
double ZthreadCPUMilliseconds() noexcept;

/** Milliseconds elapsed from an earlier ZtimeGetTime value to now, correct across the 32-bit wrap. */
inline std::uint32_t ZticksSince(std::uint32_t earlierTick) noexcept
{
    return ZtimeGetTime() - earlierTick;
}
