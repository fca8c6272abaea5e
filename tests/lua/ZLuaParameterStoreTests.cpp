#include "lua/ZLuaParameterStore.h"

#include "ZLuaTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ZLuaParameterStoreTest, parametersAreSetReadAndRemovedByExactName)
{
    ZLuaParameterStore store;
    store.ZsetValue("Gain", "3");
    store.ZsetValue("Mute", "TRUE");
    store.ZsetValue("Gain", "4");

    juce::String value;
    ASSERT_TRUE(store.ZgetValue("Gain", value));
    EXPECT_EQ(value, "4");
    EXPECT_FALSE(store.ZgetValue("gain", value));

    juce::StringArray names, values;
    store.ZgetAll(names, values);
    EXPECT_EQ(names, juce::StringArray({ "Gain", "Mute" }));
    EXPECT_EQ(values, juce::StringArray({ "4", "TRUE" }));

    EXPECT_TRUE(store.ZremoveValue("Gain"));
    EXPECT_FALSE(store.ZremoveValue("Gain"));
    store.ZgetAll(names, values);
    EXPECT_EQ(names, juce::StringArray({ "Mute" }));
}

TEST(ZLuaParameterStoreTest, scriptThreadsMaySetAtOnce)
{
    ZLuaParameterStore store;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 200; ++i)
                store.ZsetValue("p" + juce::String(i % 50), juce::String(t));
        });
    for (auto& thread : threads)
        thread.join();

    juce::StringArray names, values;
    store.ZgetAll(names, values);
    EXPECT_EQ(names.size(), 50);
    EXPECT_EQ(values.size(), 50);
}

//==============================================================================
namespace
{
const std::string fileStart = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n"
                              "  <ZANVOR_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"TolvenConsole\" "
                              "XML_APP_VERSION=\"4.13.0\" XML_OEM_ID=\"0\"></ZANVOR_HEADER>";
} // namespace

TEST(ZLuaParameterStoreTest, scriptsSetReplaceAndRemoveParametersAndEachChangeIsSaved)
{
    ZLuaTest::ScriptBlock lua(R"(local results = {
  ZSetParameter("Gain", "3"), ZSetParameter("Mute", 1), ZSetParameter("Gain", 4.5),
  ZGetParameter("Gain"), ZGetParameter("gain"), ZGetParameter(""), ZGetParameter(), ZGetParameter({}),
  ZSetParameter("", "x"), ZSetParameter("Left"), ZSetParameter({}, "x"), ZSetParameter("Tab", {}),
  ZRemoveParameter("Nothing"), ZRemoveParameter(""), ZRemoveParameter(2)
}
for i = 1, #results do results[i] = tostring(results[i]) end
return {}, table.concat(results, ","))");
    lua.toggle();
    EXPECT_EQ(lua.block->ZgetDebugText(), "true,true,true,4.5,,,,,false,false,false,false,false,false,false");
    EXPECT_EQ(ZreadFileBytes(ZLuaTest::ScriptBlock::parameterFile()),
              fileStart + "\n<PARAM  NAME=\"Gain\" VALUE=\"4.5\"></PARAM>\n<PARAM  NAME=\"Mute\" VALUE=\"1\"></PARAM></ZANVOR>");

    lua.block->ZupdateControlParameter(255, 0, 0, "return {}, tostring(ZRemoveParameter(\"Gain\"))");
    lua.toggle();
    EXPECT_EQ(lua.block->ZgetDebugText(), "true");
    const auto file = ZLuaTest::ScriptBlock::parameterFile();
    EXPECT_EQ(ZreadFileBytes(file), fileStart + "\n<PARAM  NAME=\"Mute\" VALUE=\"1\"></PARAM></ZANVOR>");
    EXPECT_EQ(file.getParentDirectory().findChildFiles(juce::File::findFiles, false, "temp_*").size(), 0)
        << "no temporary file stays";

    juce::uint32 exitCode = 1;
    const auto lint = ZrunTool({ "xmllint", "--noout", file.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << lint;
}

TEST(ZLuaParameterStoreTest, anEmptyNameWritesNoFileAndMarkupCharactersRoundTrip)
{
    ZLuaTest::ScriptBlock lua("return {}, tostring(ZSetParameter(\"\", \"x\"))");
    lua.toggle();
    EXPECT_EQ(lua.block->ZgetDebugText(), "false");
    EXPECT_FALSE(ZLuaTest::ScriptBlock::parameterFile().exists());

    lua.block->ZupdateControlParameter(255, 0, 0, R"(ZSetParameter("a&<>\"'b", "v&<>\"'w")
ZSetParameter("plain", "caf\u{E9}")
return {}, "")");
    lua.toggle();
    ASSERT_FALSE(lua.block->ZhasScriptError()) << lua.block->ZgetDebugText();

    juce::uint32 exitCode = 1;
    const auto parsed = ZrunPython("import xml.etree.ElementTree as E, json\n"
                                   "root = E.parse('" + ZLuaTest::ScriptBlock::parameterFile().getFullPathName()
                                       + "').getroot()\n"
                                         "print(json.dumps([[p.get('NAME'), p.get('VALUE')] for p in root.iter('PARAM')]))",
                                   exitCode);
    EXPECT_EQ(exitCode, 0u) << parsed;
    EXPECT_EQ(parsed, "[[\"a&<>\\\"'b\", \"v&<>\\\"'w\"], [\"plain\", \"caf\\u00e9\"]]");
}

TEST(ZLuaParameterStoreTest, theStoreAndTheNumberOfSavesInOneRunAreBounded)
{
    // The store holds at most 1 MB of names and values; it lives outside the Lua state's cap.
    // Saving and writing out 600 KB values can take longer than a second of CPU on a loaded,
    // sanitized build, so this part runs with a roomy time bound: it is about the store's cap.
    ZLuaTest::ScriptBlock lua({});
    ZLuaState::Limits roomy;
    roomy.milliseconds = 30'000;
    lua.restart(R"(local big = string.rep("v", 600 * 1024)
local first, second = ZSetParameter("a", big), ZSetParameter("b", big)
return {}, tostring(first) .. " " .. tostring(second) .. " " .. tostring(ZSetParameter("small", "1")))",
                roomy);
    lua.toggle();
    EXPECT_EQ(lua.block->ZgetDebugText(), "true false true");
    juce::StringArray names, values;
    ZLuaParameterStore::ZgetBlockParameters().ZgetAll(names, values);
    EXPECT_EQ(names, juce::StringArray({ "a", "small" }));

    // Every save counts against the run's instruction bound, so endless saving ends.
    lua.restart("while true do ZSetParameter(\"n\", \"v\") end");
    lua.toggle();
    EXPECT_TRUE(lua.block->ZhasScriptError());
    EXPECT_TRUE(lua.block->ZgetDebugText().contains("run bound")) << lua.block->ZgetDebugText();
}
