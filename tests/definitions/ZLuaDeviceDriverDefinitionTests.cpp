#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "dspdata/ZAttributeValueList.h"

#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "platform/ZUserFolders.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Driver = ZLuaDeviceDriverDefinition;

std::string written(const Driver& driver)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(driver.ZwriteXMLAttribute(stream));
    return stream.toString().toStdString();
}

std::unique_ptr<Driver> readDriver(const std::string& xml, int* result = nullptr)
{
    auto parsed = ZXMLReader::ZparseBytes(xml.data(), xml.size(), "driver");
    EXPECT_NE(parsed.document, nullptr) << parsed.error;
    auto driver = std::make_unique<Driver>();
    const int id = driver->ZloadXML(parsed.document.get());
    if (result != nullptr)
        *result = id;
    return driver;
}

/** A driver whose texts, counts and flags are all empty: what the written form of the plainest
    driver is checked against. */
std::unique_ptr<Driver> emptyDriver(int id)
{
    int result = 0;
    auto driver = readDriver("<DEFINITION ID=\"" + std::to_string(id) + "\"/>", &result);
    EXPECT_EQ(result, id);
    return driver;
}

const char* const scriptWithEverything = "-- a \"quoted\" & <tagged> line\nlocal x = 1 > 0\r\nreturn 'it''s'\n";
} // namespace

TEST(ZLuaDeviceDriverDefinitionTest, thePlainestDriverWritesTheInheritedAttributesAndOnlyItsSignature)
{
    const auto driver = emptyDriver(4000001);
    EXPECT_EQ(written(*driver), "\n<DEFINITION ID=\"4000001\" NAME=\"\" DESC=\"\" CAT1=\"\" CAT2=\"\" MANUFACTURER=\"\" OEM=\"\""
                                " REGION=\"\" BOOT_ID=\"0x0000\" CTL_DRIVER_TYPE=\"0\" CTL_PCOL=\"9999999\" SIGN=\"\"\n>"
                                "\n</DEFINITION>");
}

