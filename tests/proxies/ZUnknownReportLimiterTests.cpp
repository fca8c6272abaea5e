#include "proxies/ZUnknownReportLimiter.h"

#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
struct Report
{
    std::int64_t atMs;
    juce::int64 device;
    bool logged;
};
} // namespace

TEST(ZUnknownReportLimiter, eachDeviceLogsOncePerIntervalOnItsOwnClock)
{
    std::int64_t now = 5000;
    ZUnknownReportLimiter limiter(1000, [&] { return now; });

    // Device 2's reports do not use up device 1's turn, and an interval counts from the last line
    // let through, not from the last report seen.
    const std::vector<Report> reports = {
        { 5000, 1, true },  { 5000, 1, false }, { 5001, 2, true },  { 5900, 2, false }, { 5999, 1, false },
        { 6000, 1, true },  { 6001, 2, true },  { 6999, 1, false }, { 7000, 1, true },  { 7000, 2, false },
        { 7999, 1, false }, { 9000, -1, true }, { 9000, 0, true },
    };
    for (const auto& report : reports)
    {
        now = report.atMs;
        EXPECT_EQ(limiter.ZshouldLog(report.device), report.logged)
            << "device " << report.device << " at " << report.atMs;
    }
}

TEST(ZUnknownReportLimiter, aFloodOfReportsWritesOneDebugLine)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_DEBUG);
    std::int64_t now = 0;
    ZUnknownReportLimiter limiter(1000, [&] { return now; });

    for (int i = 0; i < 500; ++i)
        limiter.ZlogUnknown(77, "unknown device 77");
    now = 1000;
    limiter.ZlogUnknown(77, "unknown device 77");

    EXPECT_EQ(log.lines(), (std::vector<std::string> { "unknown device 77", "unknown device 77" }));
}

TEST(ZUnknownReportLimiter, forgottenDevicesLogAgainAndThreadsAgreeOnOneLine)
{
    std::atomic<std::int64_t> now { 0 };
    ZUnknownReportLimiter limiter(10, [&] { return now.load(); });

    // Four service threads reporting the same device at the same instant let one line through.
    std::atomic<int> logged { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 1000; ++i)
                    logged += limiter.ZshouldLog(9) ? 1 : 0;
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(logged.load(), 1);

    // Long silence: the device is pruned and its next report is logged.
    now = 10 * 60 * 10;
    EXPECT_TRUE(limiter.ZshouldLog(9));
    EXPECT_FALSE(limiter.ZshouldLog(9));
}
