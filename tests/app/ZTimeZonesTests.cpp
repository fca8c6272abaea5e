#include "app/ZTimeZones.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <set>

TEST(ZTimeZones, aReportedTZTextSelectsTheFirstRowThatHoldsIt)
{
    EXPECT_EQ(ZfindTimeZoneByTZText("CET-01:00:00CEST-02:00:00"), 36);
    EXPECT_STREQ(ZgetTimeZone(36).displayName, "(UTC+01:00) Amsterdam, Berlin, Bern, Rme, Stockholm, Vienna");
    EXPECT_EQ(ZfindTimeZoneByTZText("PST+08:00:00PDT+07:00:00"), 5);
    EXPECT_STREQ(ZgetTimeZone(5).displayName, "(UTC-08:00) Baja California");
    EXPECT_EQ(ZfindTimeZoneByTZText("EET-02:00:00EEST-03:00:00"), 42);
    EXPECT_EQ(ZfindTimeZoneByTZText("CST-08:00:00"), 75);
}

TEST(ZTimeZones, unknownEmptyAndWrongCaseTextsAreTheCustomZone)
{
    EXPECT_EQ(ZfindTimeZoneByTZText(""), 0);
    EXPECT_EQ(ZfindTimeZoneByTZText("cet-01:00:00cest-02:00:00"), 0);
    EXPECT_EQ(ZfindTimeZoneByTZText("UTC0"), 0);
    EXPECT_STREQ(ZgetTimeZone(0).displayName, "Custom TimeZone");
    EXPECT_STREQ(ZgetTimeZoneTZText(0), "");
}

TEST(ZTimeZones, rowsOutsideTheTableAreEmpty)
{
    for (int row : { 100, 101, 5000, -1 })
    {
        EXPECT_STREQ(ZgetTimeZoneTZText(row), "") << row;
        EXPECT_STREQ(ZgetTimeZone(row).displayName, "") << row;
        EXPECT_FALSE(ZisTimeZoneDaylightSaving(row)) << row;
    }
    EXPECT_STREQ(ZgetTimeZone(99).displayName, "(UTC+14:00) Kiritimati");
}

TEST(ZTimeZones, onlyTheFlagTrueCountsAsDaylightSaving)
{
    EXPECT_FALSE(ZisTimeZoneDaylightSaving(95)) << "Fiji is flagged custom";
    EXPECT_STREQ(ZgetTimeZone(95).dstFlag, "custom");
    EXPECT_TRUE(ZisTimeZoneDaylightSaving(29)) << "Salvador is flagged true without a daylight part";
    EXPECT_FALSE(ZisTimeZoneDaylightSaving(0));
    EXPECT_TRUE(ZisTimeZoneDaylightSaving(15));
}

TEST(ZTimeZones, posixTextsAreTakenApart)
{
    ZPosixTimeZone zone;
    ASSERT_TRUE(ZparsePosixTZText("AEST-10AEDT-11,M10.1.0,M4.1.0/3", zone));
    EXPECT_EQ(zone.standardName, "AEST");
    EXPECT_EQ(zone.standardOffset, -36000);
    EXPECT_EQ(zone.daylightName, "AEDT");
    EXPECT_EQ(zone.daylightOffset, -39600);
    EXPECT_TRUE(zone.hasRule);

    ASSERT_TRUE(ZparsePosixTZText("NPT-05:45:00", zone));
    EXPECT_EQ(zone.standardOffset, -(5 * 3600 + 45 * 60));
    EXPECT_FALSE(zone.hasDaylight);

    ASSERT_TRUE(ZparsePosixTZText("<+0330>-3:30", zone));
    EXPECT_EQ(zone.standardName, "+0330");

    ASSERT_TRUE(ZparsePosixTZText("EST5EDT", zone));
    EXPECT_EQ(zone.daylightOffset, 4 * 3600) << "daylight defaults to one hour ahead";

    for (const char* text : { "", "ES5", "E1T5", ">CST+06:00:00", "EST", "EST5EDT,M13.1.0,M11.1.0",
                              "EST5EDT,M3.2.0", "EST5:60", "EST5 ", "EST5EDT,J0,J300" })
        EXPECT_FALSE(ZisValidPosixTZText(text)) << text;
}

namespace
{
/** What the C library makes of a TZ text at a winter and a summer instant: "+hhmm|NAME" twice. */
juce::StringArray cLibraryReadings(const juce::StringArray& texts)
{
    juce::StringArray arguments { "/bin/sh", "-c",
                                  "for tz; do TZ=\"$tz\" date -d @1704110400 '+%z|%Z'; "
                                  "TZ=\"$tz\" date -d @1719835200 '+%z|%Z'; done",
                                  "sh" };
    arguments.addArray(texts);
    juce::String output;
    EXPECT_EQ(ZrunProcess(arguments, output), 0) << output;
    return juce::StringArray::fromLines(output.trimEnd());
}

juce::String reading(int secondsWest, const juce::String& name)
{
    const int east = -secondsWest;
    const int minutes = std::abs(east) / 60;
    return juce::String(east < 0 ? "-" : "+") + juce::String(minutes / 60).paddedLeft('0', 2)
           + juce::String(minutes % 60).paddedLeft('0', 2) + "|" + name;
}
} // namespace

TEST(ZTimeZones, theCLibraryReadsEveryValidRowAsWrittenAndIgnoresTheFlaggedOnes)
{
    juce::StringArray texts;
    for (int row = 1; row < ZNUM_TIME_ZONES; ++row)
        texts.addIfNotAlreadyThere(ZgetTimeZoneTZText(row));
    // Two outside the table on either side of the line.
    texts.add("EST5EDT4,J60,J300");
    texts.add("E1T5");

    const auto readings = cLibraryReadings(texts);
    ASSERT_EQ(readings.size(), texts.size() * 2) << readings.joinIntoString("\n");

    juce::StringArray flagged;
    for (int i = 0; i < texts.size(); ++i)
    {
        const auto& text = texts[i];
        const auto winter = readings[i * 2];
        const auto summer = readings[i * 2 + 1];
        ZPosixTimeZone zone;
        if (ZparsePosixTZText(text, zone))
        {
            std::set<juce::String> possible { reading(zone.standardOffset, zone.standardName) };
            if (zone.hasDaylight)
                possible.insert(reading(zone.daylightOffset, zone.daylightName));
            EXPECT_TRUE(possible.count(winter) == 1) << text << " winter " << winter;
            EXPECT_TRUE(possible.count(summer) == 1) << text << " summer " << summer;
            if (zone.hasDaylight)
            {
                EXPECT_NE(winter, summer) << text << ": daylight saving never applies";
            }
        }
        else
        {
            flagged.add(text);
            // Not read: the C library falls back to UTC instead of the offset written.
            EXPECT_TRUE(winter.startsWith("+0000") && summer.startsWith("+0000")) << text << " " << winter;
        }
    }
    EXPECT_EQ(flagged, juce::StringArray({ ">CST+06:00:00", "E1T5" }));
}
