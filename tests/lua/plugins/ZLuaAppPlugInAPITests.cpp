#include "ZLuaPlugInTestSupport.h"

#include <gtest/gtest.h>

using ZLuaPlugInTest::expectResults;
using ZLuaPlugInTest::PlugInRun;

namespace
{
int countOf(const juce::String& text, const juce::String& part)
{
    int count = 0;
    for (int at = text.indexOf(part); at >= 0; at = text.indexOf(at + 1, part))
        ++count;
    return count;
}
} // namespace

TEST(ZLuaAppPlugInAPI, argumentsAreCheckedBeforeUseAndEveryFunctionAnswersOneValue)
{
    PlugInRun run;
    expectResults(run,
                  {
                      // The id: a number or a numeric text, truncated toward zero.
                      { "ZStopTimer(tostring(pid))", "true" },
                      { "ZStopTimer(pid + 0.9)", "true" },
                      { "ZStopTimer(pid + 1000)", "false" },
                      { "ZStopTimer('one')", "false" },
                      { "ZStopTimer()", "false" },
                      { "select('#', ZStopTimer())", "1" },
                      // Texts: strings or numbers; a missing or other argument fails.
                      { "ZConsoleLog(pid, 12)", "true" },
                      { "ZConsoleLog(pid)", "false" },
                      { "ZConsoleLog(pid, {})", "false" },
                      { "ZStartTimer(pid, 49)", "true" },
                      { "ZStartTimer(pid, -1)", "true" },
                      { "ZStartTimer(pid, 'soon')", "false" },
                      { "ZSleep(pid, 1)", "true" },
                      { "ZSleep(pid, -5)", "true" },
                      // Tables come back empty, never nil.
                      { "type(ZgetDeviceInfoFromMacAddress(pid, 'x'))", "table" },
                      { "next(ZgetDeviceInfoFromMacAddress(pid + 1000, '00-00-00-00-00-00'))", "nil" },
                      { "type(ZgetAllDanteDeviceInfo())", "table" },
                      { "select('#', ZgetAllDeviceInfoForModel(pid))", "1" },
                      { "next(ZgetAllDeviceInfoForModel(pid, 'a model nobody has'))", "nil" },
                      { "next(ZgetAllDanteDeviceInfoWithIO(pid, 'many', 2))", "nil" },
                      // Persistent parameters.
                      { "ZLoadPersistentParameter(pid, 'never saved')", "" },
                      { "ZLoadPersistentParameter(pid, '')", "" },
                      { "ZSavePersistentParameter(pid, '', 'value')", "false" },
                      { "ZSavePersistentParameter(pid, 'name')", "false" },
                      { "ZClearPersistentParameter(pid, 'never saved')", "false" },
                      // The data functions: texts only, their failure results for an unknown id.
                      { "ZSubscribeAppData(pid + 1000, 'key')", "false" },
                      { "ZSubscribeAppData(pid, {})", "false" },
                      { "ZAppDataSetStatus(pid, 'key', 'value')", "false" },
                      { "ZAppDataGetStatus(pid, 'key')", "" },
                      { "select('#', ZLuaDriverDataGetStatus(pid, '10.77.0.2', 'key'))", "1" },
                      // Starts and stops that cannot be.
                      { "ZStartLuaDeviceDriver(pid, 9999999, '10.77.0.2')", "false" },
                      { "ZStopLuaDeviceDriver(pid, 9999999, '10.77.0.2')", "false" },
                      { "ZStartLuaDeviceDriver(pid, 4599999, '10.77.0.2')", "false" },
                      { "ZStartLuaApplicationPlugIn(pid, '')", "false" },
                      { "ZStartLuaApplicationPlugIn(pid, 'Runner')", "false" },
                      { "ZStopLuaApplicationPlugIn(pid, 'Runner')", "false" },
                      { "ZTolvenDeviceFWUpgrade(pid, '00-00-00-00-00-00', 'relative.zip')", "false" },
                  });

    auto* runner = run.plugIn("Runner");
    ASSERT_NE(runner, nullptr) << "a plug-in that tried to stop itself still runs";
    const auto log = runner->ZgetLogText();
    EXPECT_TRUE(log.contains("12*** Warning *** ZStartTimer inteval cannot be smaller than min interval : 50. Timer "
                             "ignored!*** Warning *** ZStartTimer called with negative interval. Ignored!"))
        << log;
    EXPECT_EQ(runner->ZgetTimerInterval(), 0);
    EXPECT_EQ(countOf(log, "ZStopLuaApplicationPlugIn refused"), 1) << log;
}

TEST(ZLuaAppPlugInAPI, aStoppedPlugInsIdFindsNothingAndAPlugInUpTheCallChainIsNotStopped)
{
    PlugInRun run;
    // Inner keeps its id and tries to stop the plug-in whose initialisation started it.
    run.write("Inner",
              "function LuaInitialization(id)\n"
              "  ZSavePersistentParameter(id, 'id', id)\n"
              "  ZSavePersistentParameter(id, 'stopped outer', tostring(ZStopLuaApplicationPlugIn(id, 'Runner')))\n"
              "end\n"
              "function LuaCleanup() end\n");
    const auto results = run.run("ZSetAppInstanceName(pid, 'Inner')\n"
                                 "out('start', ZStartLuaApplicationPlugIn(pid, 'Inner'))\n"
                                 "out('again', ZStartLuaApplicationPlugIn(pid, 'Inner'))\n"
                                 "out('inner stopped outer', ZLoadPersistentParameter(pid, 'stopped outer'))\n"
                                 "local innerId = tonumber(ZLoadPersistentParameter(pid, 'id'))\n"
                                 "out('stop', ZStopLuaApplicationPlugIn(pid, 'Inner'))\n"
                                 "out('timer of stopped', ZStopTimer(innerId))\n"
                                 "out('log of stopped', ZConsoleLog(innerId, 'gone'))\n"
                                 "out('table of stopped', next(ZgetAllDanteDeviceInfo(innerId)))\n"
                                 "out('stop again', ZStopLuaApplicationPlugIn(pid, 'Inner'))\n");
    EXPECT_EQ(results,
              (std::vector<juce::String> { "start=true", "again=false", "inner stopped outer=false", "stop=true",
                                           "timer of stopped=false", "log of stopped=false", "table of stopped=nil",
                                           "stop again=false" }));
    EXPECT_EQ(run.plugIn("Inner"), nullptr);
    EXPECT_EQ(countOf(run.logOf("Runner"), "ZStopLuaApplicationPlugIn refused"), 1);
}
