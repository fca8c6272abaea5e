#pragma once

#include <cstdint>
#include <mutex>

/** Keeps a line that a failing socket or a flood could repeat thousands of times a second to at
    most one per interval: the caller asks before it writes, and the line it then writes names how
    many were left out since the last one. Any thread. Times are monotonic milliseconds
    (ZmonotonicMilliseconds), passed in so that tests choose them. */
class ZRateLimitedLog
{
public:
    explicit ZRateLimitedLog(std::int64_t intervalMs = 1000) : interval(intervalMs) {}

    /** Counts one occurrence at nowMs. True when its line is to be written now; leftOut then gets
        the occurrences left out since the last line written. */
    bool ZshouldWrite(std::int64_t nowMs, int& leftOut)
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (written && nowMs - lastWritten < interval)
        {
            ++pending;
            return false;
        }
        written = true;
        lastWritten = nowMs;
        leftOut = pending;
        pending = 0;
        return true;
    }

    /** The occurrences left out since the last line, handed over and forgotten: for a line written
        when the occurrences have stopped (the network tick writes the last count of a flood). */
    int ZtakeLeftOut()
    {
        const std::lock_guard<std::mutex> guard(lock);
        const int count = pending;
        pending = 0;
        return count;
    }

private:
    std::mutex lock;
    const std::int64_t interval;
    std::int64_t lastWritten = 0;
    int pending = 0;
    bool written = false;
};
