#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

namespace
{
class ZLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSystemSettings::Zget().ZsetLogToFile(false);
        ZsetLogThreshold(ZLOG_ERROR);
        ZrestartLogFile();
        ZgetLogFile().deleteFile();
        ZgetLogFile().getParentDirectory().createDirectory();
    }

    void TearDown() override { SetUp(); }

    static std::string logBytes() { return ZreadFileBytes(ZgetLogFile()); }

    static std::vector<std::string> physicalLines()
    {
        std::vector<std::string> lines;
        const auto bytes = logBytes();
        size_t start = 0;
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        EXPECT_EQ(start, bytes.size()) << "the log must end with CR LF";
        return lines;
    }
};

const std::regex lineShape(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \*(NONE   |ERROR  |WARNING|INFO   |DEBUG  |TUNING )\* .*)");
} // namespace

TEST_F(ZLogTest, writesNothingAndCreatesNoFileWhileLoggingIsOff)
{
    ZwriteLog(ZLOG_ERROR, "ZLogTest::off: not written");
    EXPECT_FALSE(ZgetLogFile().exists());
}

TEST_F(ZLogTest, leavesAnEarlierRunsFileAloneWhileLoggingIsOff)
{
    ASSERT_TRUE(ZgetLogFile().replaceWithText("earlier run\r\n"));
    ZwriteLog(ZLOG_ERROR, "ZLogTest::off: not written");
    EXPECT_EQ(logBytes(), "earlier run\r\n");
}

TEST_F(ZLogTest, firstLineOfARunReplacesTheEarlierRunsFileAndLaterLinesAppend)
{
    ASSERT_TRUE(ZgetLogFile().replaceWithText("earlier run\r\n"));
    ZSystemSettings::Zget().ZsetLogToFile(true);

    ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Error writing header");
    ZwriteLogString(ZLOG_ERROR, "second");

    const auto lines = physicalLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[0], lineShape)) << lines[0];
    EXPECT_EQ(lines[0].substr(23), " *ERROR  * ZProjectContainer::ZsaveProjectXML: Error writing header");
    EXPECT_EQ(lines[1].substr(23), " *ERROR  * second");
}

TEST_F(ZLogTest, thresholdDecidesWhichLevelsAreWritten)
{
    ZSystemSettings::Zget().ZsetLogToFile(true);
    const struct { int threshold; std::vector<const char*> written; } cases[] = {
        { 0, {} },
        { 1, { "ERROR  " } },
        { 4, { "ERROR  ", "WARNING", "INFO   ", "DEBUG  " } },
    };

    for (const auto& c : cases)
    {
        ZrestartLogFile();
        ZgetLogFile().deleteFile();
        ZsetLogThreshold(c.threshold);
        for (int level = ZLOG_ERROR; level <= ZLOG_TUNING; ++level)
            ZwriteLog(level, "x");

        std::vector<std::string> expected;
        for (auto* name : c.written)
            expected.push_back(std::string(" *") + name + "* x");

        std::vector<std::string> got;
        if (ZgetLogFile().exists())
            for (const auto& line : physicalLines())
                got.push_back(line.substr(23));

        EXPECT_EQ(got, expected) << "threshold " << c.threshold;
    }
}

TEST_F(ZLogTest, lineFeedsInTheTextBecomeCrLf)
{
    ZSystemSettings::Zget().ZsetLogToFile(true);
    ZwriteLog(ZLOG_ERROR, "first\nsecond");
    const auto bytes = logBytes();
    ASSERT_GE(bytes.size(), 23u);
    EXPECT_EQ(bytes.substr(23), " *ERROR  * first\r\nsecond\r\n");
}

TEST_F(ZLogTest, timeStampHasTheFixedShape)
{
    const auto stamp = ZgetLogTimeStamp().toStdString();
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-(0[1-9]|1[0-2])-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})"))) << stamp;
}

TEST_F(ZLogTest, levelNamesArePaddedToSevenCharacters)
{
    for (int level = 0; level <= 5; ++level)
        EXPECT_EQ(std::strlen(ZgetLogLevelName(level)), 7u);

    EXPECT_STREQ(ZgetLogLevelName(-1), "");
    EXPECT_STREQ(ZgetLogLevelName(6), "");
}

TEST_F(ZLogTest, linesFromManyThreadsNeverInterleave)
{
    ZSystemSettings::Zget().ZsetLogToFile(true);
    constexpr int threads = 8, linesEach = 100;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < linesEach; ++i)
                ZwriteLogString(ZLOG_ERROR, "Worker::run: thread " + juce::String(t) + " line " + juce::String(i)
                                                + " " + juce::String::repeatedString("x", 200));
        });
    for (auto& w : workers)
        w.join();

    const auto lines = physicalLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(threads * linesEach));
    const std::regex whole(R"(.{23} \*ERROR  \* Worker::run: thread \d line \d+ x{200})");
    for (const auto& line : lines)
        ASSERT_TRUE(std::regex_match(line, whole)) << line;
}
