#include "ZLuaPlugInTestSupport.h"

#include "app/ZXMLFile.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"

#include <gtest/gtest.h>

#include <regex>

using ZLuaPlugInTest::PlugInRun;

namespace
{
/** Records the log texts a plug-in hands its listeners, and in which order the listeners hear. */
struct RecordingTestPlugInListener final : ZLuaApplicationPlugInListener
{
    RecordingTestPlugInListener(juce::String listenerName, std::vector<juce::String>& sharedOrder)
        : name(std::move(listenerName)), order(sharedOrder)
    {
    }
    void ZLuaApplicationPlugInDataUpdated(juce::uint32, const juce::String&, const juce::String&) override {}
    void ZLuaApplicationPlugInStateChanged(juce::uint32, int) override {}
    void ZLuaApplicationPlugInLogUpdated(const juce::String& text) override
    {
        last = text;
        order.push_back(name);
    }
    juce::String name, last;
    std::vector<juce::String>& order;
};
} // namespace

TEST(ZLuaApplicationPlugIn, runsItsFileAndTheSharedFileAsOneChunkPlugInTextFirst)
{
    PlugInRun run;
    // The plug-in's last line has no line break: the shared file still starts a line of its own.
    run.write("Mixer", "order = { 'plug-in' }");
    run.write("function.lua",
              "order[#order + 1] = 'shared'\n"
              "function LuaInitialization(id, name, t)\n"
              "  ZConsoleLog(id, table.concat(order, ',') .. ' ' .. name .. ' ' .. t.test .. ' ' .. id)\n"
              "end\n");
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Mixer"));
    EXPECT_EQ(run.logOf("Mixer"),
              "plug-in,shared Mixer 1.0 1.0"
              "------ Lua Application PlugIn Initialization Complete Successfully -------\n");
    EXPECT_EQ(run.plugIn("Mixer")->ZgetPlugInID(), 1u);
    EXPECT_EQ(run.plugIn("Mixer")->ZgetInstanceName(), "Mixer");
}

TEST(ZLuaApplicationPlugIn, aPlugInWithoutFilesOrWithBrokenScriptsLogsTheFailedStep)
{
    PlugInRun run;
    run.write("Broken", "function (");
    run.write("Throws", "error('at load')");
    const struct
    {
        const char* name;
        const char* start;
    } cases[] = {
        { "Nothing",
          "*** Error *** error detected when trying to call AppInitialization\nattempt to call a nil value" },
        { "Broken", "*** Error *** error detected trying to load Lua Script\nBroken:1:" },
        { "Throws", "*** Error *** error detected when trying initialization script by pcall\nThrows:1: at load\n" },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn(c.name)) << c.name;
        const auto log = run.logOf(c.name);
        EXPECT_TRUE(log.startsWith(c.start)) << log;
        EXPECT_FALSE(log.contains("Complete Successfully")) << log;
    }
}

TEST(ZLuaApplicationPlugIn, managerRefusesNamesThatAreNoPlainFileNamesAndSecondStarts)
{
    PlugInRun run;
    // A file outside the plug-in folder that a name with ".." or "/" would reach.
    run.folder().getParentDirectory().getChildFile("Outside").replaceWithText("function LuaInitialization() end");
    auto& manager = run.manager();
    juce::String error;
    for (const auto& name : juce::StringArray { "", "..", ".", "../Outside", "AppPlugIn/../../Outside", "a\\b",
                                                "tab\tname", juce::String::fromUTF8("line\nbreak") })
    {
        EXPECT_FALSE(manager.ZstartLuaApplicationPlugIn(name, error)) << name;
        EXPECT_EQ(error, "Invalid PlugIn name : " + name);
        EXPECT_FALSE(manager.ZstopLuaApplicationPlugIn(name, error)) << name;
        EXPECT_EQ(error, "Invalid PlugIn name : " + name);
    }
    EXPECT_EQ(manager.ZgetPlugInCount(), 0);

    EXPECT_TRUE(manager.ZstartLuaApplicationPlugIn("Twice", error));
    EXPECT_FALSE(manager.ZstartLuaApplicationPlugIn("Twice", error));
    EXPECT_EQ(error, "Application Plug-In already registered for name : Twice");
    EXPECT_FALSE(manager.ZstopLuaApplicationPlugIn("Never", error));
    EXPECT_EQ(error, "Cannot find Lua processor for name : Never");
    EXPECT_TRUE(manager.ZstopLuaApplicationPlugIn("Twice", error));
    EXPECT_FALSE(ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Twice"));
}

TEST(ZLuaApplicationPlugIn, cleanupRunsOnStopAndItsIdGoesToTheNextPlugIn)
{
    PlugInRun run;
    const auto script = juce::String("function LuaInitialization(id) pid = id end\n"
                                     "function LuaCleanup() ZConsoleLog(pid, 'cleanup of ' .. pid) end\n");
    run.write("First", script);
    run.write("Second", script);
    run.write("NoCleanup", "function LuaInitialization(id) end");
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("First"));
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("NoCleanup"));
    auto* noCleanup = run.plugIn("NoCleanup");
    EXPECT_FALSE(noCleanup->ZcleanupPlugIn());
    EXPECT_TRUE(noCleanup->ZgetLogText().contains("*** Error *** error detected when trying to call AppCleanup\n"));

    std::vector<juce::String> order;
    RecordingTestPlugInListener listener("test", order);
    run.plugIn("First")->ZaddListener(&listener);
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("First"));
    // The clean-up's script still found its plug-in by id.
    EXPECT_TRUE(listener.last.endsWith("cleanup of 1.0")) << listener.last;

    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Second"));
    EXPECT_EQ(run.plugIn("Second")->ZgetPlugInID(), 1u);
}

