#pragma once

#include "ZNumericBlockTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

/** Passes of logic and feedback blocks played from tables, on blocks wired as wiredBlock wires
    them and the clock of TestClock. */
namespace ZControlBlockTest
{
/** The reports of the runner's last pass (as `reports` gives them) joined by blanks; "-" when
    the block did not run. */
inline std::string reportsOf(const TestControlRunner& runner)
{
    if (runner.ran.empty())
        return "-";
    std::string text;
    for (const auto& report : reports(runner))
        text += (text.empty() ? "" : " ") + report;
    return text;
}

/** One pass of a table: the clock's time, the inputs written before it (input, value), the
    reports expected ("-": the block does not run). */
struct Step
{
    juce::int64 time;
    std::vector<std::pair<int, juce::var>> writes;
    const char* reports;
};

/** Plays the steps; each mismatch names the step's time. */
inline void play(TestControlRunner& runner, TestClock& clock, std::initializer_list<Step> steps)
{
    for (const auto& step : steps)
    {
        clock.now = step.time;
        for (const auto& [input, value] : step.writes)
            runner.write(inputBuffer(input), value);
        runner.pass();
        EXPECT_EQ(reportsOf(runner), step.reports) << "at " << step.time << " ms";
    }
}
} // namespace ZControlBlockTest
