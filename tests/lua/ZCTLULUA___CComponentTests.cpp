#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZParameterDefinition.h"

#include "ZLuaTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ZLuaTest;

namespace
{
const juce::String shapeFailure = "Error : Expecting script to return a table and a debug string!\n";
const juce::String loadFailure = "Error : Lua LoadString error detected in Script!\n\nScript aborted!\n";
const juce::String callFailure = "Error : Lua pcall error detected in Script!\n\nScript aborted!\n";
} // namespace

TEST(ZCTLULUA___CComponentTest, theFirstRunSeesTheChangedInputAndTheZeroedCachesOfTheOthers)
{
    // The debug text shows what the script was given, and how often it ran.
    ScriptBlock lua(R"(local i = ...
runs = (runs or 0) + 1
return {}, string.format("%d %s %s %s [%s]", runs, tostring(i["1_Logic"]), math.type(i["2_Numeric"]),
                         i["2_Numeric"], i["3_Binary"]))");
    ASSERT_NE(lua.block, nullptr);
    EXPECT_EQ(lua.block->ZgetInputNames(), juce::StringArray({ "1_Logic", "2_Numeric", "3_Binary" }));
    EXPECT_EQ(lua.block->ZgetOutputNames(), juce::StringArray({ "1_Logic", "2_Numeric", "3_Binary" }));

    // The first pass is due to the pending flag alone: the block runs, the script does not.
    lua.runner->pass();
    EXPECT_EQ(lua.runner->ran.size(), 1u);
    EXPECT_TRUE(lua.reports().empty());
    EXPECT_FALSE(lua.block->ZisPending());

    lua.toggle();
    EXPECT_EQ(lua.reports(), lines({ lua.debugPath() + "=1 true float 0.0 []" }));

    // Later inputs arrive as they are; a byte string keeps its bytes, a zero included.
    const char bytes[] = { 'a', 0, 'b' };
    lua.runner->write(ScriptBlock::numericIn, 2.5);
    lua.runner->write(ScriptBlock::binaryIn, juce::MemoryBlock(bytes, 3));
    lua.runner->pass();
    EXPECT_EQ(lua.runner->texts, juce::StringArray({ "2 true float 2.5 [a" })) << "a report text ends at a zero byte";
    EXPECT_EQ(blockGlobal(*lua.block, "runs"), "2");
}

TEST(ZCTLULUA___CComponentTest, failedRunsReportTheirTextAndTheNextGoodRunReportsTheReturnToZero)
{
    const struct
    {
        const char* script;
        juce::String text;
    } cases[] = {
        // Lua pads a shorter return to the two results asked for, so a table alone lacks the text.
        { "return {}", shapeFailure + "Debug string not found!" },
        { "return 1, \"x\"", shapeFailure + "Table not found!" },
        { "return {}, {}", shapeFailure + "Debug string not found!" },
        { "return", shapeFailure + "Table not found!" },
        { "return {}, true", shapeFailure + "Debug string not found!" },
        { "return {", loadFailure + "[string \"return {\"]:1: unexpected symbol near <eof>" },
        { "error(\"boom\")", callFailure + "[string \"error(\"boom\")\"]:1: boom" },
        { "error({})", callFailure },
    };

    ScriptBlock lua({});
    for (const auto& c : cases)
    {
        lua.restart(c.script);
        lua.toggle();
        EXPECT_EQ(lua.reports(), lines({ lua.errorPath() + "=1", lua.debugPath() + "=" + c.text }))
            << c.script;
        EXPECT_TRUE(lua.block->ZhasScriptError());
        EXPECT_EQ(lua.runner->changed[ScriptBlock::logicOut], 0) << "a failed run writes no output";

        // A failure is reported at every failed run, also with the same text.
        lua.toggle();
        EXPECT_EQ(lua.reports().size(), 2u) << c.script;

        // A good script (through the run-time update) returns to "0"; its empty debug text differs
        // from the error text, so it is reported too.
        lua.block->ZupdateControlParameter(255, 0, 0, "return {}, \"\"");
        lua.toggle();
        EXPECT_EQ(lua.reports(), lines({ lua.errorPath() + "=0", lua.debugPath() + "=" }));
        EXPECT_FALSE(lua.block->ZhasScriptError());
        lua.toggle();
        EXPECT_TRUE(lua.reports().empty()) << "nothing to report after a good run";
    }
}

