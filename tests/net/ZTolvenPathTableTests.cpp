#include "net/ZTolvenMessage.h"
#include "net/ZTolvenPathTable.h"

#include "ZTestSupport.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

TEST(ZTolvenPathTable, equalsTheTableAnIndependentScriptExpands)
{
    ZTempFolder folder;
    const auto file = folder.ZgetFolder().getChildFile("paths.txt");
    juce::String listed;
    for (int number = 0; number < ZTolvenPathTable::numPaths; ++number)
        listed << ZTolvenPathTable::ZgetText(number) << "\n";
    ASSERT_TRUE(file.replaceWithText(listed, false, false, "\n"));

    const auto script = ZgetSourceTreeFolder().getChildFile("tests/sim/tolven_paths.py");
    juce::uint32 exitCode = 0;
    const auto output =
        ZrunTool({ "/usr/bin/python3", script.getFullPathName(), "compare", file.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(output.trim(), "OK");
}

TEST(ZTolvenPathTable, findsEveryEntryByItsExactTextOnly)
{
    ZLogCapture log;
    for (int number = 0; number < ZTolvenPathTable::numPaths; ++number)
    {
        const auto& text = ZTolvenPathTable::ZgetText(number);
        if (number == ZTolvenPathTable::reservedPath)
        {
            EXPECT_TRUE(text.isEmpty());
            continue;
        }
        juce::uint64 key = 0;
        EXPECT_EQ(ZTolvenMessage::ZdetermineTargetID(text.toRawUTF8(), int(text.getNumBytesAsUTF8()), key), number);
        EXPECT_EQ(key, juce::uint64(text.hashCode64())) << text;
    }
    EXPECT_EQ(ZTolvenMessage::ZgetPathText(ZTolvenPathTable::errorPath), "/Int/Error");
    EXPECT_TRUE(ZTolvenMessage::ZgetPathText(-1).isEmpty());
    EXPECT_TRUE(ZTolvenMessage::ZgetPathText(ZTolvenPathTable::unknownPath).isEmpty());
    EXPECT_EQ(log.lines(), std::vector<std::string> {});

    const struct
    {
        std::string path;
        bool logged;
    } unknown[] {
        { "/int/error", false },         { "/INT/ERROR", false },
        { "/Int/Error ", false },        { "/Dev/CardID/25", false },
        { "/Dev/Preset/0", false },      { std::string(1, '/') + std::string(199, 'x'), false },
        { std::string(201, '/'), true }, { "", true },
    };
    for (const auto& c : unknown)
    {
        ZLogCapture caseLog;
        EXPECT_EQ(ZTolvenMessage::ZdetermineTargetID(c.path.data(), int(c.path.size())), ZTolvenPathTable::unknownPath)
            << c.path;
        EXPECT_EQ(caseLog.lines(),
                  c.logged ? std::vector<std::string> { "ZTolvenMessage::ZdetermineTargetID: Invalid "
                                                        "Target Parsing" }
                           : std::vector<std::string> {})
            << c.path;
    }
}

TEST(ZTolvenPathTable, keysAPathByItsCodePointsAsTheFrameworkHashesText)
{
    const std::pair<std::string, juce::uint64> known[] {
        { "/", 47u },
        { "/A", 47u * 101u + 65u },
    };
    for (const auto& [text, key] : known)
        EXPECT_EQ(ZTolvenPathTable::ZgetPathKey(text.data(), int(text.size())), key) << text;

    const auto accented = juce::String::fromUTF8("/CPU/USB/Name/Caf\xc3\xa9\xe2\x82\xac");
    EXPECT_EQ(ZTolvenPathTable::ZgetPathKey(accented.toRawUTF8(), int(accented.getNumBytesAsUTF8())),
              juce::uint64(accented.hashCode64()));

    // Bytes that are not UTF-8 still get a defined key: one code point per byte.
    const std::string broken("/\xff\xfe", 3);
    EXPECT_EQ(ZTolvenPathTable::ZgetPathKey(broken.data(), 3), (47u * 101u + 0xffu) * 101u + 0xfeu);
}
