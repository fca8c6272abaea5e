#include "app/ZUniqueName.h"
#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

namespace
{
/** A table in which every given name is taken. */
struct Names
{
    explicit Names(std::initializer_list<const char*> taken)
    {
        for (const auto* name : taken)
            table.ZaddName(name);
    }

    ZUniqueName table;
};
} // namespace

TEST(ZUniqueNameTest, oneRenamingStepOnTakenNames)
{
    const struct { const char* name; const char* next; } cases[] = {
        { "Gain", "Gain-1" },   { "Gain-1", "Gain-2" },   { "Gain_5", "Gain_6" },   { "Gain 9", "Gain 10" },
        { "Gain5", "Gain5-1" }, { "Gain_0", "Gain_1" },   { "12", "12-1" },         { "Gain_007", "Gain_007-1" },
        { "Gain--3", "Gain--4" }, { "x-0", "x-1" },       { "", "-1" },
        { "Big_12345678901234567890", "Big_12345678901234567890-1" },
    };

    for (const auto& c : cases)
    {
        Names names { c.name };
        EXPECT_EQ(names.table.ZmakeNextCandidate(c.name), c.next) << c.name;
    }
}

TEST(ZUniqueNameTest, freeNameComesBackUnchanged)
{
    Names names { "Other" };
    EXPECT_EQ(names.table.ZmakeUniqueName("Gain"), "Gain");
    EXPECT_EQ(names.table.ZmakeNextCandidate("Gain"), "Gain");
}

TEST(ZUniqueNameTest, uniqueNameStepsOnUntilTheNameIsFree)
{
    Names names { "Gain", "Gain-1", "GAIN-2", "Gain-4" };
    EXPECT_EQ(names.table.ZmakeUniqueName("Gain"), "Gain-3");
    EXPECT_EQ(names.table.ZgetNumNames(), 4) << "making a name does not record it";

    Names numbered { "Delay_5", "Delay_6", "Delay_7" };
    EXPECT_EQ(numbered.table.ZmakeUniqueName("Delay_5"), "Delay_8");
}

TEST(ZUniqueNameTest, namesAreComparedWithoutRegardToCase)
{
    ZLogCapture log;
    ZUniqueName names;
    EXPECT_TRUE(names.ZaddName("Gain"));
    EXPECT_FALSE(names.ZaddName("GAIN"));
    EXPECT_TRUE(names.ZhasName("gain"));
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZUniqueName::ZaddName: Duplicate name already exists Name=\"GAIN\"" }));

    names.ZremoveName("gAiN");
    EXPECT_FALSE(names.ZhasName("Gain"));
}

TEST(ZUniqueNameTest, lettersBeyondASCIIAreComparedWithoutRegardToCaseToo)
{
    // Pairs of one name in two cases (UTF-8): Latin, Greek, Cyrillic, a title-case digraph.
    const std::pair<const char*, const char*> sameNames[] = {
        { "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89" },                     // été / ÉTÉ
        { "\xce\xb1\xce\xb2\xce\xb3", "\xce\x91\xce\x92\xce\x93" },       // αβγ / ΑΒΓ
        { "\xd0\xb7\xd0\xb2\xd1\x83\xd0\xba", "\xd0\x97\xd0\x92\xd0\xa3\xd0\x9a" }, // звук / ЗВУК
        { "\xc7\x85", "\xc7\x86" },                                       // ǅ / ǆ
    };

    for (const auto& [first, second] : sameNames)
    {
        const auto a = juce::String(juce::CharPointer_UTF8(first));
        const auto b = juce::String(juce::CharPointer_UTF8(second));
        ZLogCapture log;
        ZUniqueName names;
        EXPECT_TRUE(names.ZaddName(a)) << first;
        EXPECT_FALSE(names.ZaddName(b)) << second;
        EXPECT_TRUE(names.ZhasName(b)) << second;
        EXPECT_EQ(names.ZmakeUniqueName(b), b + "-1") << second;
    }

    // "ß" has no one-letter upper case: it stays, and "STRASSE" is another name.
    ZUniqueName names;
    EXPECT_TRUE(names.ZaddName(juce::String(juce::CharPointer_UTF8("stra\xc3\x9f" "e"))));
    EXPECT_TRUE(names.ZaddName("STRASSE"));
}

TEST(ZUniqueNameTest, namesThatShareA64BitHashStayDistinct)
{
    // With h = h * 101 + c, "BA" and "A" followed by the code point 'A' + 101 hash alike.
    const juce::String first("BA");
    const juce::String second = "A" + juce::String::charToString((juce::juce_wchar) ('A' + 101));
    ASSERT_EQ(first.toUpperCase().hashCode64(), second.toUpperCase().hashCode64());

    ZUniqueName names;
    names.ZaddName(first);
    EXPECT_FALSE(names.ZhasName(second));
    EXPECT_TRUE(names.ZaddName(second));
}

TEST(ZUniqueNameTest, removeAllForgetsEveryName)
{
    Names names { "a", "b" };
    names.table.ZremoveAllNames();
    EXPECT_FALSE(names.table.ZhasName("a"));
    EXPECT_EQ(names.table.ZmakeUniqueName("a"), "a");
}
