#include "ZFuzzTargets.h"
#include "ZTestSupport.h"
#include "platform/ZPlatformTime.h"

#include <gtest/gtest.h>

namespace
{
juce::File regressionsFolder()
{
    return ZgetSourceTreeFolder().getChildFile("tests/fuzz/regressions");
}

/** Runs every file of the folder through the target; each must behave and end within a bound. */
int replayFolder(const std::string& target, const juce::File& folder)
{
    int count = 0;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false))
    {
        const auto bytes = ZreadFileBytes(file);
        // The bound counts this thread's processor time: a loaded machine stretches the wall clock,
        // not the work an input costs.
        const auto start = ZthreadCPUMilliseconds();
        const auto broken = ZFuzz::ZrunTarget(target, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(broken, "") << target << ": " << file.getFullPathName();
        EXPECT_LT(ZthreadCPUMilliseconds() - start, 10000.0) << file.getFullPathName();
        ++count;
    }
    return count;
}
} // namespace

class ZFuzzReplay : public ::testing::TestWithParam<std::string>
{
protected:
    ZFuzz::ZEnvironment environment;
};

// The program's own files are the seeds: they must load and round-trip unchanged.
TEST_P(ZFuzzReplay, SeedsBehave)
{
    ZTempFolder folder;
    ZFuzz::ZwriteSeeds(GetParam(), folder.ZgetFolder());
    EXPECT_GT(replayFolder(GetParam(), folder.ZgetFolder()), 0);
}

// Every input that once broke a reader stays fixed.
TEST_P(ZFuzzReplay, KeptInputsBehave)
{
    replayFolder(GetParam(), regressionsFolder().getChildFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Targets, ZFuzzReplay, ::testing::ValuesIn(ZFuzz::ZtargetNames()),
                         [](const auto& info) { return info.param; });