//==============================================================================
TEST(ZLuaApplicationPlugIn, logFileHoldsOneStampedCRLFLinePerLogCallInUTF8)
{
    PlugInRun run;
    run.folder().getChildFile("LuaPlugIn.log").replaceWithText("of an earlier run\n");
    run.write("Logger",
              "function LuaInitialization(id)\n"
              "  ZConsoleLog(id, 'first')\n"
              "  ZConsoleLog(id, 'two\\nlines')\n"
              "  ZConsoleLog(id, 'Gr\\xC3\\xBC\\xC3\\x9Fe')\n"
              "  ZConsoleLog(id, 12)\n"
              "end\n");
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Logger"));

    juce::MemoryBlock bytes;
    ASSERT_TRUE(run.logFile().loadFileAsData(bytes));
    const std::string text(static_cast<const char*>(bytes.getData()), bytes.getSize());
    const std::string stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}: )";
    const std::regex expected(stamp + "first\r\n" + stamp + "two\r\nlines\r\n" + stamp
                              + "Gr\xC3\xBC\xC3\x9F"
                                "e\r\n"
                              + stamp + "12\r\n");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
    EXPECT_EQ(run.logOf("Logger"),
              juce::String::fromUTF8("firsttwo\nlinesGr\xC3\xBC\xC3\x9F"
                                     "e12"
                                     "------ Lua Application PlugIn Initialization Complete "
                                     "Successfully -------\n"));
}

TEST(ZLuaApplicationPlugIn, logTextLosesItsFirst1500CharactersBeyond3000AndListenersHearItLastFirst)
{
    PlugInRun run;
    run.write("Long",
              "function LuaInitialization(id) pid = id end\n"
              "function log(n, size) ZConsoleLog(pid, string.rep(string.char(64 + n), size)) end\n");
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Long"));
    auto* plugIn = run.plugIn("Long");
    std::vector<juce::String> order;
    RecordingTestPlugInListener first("first", order), second("second", order);
    plugIn->ZaddListener(&first);
    plugIn->ZaddListener(&second);
    plugIn->ZaddListener(&first);

    // Texts under 1500 characters: the log loses exactly 1500 when it passes 3000, as many times
    // as that happens. Compared with the rule written out here.
    juce::String expected = plugIn->ZgetLogText();
    for (int i = 0; i < 12; ++i)
    {
        const auto text = juce::String::repeatedString(juce::String::charToString((juce::juce_wchar)('A' + i)), 700);
        plugIn->ZaddLogText(text);
        expected += text;
        if (expected.length() > 3000)
            expected = expected.substring(1500);
        ASSERT_EQ(plugIn->ZgetLogText(), expected) << i;
    }
    EXPECT_EQ(order.size(), 24u);
    EXPECT_EQ(order[0], "second");
    EXPECT_EQ(order[1], "first");
    EXPECT_EQ(second.last, expected);

    // A text longer than the limit does not make the log grow beyond it.
    plugIn->ZaddLogText(juce::String::repeatedString("x", 10000));
    EXPECT_LE(plugIn->ZgetLogText().length(), 3000);
    EXPECT_TRUE(plugIn->ZgetLogText().containsOnly("x"));
    plugIn->ZremoveListener(&first);
    plugIn->ZremoveListener(&second);
}
