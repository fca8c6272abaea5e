#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <unordered_map>

/** Decides which reports of unknown devices or parameters deserve a log line. A device that pushes
    values nobody follows may do so hundreds of times a second; one line per device and interval
    says that it happens without flooding the log. Dropped reports are not counted.

    Any thread; the lock is a leaf (nothing is called while it is held).
*/
class ZUnknownReportLimiter
{
public:
    static constexpr std::int64_t defaultIntervalMs = 1000;

    /** Monotonic milliseconds; tests drive it. */
    using Clock = std::function<std::int64_t()>;

    explicit ZUnknownReportLimiter(std::int64_t intervalMs = defaultIntervalMs, Clock clock = {});

    /** True for the first report of the device and then once an interval has passed since the last
        report that was let through. */
    bool ZshouldLog(juce::int64 deviceId);

    /** Writes the DEBUG line when the device's turn has come. */
    void ZlogUnknown(juce::int64 deviceId, const juce::String& line);

private:
    /** Forgets devices not heard of for many intervals, so ids that come and go do not pile up. */
    void pruneLocked(std::int64_t now);

    const std::int64_t intervalMs;
    const Clock clock;
    ZCriticalSection lock;
    std::unordered_map<juce::int64, std::int64_t> lastLogged; // guarded by lock
    std::int64_t lastPrune = 0; // guarded by lock
};
