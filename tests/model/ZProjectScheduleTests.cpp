#include "ZModelTestSupport.h"
#include "ZTestSupport.h"

#include "app/ZSystemSettings.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"
#include "platform/ZProcessSetup.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
std::unique_ptr<ZProjectScheduleComponent> makeEvent(juce::int64 when, int type, juce::int64 end, int preset = 5)
{
    auto event = make<ZProjectScheduleComponent>(ZProjectScheduleComponent::definitionId);
    event->ZsetDateTime(when);
    event->ZsetEndDate(end);
    event->ZsetPresetID((juce::uint16) preset);
    if (type != 0)
        event->ZsetScheduleType(type);
    event->ZsetEndDate(end);
    return event;
}

const char* pythonLines = R"PY(
import sys
from datetime import datetime, timezone
from zoneinfo import ZoneInfo
types = ["OneTime", "Daily", "Weekly", "Monthly", "Yearly"]
for line in sys.argv[1:]:
    zone, ms, kind, end = line.split(",")
    ms, kind, end = int(ms), int(kind), int(end)
    z = ZoneInfo(zone)
    s = datetime.fromtimestamp(ms / 1000, timezone.utc).astimezone(z)
    e = datetime.fromtimestamp((ms if kind == 0 else end) / 1000, timezone.utc).astimezone(z)
    print(f'<SCHEDULE TYPE="{types[kind]}" PRESET="5" START_DATE="{s:%Y-%m-%d}" END_DATE="{e:%Y-%m-%d}" '
          f'TIME="{s.hour:02d}:{s.minute:02d}" MONTH="{s.month}" DAY="{s.day}" DAY_OF_WEEK="{(s.weekday() + 1) % 7}"></SCHEDULE>')
)PY";
} // namespace

TEST(ProjectScheduler, LinesInLocalTimeMatchZoneinfoAroundDaylightSaving)
{
    // Instants (UTC) on both sides of the 2024 changes in Europe, North America and Australia,
    // and one just before midnight of a year end.
    const juce::int64 instants[] = { 1711845000000, 1711848600000, 1729989000000, 1729992600000,
                                     1710052200000, 1710055800000, 1730611800000, 1730615400000,
                                     1712417400000, 1712421000000, 1728142200000, 1728145800000,
                                     1735689540000, 0 };
    const char* zones[] = { "Europe/Berlin", "America/New_York", "Australia/Sydney", "Asia/Kolkata", "UTC" };

    juce::StringArray arguments { "/usr/bin/python3", "-c", pythonLines };
    juce::StringArray ours;
    int k = 0;
    for (const auto* zone : zones)
    {
        ScopedTimeZone scoped(zone);
        for (const auto when : instants)
        {
            const int type = k++ % 5;
            const auto end = when + 10 * ZProjectScheduleComponent::dayInMilliseconds - 1;
            arguments.add(juce::String(zone) + "," + juce::String(when) + "," + juce::String(type) + "," + juce::String(end));
            ours.add(makeEvent(when, type, end)->ZgetScheduleEntryText().trimEnd());
        }
    }

    juce::String output;
    ASSERT_EQ(ZrunProcess(arguments, output), 0) << output;
    EXPECT_EQ(ours.joinIntoString("\n"), output.trimEnd());
}

TEST(ProjectScheduler, TypeChangesMoveTheEndDateOnlyFromOneTime)
{
    auto event = makeEvent(1000000, 0, 5);
    event->ZsetScheduleType(1);
    EXPECT_EQ(event->ZgetEndDate(), 1000000 + ZProjectScheduleComponent::dayInMilliseconds);
    event->ZsetEndDate(42);
    event->ZsetScheduleType(2);
    EXPECT_EQ(event->ZgetEndDate(), 42);
}

TEST(ProjectScheduler, OneTimeUsesItsOwnDateAndSundayIsZero)
{
    ScopedTimeZone scoped("Europe/Berlin");
    // Sunday 7 January 2024, 08:05 in Berlin; an end date before it is ignored for "OneTime".
    const juce::int64 when = 1704611100000;
    EXPECT_EQ(makeEvent(when, 0, 0)->ZgetScheduleEntryText(),
              "<SCHEDULE TYPE=\"OneTime\" PRESET=\"5\" START_DATE=\"2024-01-07\" END_DATE=\"2024-01-07\" TIME=\"08:05\""
              " MONTH=\"1\" DAY=\"7\" DAY_OF_WEEK=\"0\"></SCHEDULE>\n");
}

TEST(ProjectScheduler, FileFormAndCompile)
{
    auto schedule = make<ZProjectScheduleContainer>(ZProjectScheduleContainer::definitionId);
    ASSERT_NE(schedule, nullptr);

    juce::String path, error;
    int code = 0;
    ASSERT_TRUE(schedule->ZcompileScheduler(path, code, error));
    EXPECT_EQ(ZreadFileBytes(juce::File(path)),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<SCHEDULE_LIST>\n</SCHEDULE_LIST>\n</ZANVOR>");
    // Named for this process: two instances sharing the folder never push each other's file.
    EXPECT_EQ(juce::File(path), ZProjectScheduleContainer::ZgetSchedulerCompileFile());
    EXPECT_EQ(juce::File(path).getFileName(), "systemScheduler_" + juce::String(ZgetProcessID()) + ".conf");

    // Missing PRESET_ID reads 200 and writes no schedule attributes; a DATETIME that is not a
    // number reads 0.
    auto element = parse("<SCHEDULER DEF_ID=\"130017\"><SCHEDULE_OBJECT DEF_ID=\"78103\" COMP_ID=\"1\" NAME=\"A\""
                         " DATETIME=\"soon\"/><SCHEDULE_OBJECT DEF_ID=\"78103\" COMP_ID=\"2\" NAME=\"B\" PRESET_ID=\"1\""
                         " DATETIME=\"12x\" TYPE=\"9\"/></SCHEDULER>");
    ASSERT_TRUE(schedule->ZloadXML(*element));
    ASSERT_EQ(schedule->ZgetNumChildren(), 2);
    auto* first = dynamic_cast<ZProjectScheduleComponent*>(schedule->ZgetChildAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ZgetPresetID(), 200);
    EXPECT_EQ(first->ZgetDateTime(), 0);
    EXPECT_EQ(written(*first).find("PRESET_ID"), std::string::npos);

    // A type outside the table cannot be compiled; the earlier file stays.
    const auto before = ZreadFileBytes(juce::File(path));
    EXPECT_FALSE(schedule->ZcompileScheduler(path, code, error));
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(error.contains("Error generating config file."));
    EXPECT_EQ(ZreadFileBytes(ZProjectScheduleContainer::ZgetSchedulerCompileFile()), before);
    ZProjectScheduleContainer::ZremoveSchedulerCompileFile();
    EXPECT_FALSE(juce::File(path).exists());
}