TEST(ZLuaDeviceDriverDefinitionTest, aFullDriverWritesEveryPieceInOrderAndReadsBackTheSame)
{
    auto driver = emptyDriver(4500007);
    driver->ZsetName("Projector & Co");
    driver->ZsetSignature("a\"b<c"); // escaped like every other text
    driver->ZsetNumInputs(2);
    driver->ZsetNumNetOutputs(3);
    driver->ZsetVersion("1.2.3");
    driver->ZsetAuthor("ann");
    driver->ZsetCreatedDate("2026-01-02 03:04:05");
    driver->ZsetCustom(true);
    driver->ZsetScript(scriptWithEverything);
    int index = -1;
    driver->ZaddParameter(index)->ZsetName("Port");

    const auto text = written(*driver);
    EXPECT_EQ(text, "\n<DEFINITION ID=\"4500007\" NAME=\"Projector &amp; Co\" DESC=\"\" CAT1=\"\" CAT2=\"\" MANUFACTURER=\"\""
                    " OEM=\"\" REGION=\"\" BOOT_ID=\"0x0000\" CONF_MAP=\"TRUE\" CTL_DRIVER_TYPE=\"0\" CTL_PCOL=\"9999999\""
                    " SIGN=\"a&quot;b&lt;c\" NUM_IN=\"2\" NUM_NET_OUT=\"3\" VERSION=\"1.2.3\" AUTHOR=\"ann\""
                    " C_DATE=\"2026-01-02 03:04:05\" CUSTOM=\"TRUE\" \nLUA_SCRIPT=\"-- a &quot;quoted&quot; &amp; &lt;tagged&gt; line&#10;"
                    "local x = 1 &gt; 0&#13;&#10;return &apos;it&apos;&apos;s&apos;&#10;\"\n>"
                    "\n<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"Port\" DEFAULT=\"Default\"></DEVICE_PARAM_ID>"
                    "\n</DEFINITION>");

    const auto again = readDriver(text);
    EXPECT_EQ(again->ZgetScript(), scriptWithEverything);
    EXPECT_EQ(again->ZgetSignature(), "a\"b<c");
    EXPECT_EQ(again->ZgetName(), "Projector & Co");
    EXPECT_EQ(again->ZgetParameterName(0), "Port");
    EXPECT_EQ(written(*again), text);

    // An outside checker agrees that the framed file is well-formed XML.
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("driver.xml");
    juce::MemoryOutputStream stream;
    ZwriteXMLFileHeader(stream, ZXML_TYPE_LUA_DRIVER);
    stream << "\n<LIBRARY>\n<DRIVER_DEF>" << juce::String::fromUTF8(text.data(), (int) text.size()) << "\n</DRIVER_DEF>\n</LIBRARY>\n";
    ZwriteXMLFileFooter(stream);
    ASSERT_TRUE(file.replaceWithData(stream.getData(), stream.getDataSize()));
    juce::uint32 exitCode = 1;
    const auto output = ZrunTool({ "xmllint", "--noout", file.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
}

TEST(ZLuaDeviceDriverDefinitionTest, readingKeepsTheDownloadAddressDropsNegativeParametersAndRefusesOtherIds)
{
    auto driver = emptyDriver(4000002);
    driver->ZsetDownloadURL("https://updates.example/driver.xml");
    driver->ZsetSignature("old");

    int result = 0;
    const auto xml = std::string("<DEFINITION ID=\"4000002\" NUM_IN=\"70000\" CUSTOM=\"true\">"
                                 "<DEVICE_PARAM_ID ID=\"0\" NAME=\"A\"/><DEVICE_PARAM_ID ID=\"-1\" NAME=\"B\"/>"
                                 "<DEVICE_PARAM_ID NAME=\"C\"/><DEVICE_PARAM_ID ID=\"5\" NAME=\"D\"/></DEFINITION>");
    auto parsed = ZXMLReader::ZparseBytes(xml.data(), xml.size(), "driver");
    result = driver->ZloadXML(parsed.document.get());
    EXPECT_EQ(result, 4000002);
    EXPECT_EQ(driver->ZgetDownloadURL(), "https://updates.example/driver.xml") << "kept when absent";
    EXPECT_EQ(driver->ZgetSignature(), "") << "a missing SIGN empties it";
    EXPECT_FALSE(driver->ZisCustom()) << "only TRUE counts";
    EXPECT_EQ(driver->ZgetNumInputs(), 65535) << "held to 16 bits";
    ASSERT_EQ(driver->ZgetParameterCount(), 2);
    EXPECT_EQ(driver->ZgetParameterName(0), "A");
    EXPECT_EQ(driver->ZgetParameterName(1), "D");

    // A driver file may carry any id; only the driver range reads.
    for (const int id : { 0, 700000, 3999999, 6000000 })
    {
        readDriver("<DEFINITION ID=\"" + std::to_string(id) + "\"/>", &result);
        EXPECT_EQ(result, 0) << id;
    }
}

TEST(ZLuaDeviceDriverDefinitionTest, theSignatureIsTheMD5ThatPythonComputesOverTheFourTexts)
{
    struct Case
    {
        const char *description, *manufacturer, *author, *created;
    };
    const Case cases[] {
        { "", "", "", "" },
        { "Custom Lua Driver", "User Defined", "ann", "2026-12-14 10:00:00" },
        { "Caf\xc3\xa9 \xe6\x97\xa5", "M&M", "\"x\"", "" },
    };
    for (const auto& c : cases)
    {
        auto driver = emptyDriver(4500001);
        driver->ZsetDescription(juce::String::fromUTF8(c.description));
        driver->ZsetManufacturer(juce::String::fromUTF8(c.manufacturer));
        driver->ZsetAuthor(juce::String::fromUTF8(c.author));
        driver->ZsetCreatedDate(juce::String::fromUTF8(c.created));
        const auto signature = driver->ZcomputeSignature();

        juce::uint32 exitCode = 1;
        const auto joined = juce::String::fromUTF8(c.description) + juce::String::fromUTF8(c.manufacturer)
                          + juce::String::fromUTF8(c.author) + juce::String::fromUTF8(c.created);
        const auto expected = ZrunPython("import hashlib,base64\nprint(hashlib.md5(base64.b64decode('"
                                             + juce::Base64::toBase64(joined.toRawUTF8(), joined.getNumBytesAsUTF8())
                                             + "')).hexdigest())",
                                         exitCode);
        EXPECT_EQ(exitCode, 0u);
        EXPECT_EQ(signature, expected) << c.description;

        // The modified date and the script are not part of it.
        driver->ZsetModifiedDate("2030-01-01 00:00:00");
        driver->ZsetScript("return");
        EXPECT_EQ(driver->ZcomputeSignature(), signature);
    }
    EXPECT_EQ(Driver::ZmakeSignature({}, {}, {}, {}), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(ZLuaDeviceDriverDefinitionTest, aNewDriverCarriesTheTemplateWithNamesThatAreFree)
{
    ZLuaDeviceDriverDefinitionLibrary library; // empties the process-wide name tables
    const Driver first;
    EXPECT_EQ(first.ZgetName(), "NewDriver");
    EXPECT_EQ(first.ZgetDescription(), "Custom Lua Driver");
    EXPECT_EQ(first.ZgetCategory1(), "Custom Defined");
    EXPECT_EQ(first.ZgetCategory2(), "Others");
    EXPECT_FALSE(first.ZisHidden());
    EXPECT_EQ(first.ZgetManufacturer(), "User Defined");
    EXPECT_FALSE(first.ZneedsConfigurationMap());
    EXPECT_TRUE(first.ZneedsControlMap());
    EXPECT_EQ(first.ZgetBootID(), 0x4001);
    EXPECT_EQ(first.ZgetControlDriverType(), 1);
    EXPECT_EQ(first.ZgetControlProtocolID(), 0);
    EXPECT_EQ(first.ZgetMasterCardName(), "CARD_CUSTOM_MASTER");
    EXPECT_EQ(first.ZgetScript(), Driver::ZgetScriptTemplate());
    EXPECT_EQ(first.ZgetVersion(), "1.0.0");
    const auto login = ZgetUserLoginName();
    EXPECT_EQ(first.ZgetAuthor(), login.length() <= 254 ? login : juce::String());
    EXPECT_EQ(first.ZgetCreatedDate().length(), 19);
    EXPECT_EQ(first.ZgetModifiedDate(), first.ZgetCreatedDate());
    EXPECT_TRUE(first.ZisCustom());
    EXPECT_EQ(first.ZgetParameterCount(), 0);

    // The template only reads the tables; a registered driver holding the texts pushes the next one on.
    auto registered = std::make_unique<Driver>();
    registered->ZsetID(4500001);
    library.zaddDefinition(std::move(registered));
    const Driver second;
    EXPECT_EQ(second.ZgetName(), "NewDriver-1");
    EXPECT_EQ(second.ZgetDescription(), "Custom Lua Driver-1");

    auto renamed = emptyDriver(4500002);
    renamed->ZsetName("NewDriver");
    renamed->ZresolveRenamedTexts();
    EXPECT_EQ(renamed->ZgetName(), "NewDriver-1");
    EXPECT_EQ(renamed->ZgetDescription(), "") << "an empty description is free";
}

TEST(ZLuaDeviceDriverDefinitionTest, theTemplateScriptCompilesPassesLuacheckAndRunsEveryFunction)
{
    ZTempFolder folder;
    const auto script = folder.ZgetChildFile("template.lua");
    ASSERT_TRUE(script.replaceWithText(Driver::ZgetScriptTemplate()));
    juce::uint32 exitCode = 1;

    auto output = ZrunTool({ "luac5.3", "-p", script.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << output;

    // The runtime calls the entry points; ZConsoleLog and the G_ globals are the runtime's.
    output = ZrunTool({ "luacheck", "--no-color", "--allow-defined-top", "--ignore", "131", "212/deviceParamTable",
                        "--globals", "ZConsoleLog", "G_driverID", "G_deviceIP", "G_connectionID", "--",
                        script.getFullPathName() },
                      exitCode);
    EXPECT_EQ(exitCode, 0u) << output;

    const auto runner = folder.ZgetChildFile("run.lua");
    ASSERT_TRUE(runner.replaceWithText(
        "function ZConsoleLog(id, text) io.write('[', id, ']', text) end\n"
        "dofile(arg[1])\n"
        "LuaDriverInitialization(17, '10.77.0.2', { Port = '23' })\n"
        "LuaTCPServerConnectionCreatedCallback(1, 2)\n"
        "LuaTCPServerMessageReceivedCallback(1, 2, 'hello')\n"
        "LuaTCPServerConnectionClosedCallback(1, 2)\n"
        "LuaTCPClientMessageReceivedCallback(3, 'reply')\n"
        "LuaUDPServerMessageReceivedCallback(4, 'datagram')\n"
        "LuaUIUpdatedCallback('Volume', '-10')\n"
        "LuaTimerCallback()\n"
        "io.write('connection ', G_connectionID, '\\n')\n"));
    output = ZrunTool({ "lua5.3", runner.getFullPathName(), script.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output, "[17]Starting Lua Script initialization for processor ID : 17 Device IP : 10.77.0.2\n"
                      "[17]In LuaTCPServerConnectionCreatedCallback server ID : 1 Connection ID : 2\n"
                      "[17]In LuaTCPServerMessageReceivedCallback server ID : 1 Connection ID : 2\n"
                      "[17]hello\n"
                      "[17]In LuaTCPServerConnectionClosedCallback server ID : 1 Connection ID : 2\n"
                      "[17]In LuaTCPClientMessageReceivedCallback client ID : 3\n"
                      "[17]reply\n"
                      "[17]In LuaUDPServerMessageReceivedCallback server ID : 4\n"
                      "[17]datagram\n"
                      "[17]In LuaUIUpdatedCallback processor ID : 17\n"
                      "[17]In LuaUIUpdatedCallback ObjectName : Volume\n"
                      "[17]In LuaUIUpdatedCallback Data : -10\n"
                      "[17]In LuaTimerCallback\n"
                      "connection 0\n");

    // Eight functions, each after a comment block framed by lines of 82 dashes.
    const auto dashes = juce::String::repeatedString("-", 82);
    EXPECT_EQ(juce::StringArray::fromLines(Driver::ZgetScriptTemplate()).indexOf(dashes), 0);
    int frames = 0;
    for (const auto& line : juce::StringArray::fromLines(Driver::ZgetScriptTemplate()))
        frames += line == dashes ? 1 : 0;
    EXPECT_EQ(frames, 16);
}

TEST(ZLuaDeviceDriverDefinitionTest, parametersAreNumberedByPositionAndCopiedDeeply)
{
    auto driver = emptyDriver(4500003);
    for (int expected = 0; expected < 3; ++expected)
    {
        int index = -1;
        auto* parameter = driver->ZaddParameter(index);
        EXPECT_EQ(index, expected);
        EXPECT_EQ(parameter->ZgetID(), expected);
        EXPECT_EQ(parameter->ZgetName(), "New Parameter");
        EXPECT_EQ(parameter->ZgetType(), 12);
        EXPECT_EQ(parameter->ZgetDefaultValue(), "Default");
        parameter->ZsetName("P" + juce::String(expected));
    }

    EXPECT_FALSE(driver->ZremoveParameter(3));
    EXPECT_FALSE(driver->ZremoveParameter(-1));
    EXPECT_TRUE(driver->ZremoveParameter(1));
    ASSERT_EQ(driver->ZgetParameterCount(), 2);
    EXPECT_EQ(driver->ZgetParameter(1)->ZgetID(), 1);
    EXPECT_EQ(driver->ZgetParameterName(1), "P2");
    EXPECT_EQ(driver->ZgetParameter(2), nullptr);
    EXPECT_EQ(driver->ZgetParameterName(2), "");

    // The copy takes script, flag and parameters; the target's own identity texts stay.
    driver->ZsetScript("return 1");
    driver->ZsetVersion("9.9");
    auto target = emptyDriver(4500004);
    target->ZsetVersion("1.0");
    int index = 0;
    target->ZaddParameter(index);
    target->ZaddParameter(index);
    target->ZaddParameter(index);
    driver->ZcopyDefinition(target.get());
    EXPECT_EQ(target->ZgetScript(), "return 1");
    EXPECT_EQ(target->ZgetVersion(), "1.0");
    ASSERT_EQ(target->ZgetParameterCount(), 2);
    EXPECT_NE(target->ZgetParameter(0), driver->ZgetParameter(0));
    EXPECT_EQ(target->ZgetParameterName(1), "P2");

    // The network counts decide the configuration map.
    driver->ZsetNumNetOutputs(2);
    driver->ZsetNumNetInputs(0);
    EXPECT_TRUE(driver->ZneedsConfigurationMap());
    driver->ZsetNumNetOutputs(0);
    EXPECT_FALSE(driver->ZneedsConfigurationMap());
}

TEST(ZLuaDeviceDriverDefinitionTest, parameterDefaultsBecomeTypedValuesInParameterPositions)
{
    struct Case
    {
        int type;
        const char* defaultText;
        const char* value; // ZgetValueText
    };
    const Case cases[] {
        { 1, "0A ff\t1", "0a ff 01" },
        { 1, "", "00" },
        { 1, " \t", "00" }, // only separators: still one value, so later values keep their places
        { 11, "2", "FALSE" },
        { 11, "1", "TRUE" },
        { 3, "70000", "4464" },
        { 8, " -12abc", "-12" },
        { 10, "2.5e1", "25" },
        { 12, "Default", "Default" },
    };

    auto driver = emptyDriver(4500005);
    for (const auto& c : cases)
    {
        int index = 0;
        auto* parameter = driver->ZaddParameter(index);
        parameter->ZsetType(c.type);
        parameter->ZsetDefaultValue(c.defaultText);
    }
    int unknown = 0;
    driver->ZaddParameter(unknown)->ZsetType(42);

    ZAttributeValueList values;
    values.ZaddStringValue("stale");
    driver->ZapplyParametersTo(values);
    ASSERT_EQ(values.ZgetCount(), (int) std::size(cases)) << "the unknown type adds nothing";
    for (int i = 0; i < (int) std::size(cases); ++i)
    {
        EXPECT_EQ(values.ZgetKind(i), cases[i].type) << i;
        EXPECT_EQ(values.ZgetValueText(i), cases[i].value) << i;
    }
}

TEST(ZLuaDeviceDriverDefinitionTest, driverIdHelpersTellOfficialFromCustomAndCountCustomIdsUp)
{
    struct Case
    {
        int id;
        bool custom;
    };
    for (const auto& c : { Case { 4000000, false }, Case { 4499999, false }, Case { 4500000, true }, Case { 5999999, true },
                           Case { -1, true } /* unsigned comparison */ })
        EXPECT_EQ(ZisCustomLuaDriverID(c.id), c.custom) << c.id;

    struct Name
    {
        const char* name;
        int id;
    };
    for (const auto& c : { Name { "Lua_4000001.xml", 4000001 }, Name { "x/Lua_4500002.xml.bak", 4500002 },
                           Name { "Driver.xml", 0 }, Name { "Lua_.xml", 0 }, Name { "Lua_99999999999.xml", 2147483647 } })
        EXPECT_EQ(ZgetDriverIDFromCacheFileName(c.name), c.id) << c.name;
    EXPECT_EQ(Driver::ZgetCacheFileName(4000001), "Lua_4000001.xml");

    const auto next = ZgetNextCustomLuaDriverID();
    EXPECT_GE(next, 4500001u);
    ZraiseHighestCustomLuaDriverID((int) next + 10);
    EXPECT_EQ(ZgetNextCustomLuaDriverID(), next + 11);
    ZraiseHighestCustomLuaDriverID((int) next);
    EXPECT_EQ(ZgetNextCustomLuaDriverID(), next + 11) << "never lowered";
    ZraiseHighestCustomLuaDriverID(-5);
    ZraiseHighestCustomLuaDriverID(2000000000);
    EXPECT_EQ(ZgetNextCustomLuaDriverID(), next + 11) << "ids outside the driver range are not drivers";
}
