#pragma once

#include "app/ZSystemSettings.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "lua/ZLuaDriverLogging.h"
#include "lua/ZLuaParameterStore.h"
#include "lua/ZLuaState.h"
#include "lua/plugins/ZLuaApplicationPlugInManager.h"
#include "lua/plugins/ZLuaApplicationPlugInProcessor.h"

#include "ZTestSupport.h"

#include <gtest/gtest.h>

namespace ZLuaPlugInTest
{
/** Bounds for tests: 8 MB, 4,000,000 instructions, 2 s of CPU time (ample under the sanitizers)
    and 400 ms of waiting per call. */
inline ZLuaState::Limits testLimits()
{
    ZLuaState::Limits limits;
    limits.memoryBytes = 8 * 1024 * 1024;
    limits.instructions = 4'000'000;
    limits.milliseconds = 2000;
    limits.waitMilliseconds = 400;
    return limits;
}

/** A fresh application folder with an empty plug-in folder and store, test bounds for plug-ins and
    drivers, and a fresh plug-in manager; every plug-in and driver is stopped at the end. */
class PlugInRun
{
public:
    PlugInRun()
    {
        // The settings take the application folder from the user folder when they are set up.
        appData = std::make_unique<ZTestAppDataFolder>();
        ZSystemSettings::Zget().ZinitDefaults();
        ZLuaApplicationPlugInManager::ZdeleteInstance();
        previousLimits = ZLuaApplicationPlugInProcessor::ZgetStateLimits();
        previousDriverLimits = ZLuaDeviceDriverProcessor::ZgetStateLimits();
        ZLuaApplicationPlugInProcessor::ZsetStateLimits(testLimits());
        ZLuaDeviceDriverProcessor::ZsetStateLimits(testLimits());
        ZLuaParameterStore::ZgetApplicationParameters().ZclearAll();
        folder().createDirectory();
    }

    ~PlugInRun()
    {
        ZLuaApplicationPlugInManager::ZdeleteInstance();
        if (auto* drivers = ZLuaDeviceDriverManager::ZgetInstance())
            drivers->ZstopAllLuaDrivers();
        ZLuaApplicationPlugInProcessor::ZsetStateLimits(previousLimits);
        ZLuaDeviceDriverProcessor::ZsetStateLimits(previousDriverLimits);
        ZLuaParameterStore::ZgetApplicationParameters().ZclearAll();
        ZsetLuaDriverTestMode(false);
        // Timers and watches of stopped plug-ins are deleted on the message thread.
        ZpumpMessages(1);
        appData.reset();
        ZSystemSettings::Zget().ZinitDefaults();
    }

    static juce::File folder() { return ZLuaApplicationPlugInProcessor::ZgetPlugInFolder(); }
    static juce::File logFile() { return folder().getChildFile("LuaPlugIn.log"); }
    static juce::File parameterFile() { return folder().getChildFile("LuaAppParameter.xml"); }

    /** Writes a file of the plug-in folder as UTF-8. */
    static void write(const juce::String& name, const juce::String& text)
    {
        ASSERT_TRUE(folder().getChildFile(name).replaceWithText(text, false, false, "\n"));
    }

    static ZLuaApplicationPlugInManager& manager() { return *ZLuaApplicationPlugInManager::ZgetInstance(); }

    /** The running plug-in of the name, or null. */
    static ZLuaApplicationPlugInProcessor* plugIn(const juce::String& name)
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        return manager().ZgetProcessor(name);
    }

    static juce::String logOf(const juce::String& name)
    {
        auto* processor = plugIn(name);
        return processor != nullptr ? processor->ZgetLogText() : juce::String("<not running>");
    }

    /** Runs the body in the LuaInitialization of a new plug-in (pid is its id; out(k, v) collects
        results) and answers the collected results, k=v, in order. */
    std::vector<juce::String> run(const juce::String& body, const juce::String& name = "Runner")
    {
        write(name,
              "results = {}\n"
              "function out(k, v) results[#results + 1] = tostring(k) .. '=' .. tostring(v) end\n"
              "function LuaInitialization(id, name, t)\n"
              "  pid = id\n"
                  + body
                  + "\n  ZConsoleLog(pid, 'RESULTS:' .. table.concat(results, '\\31') .. ':END')\n"
                    "end\n");
        EXPECT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn(name));
        const auto log = logOf(name);
        const auto found =
            log.fromLastOccurrenceOf("RESULTS:", false, false).upToLastOccurrenceOf(":END", false, false);
        EXPECT_TRUE(log.contains("RESULTS:")) << log;
        std::vector<juce::String> results;
        for (const auto& line : juce::StringArray::fromTokens(found, "\x1f", ""))
            if (line.isNotEmpty())
                results.push_back(line);
        return results;
    }

    std::unique_ptr<ZTestAppDataFolder> appData;
    ZLuaState::Limits previousLimits, previousDriverLimits;
};

/** A script expression and the tostring of its value. */
struct ScriptCase
{
    const char* expression;
    const char* result;
};

/** Runs every expression, after `before`, in one plug-in's initialisation and compares its
    tostring. */
inline void expectResults(PlugInRun& run, std::initializer_list<ScriptCase> cases, const juce::String& before = {})
{
    juce::String body = before + "\n";
    int index = 0;
    for (const auto& c : cases)
        body << "out(" << ++index << ", " << juce::String::fromUTF8(c.expression) << ")\n";
    const auto results = run.run(body);
    ASSERT_EQ(results.size(), cases.size());
    index = 0;
    for (const auto& c : cases)
    {
        EXPECT_EQ(results[(size_t) index], juce::String(index + 1) + "=" + juce::String::fromUTF8(c.result))
            << c.expression;
        ++index;
    }
}
} // namespace ZLuaPlugInTest