TEST(ZCTLULUA___CComponentTest, outputsTakeValuesOfTheirOwnKindAndAreWrittenOnlyWhenTheyChange)
{
    // The saved script turns backslash-r pairs of its own text into carriage returns, so the
    // debug text spells its backslash with string.char.
    ScriptBlock lua(R"(local i = ...
if mode == "wrong kinds" then
  return { ["1_Logic"] = 1, ["2_Numeric"] = "7", ["3_Binary"] = 7 }, ""
end
return { ["1_Logic"] = true, ["2_Numeric"] = 3, ["3_Binary"] = "a\0b" }, "r" .. string.char(92) .. "rs")");
    const int outputs[] = { ScriptBlock::logicOut, ScriptBlock::numericOut, ScriptBlock::binaryOut };
    auto& values = lua.runner->values;
    lua.toggle();
    EXPECT_EQ(lua.reports(), lines({ lua.debugPath() + "=r\rs" })) << "backslash-r becomes a carriage return";
    EXPECT_EQ(values[ScriptBlock::logicOut], juce::var(true));
    EXPECT_TRUE(values[ScriptBlock::numericOut].isDouble()) << "a Lua integer arrives as a number";
    EXPECT_EQ((double) values[ScriptBlock::numericOut], 3.0);
    const auto* bytes = values.getReference(ScriptBlock::binaryOut).getBinaryData();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, juce::MemoryBlock("a\0b", 3));
    for (const int buffer : outputs)
        EXPECT_EQ(lua.runner->valid[buffer], 1) << buffer;

    // The same values again: the buffers are valid, so nothing is written (the marks stay).
    for (const int buffer : outputs)
        values.set(buffer, "mark");
    lua.toggle();
    for (const int buffer : outputs)
        EXPECT_EQ(values[buffer], juce::var("mark")) << buffer;

    // An output whose buffer lost its value is written again, even with the same value.
    lua.runner->valid.set(ScriptBlock::numericOut, 0);
    lua.toggle();
    EXPECT_EQ(values[ScriptBlock::numericOut], juce::var(3.0));
    EXPECT_EQ(lua.runner->valid[ScriptBlock::numericOut], 1);
    EXPECT_EQ(values[ScriptBlock::logicOut], juce::var("mark"));

    // Values of another kind (a number for logic, a numeric text, a number for bytes) leave the
    // outputs alone, also invalid ones, and the run counts as good.
    setBlockGlobal(*lua.block, "mode", "wrong kinds");
    for (const int buffer : outputs)
    {
        values.set(buffer, "mark");
        lua.runner->valid.set(buffer, 0);
    }
    lua.toggle();
    EXPECT_EQ(lua.reports(), lines({ lua.debugPath() + "=" }));
    for (const int buffer : outputs)
    {
        EXPECT_EQ(values[buffer], juce::var("mark")) << buffer;
        EXPECT_EQ(lua.runner->valid[buffer], 0) << buffer;
    }
}

TEST(ZCTLULUA___CComponentTest, theScriptComesFromTheBlockAndOnlyABlockLevelUpdateReplacesIt)
{
    ScriptBlock lua("return {}, \"one\\r\"");
    EXPECT_EQ(lua.block->ZgetScript(), "return {}, \"one\r\"") << "backslash-r pairs of the saved value";
    lua.runner->pass();

    for (const auto& [channel, parameter] : { std::pair { 0, 0 }, std::pair { 255, 1 }, std::pair { 255, 2 } })
    {
        lua.block->ZupdateControlParameter((juce::uint8) channel, 0, (juce::uint8) parameter, "return");
        EXPECT_FALSE(lua.block->ZisPending()) << channel << "/" << parameter;
    }
    lua.block->ZupdateControlParameter(255, 0, 0, "return {}, \"two\"");
    EXPECT_TRUE(lua.block->ZisPending());
    EXPECT_EQ(lua.block->ZgetScript(), "return {}, \"two\"");

    // The pending pass runs no script; the next changed input runs the new one.
    lua.runner->pass();
    EXPECT_TRUE(lua.reports().empty());
    lua.toggle();
    EXPECT_EQ(lua.reports(), lines({ lua.debugPath() + "=two" }));

    lua.runner->stop();
    EXPECT_TRUE(lua.block->ZgetScript().isEmpty());
    EXPECT_TRUE(lua.block->ZgetInputNames().isEmpty());
}

