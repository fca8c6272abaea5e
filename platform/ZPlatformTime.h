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

/** Milliseconds elapsed from an earlier ZtimeGetTime value to now, correct across the 32-bit wrap. */
inline std::uint32_t ZticksSince(std::uint32_t earlierTick) noexcept
{
    return ZtimeGetTime() - earlierTick;
}
