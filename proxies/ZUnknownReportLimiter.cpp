#include "proxies/ZUnknownReportLimiter.h"

#include "app/ZLog.h"
#include "platform/ZPlatformTime.h"

namespace
{
/** A device silent for this many intervals is forgotten; its next report logs again anyway. */
constexpr std::int64_t pruneAfterIntervals = 60;
} // namespace

ZUnknownReportLimiter::ZUnknownReportLimiter(std::int64_t interval, Clock clockToUse)
    : intervalMs(interval > 0 ? interval : defaultIntervalMs),
      clock(clockToUse ? std::move(clockToUse) : Clock([] { return ZmonotonicMilliseconds(); }))
{
}

bool ZUnknownReportLimiter::ZshouldLog(juce::int64 deviceId)
{
    const std::int64_t now = clock();
    const ZScopedLock scope(lock);
    pruneLocked(now);
    const auto found = lastLogged.find(deviceId);
    if (found != lastLogged.end() && now - found->second < intervalMs)
        return false;
    lastLogged[deviceId] = now;
    return true;
}

void ZUnknownReportLimiter::ZlogUnknown(juce::int64 deviceId, const juce::String& line)
{
    if (ZshouldLog(deviceId))
        ZwriteLogString(ZLOG_DEBUG, line);
}

void ZUnknownReportLimiter::pruneLocked(std::int64_t now)
{
    const std::int64_t horizon = intervalMs * pruneAfterIntervals;
    if (now - lastPrune < horizon)
        return;
    lastPrune = now;
    for (auto it = lastLogged.begin(); it != lastLogged.end();)
        it = (now - it->second >= horizon) ? lastLogged.erase(it) : std::next(it);
}