TEST(ZCTLULUA___CComponentTest, keysNumberTheInputsAcrossTheKindsAndTheOutputsAgainFromOne)
{
    ZControlBlockTest::BlockFixture fixture;
    auto block = ZModelTest::make<ZCTLULUA___CComponent>(800800);
    ASSERT_NE(block, nullptr);
    block->ZsetCustomCounts(17, 2, 0);
    block->ZsetCustomCounts(18, 1, 2);
    block->ZsetCustomCounts(19, 1, 1);
    block->ZreConstructIOPointsFromDefinition();
    block->ZinitializeProcessControl();
    EXPECT_EQ(block->ZgetInputNames(), juce::StringArray({ "1_Logic", "2_Logic", "3_Numeric", "4_Binary" }));
    EXPECT_EQ(block->ZgetOutputNames(), juce::StringArray({ "1_Numeric", "2_Numeric", "3_Binary" }));
    block->ZterminateProcessControl();
}

TEST(ZCTLULUA___CComponentTest, theLibraryTemplatePassesTheCompilerAndCopiesOneInputOfEachKind)
{
    ZControlBlockTest::LoadedLibraries libraries;
    const auto* definition
        = dynamic_cast<const ZDSPModuleDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(800800));
    ASSERT_NE(definition, nullptr);
    const auto* parameter = definition->ZgetParameterDefinition(0);
    ASSERT_NE(parameter, nullptr);
    const auto script = parameter->ZgetDefaultValue().toString();
    EXPECT_TRUE(script.contains("local inputs = ...")) << script;

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("template.lua");
    ASSERT_TRUE(file.replaceWithText(script));
    juce::uint32 exitCode = 1;
    const auto output = ZrunTool({ "luac5.3", "-p", file.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << output;

    // A new block takes the template as its script.
    ScriptBlock lua({});
    EXPECT_EQ(lua.block->ZgetScript(), script);
    lua.runner->write(ScriptBlock::numericIn, -4.5);
    lua.runner->write(ScriptBlock::binaryIn, juce::MemoryBlock("xyz", 3));
    lua.toggle();
    EXPECT_TRUE(lua.reports().empty()) << ::testing::PrintToString(lua.reports());
    EXPECT_FALSE(lua.block->ZhasScriptError());
    EXPECT_EQ(lua.runner->values[ScriptBlock::logicOut], juce::var(true));
    EXPECT_EQ((double) lua.runner->values[ScriptBlock::numericOut], -4.5);
    const auto* bytes = lua.runner->values.getReference(ScriptBlock::binaryOut).getBinaryData();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, juce::MemoryBlock("xyz", 3));
}

namespace
{
// Counts of the native functions the scripts below call on entry and on exit.
std::atomic<int> inside { 0 }, entries { 0 };
std::atomic<bool> overlapped { false };
} // namespace

TEST(ZCTLULUA___CComponentTest, blocksOnTwoThreadsNeverEnterLuaTogether)
{
    // Each run counts itself in and out; a second entry while one is inside would see the count
    // above one (and, without the lock, corrupt the state). Each block also counts its own runs in
    // a global of its own.
    const char* script = R"(countIn()
local sum = 0
for k = 1, 2000 do sum = sum + k end
countOut()
runs = (runs or 0) + 1
return {}, "")";
    ScriptBlock first(script, 41);
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        auto* lua = ZLuaBlockState::Zget();
        lua->ZregisterFunction("countIn",
                               [](lua_State*)
                               {
                                   if (++inside > 1)
                                       overlapped = true;
                                   ++entries;
                                   return 0;
                               });
        lua->ZregisterFunction("countOut",
                               [](lua_State*)
                               {
                                   --inside;
                                   return 0;
                               });
    }
    auto second = ZModelTest::make<ZCTLULUA___CComponent>(800800);
    ASSERT_NE(second, nullptr);
    second->ZsetCompID(42);
    second->ZsetCustomCounts(17, 1, 0);
    second->ZreConstructIOPointsFromDefinition();
    second->ZsetInputBuffer(0, 2);
    second->ZsetModuleLevelValue(0, script);
    ZControlBlockTest::TestControlRunner other({ second.get() });
    other.start();

    constexpr int passes = 300;
    std::thread worker([&other] {
        for (int i = 0; i < passes; ++i)
        {
            other.write(2, i % 2 == 0);
            other.pass();
        }
    });
    for (int i = 0; i < passes; ++i)
        first.toggle();
    worker.join();

    EXPECT_EQ(entries, 2 * passes);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(blockGlobal(*first.block, "runs"), juce::String(passes));
    EXPECT_EQ(blockGlobal(*second, "runs"), juce::String(passes));
    EXPECT_FALSE(first.block->ZhasScriptError());
    EXPECT_FALSE(second->ZhasScriptError());
    other.stop();
}
