#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "panels/ZPanelTestSupport.h"

#include "app/ZXMLFile.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "model/ZWebPageMap.h"
#include "panels/ZControlMiniControls.h"
#include "panels/ZControlPanelKinds.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZModelTest;
using ZPanelTest::zanvorParameter;

namespace
{
/** A mini dial read from its element: any control writes the same web fields. */
std::unique_ptr<ZControlMiniControlComponent> miniControl(int definitionId, const std::string& attributes)
{
    auto made = make<ZControlMiniControlComponent>(definitionId);
    EXPECT_NE(made, nullptr);
    auto element = parse("<COMPONENT DEF_ID=\"" + std::to_string(definitionId)
                         + "\" X=\"1\" Y=\"2\" WIDTH=\"60\" HEIGHT=\"40\"" + attributes + "/>");
    EXPECT_TRUE(made->ZloadXML(*element));
    return made;
}

/** A control whose page entry is its fields alone, so that a test reads the fields every control
    writes as one script object. */
class WebTestFieldsControl : public ZControlMiniControlComponent
{
public:
    static constexpr int definitionId = 9200062;

    bool ZgenerateWebFiles(juce::OutputStream* html, juce::OutputStream* script, ZWebPageMap* pageMap, int& pageNumber,
                           int&) override
    {
        return zwriteWebFields(html, script, pageMap, pageNumber);
    }
};

/** The fields control, defined and made by the factory while it lives. */
struct FieldsControls
{
    FieldsControls() { definitions.define(WebTestFieldsControl::definitionId); }

    std::unique_ptr<ZControlMiniControlComponent> make(const std::string& attributes)
    {
        return miniControl(WebTestFieldsControl::definitionId, attributes);
    }

    ScopedDefinitions definitions;
    ZObjectFactory::ZScopedTestClass factoryClass { ZObjectFactory::Zget(),
                                                    "WebTestFieldsControl",
                                                    { WebTestFieldsControl::definitionId },
                                                    [](const ZFactoryArgument&) -> ZFactoryObject*
                                                    { return new WebTestFieldsControl(); } };
};

std::string entryOf(ZSizableComponent& control, ZWebPageMap& pages, int pageNumber)
{
    juce::MemoryOutputStream html, script;
    int objectIndex = 0;
    EXPECT_TRUE(control.ZgenerateWebFiles(&html, &script, &pages, pageNumber, objectIndex));
    return script.toString().toStdString();
}

std::string dspLinesOf(ZSizableComponent& control, ZWebPageMap& pages)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(control.ZwriteWebServerDSPEntry(stream, &pages));
    return stream.toString().toStdString();
}
} // namespace

TEST(ControlWebEntries, EntriesOfEveryBindingAreScriptObjectsWithTheirFields)
{
    FieldsControls controls; // the web lines are written only for defined widgets
    auto unbound = controls.make("");
    auto bound = controls.make(" MAX=\"10\" MIN=\"-5\" STEP=\"1\"");
    bound->ZaddDSPParameter(*zanvorParameter("Gain\"&<'\\", 4, 0x0A0B0C));
    bound->ZaddDSPParameter(*zanvorParameter("Mute", 5, 0x0A0B0C));
    auto lua = controls.make("");
    lua->ZcreateLuaDriverParameter();
    dynamic_cast<ZDSPGenericParameterID*>(lua->ZgetParameter(0))->ZsetKeyStringValue(0, "vol\"</script>");
    lua->ZsetGenericDriverID(12);
    auto kelbrandor = controls.make(" KELBRANDOR=\"TRUE\"");
    ZDSPKelbrandorParameterID resource;
    resource.ZsetAWModuleName("Mix\"er");
    resource.ZsetAWControlName("gain");
    kelbrandor->ZaddDSPParameter(resource);

    ZWebPageMap pages;
    std::string script = "var G_objectList = [";
    for (auto* control : { unbound.get(), bound.get(), lua.get(), kelbrandor.get() })
        script += "\n{" + entryOf(*control, pages, 2) + "},";
    script += "\n];\nconsole.log(JSON.stringify(G_objectList.map(o => [o.numParam, o.device, o.kelbrandorControl,"
              " o.protocolTarget, o.modName, o.param, o.uimax, o.uimin, o.unit, o.nonControl])));\n";

    const auto file = juce::File::createTempFile(".js");
    file.replaceWithText(script);
    juce::uint32 exitCode = 0;
    const auto checked = ZrunTool({ "node", "--check", file.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << checked << script;
    const auto output = ZrunTool({ "node", file.getFullPathName() }, exitCode);
    file.deleteFile();
    EXPECT_EQ(exitCode, 0u) << output;

    // Unbound controls end their entry; the texts come back exactly as they were.
    EXPECT_TRUE(output.startsWith("[[0,null,null,null,null,null,null,null,null,null],"
                                  "[2,[\"0x0000000A0B0C\",\"0x0000000A0B0C\"],false,null,[\"Gain\\\"&<'\\\\\",\"Mute\"]"
                                  ",[4,5],10,-5,\"\",false],"))
        << output;
    EXPECT_TRUE(output.contains(",true,[\"vol\\\"</script>\"],null,null,")) << output;
    EXPECT_TRUE(output.contains(",true,[\"/rovoz/Mix\\\"er/gain")) << output;
    EXPECT_NE(script.find("device:[\"0x0000000A0B0C\", \"0x0000000A0B0C\"]"), std::string::npos) << script;
    EXPECT_NE(script.find("\nnumParam:0\n"), std::string::npos);
    EXPECT_EQ(script.find(",\n,\n"), std::string::npos);
    EXPECT_EQ(pages.ZgetNumEntries(), 4); // two parameters of one control, the driver's, the resource's
}

TEST(ControlWebEntries, OneLinePerParameterNamesEveryPageThatShowsIt)
{
    FieldsControls controls; // the web lines are written only for defined widgets
    auto first = controls.make("");
    first->ZaddDSPParameter(*zanvorParameter("Mix \"&<", 4, 0x1234));
    auto second = controls.make("");
    second->ZaddDSPParameter(*zanvorParameter("Mix \"&<", 4, 0x1234));
    second->ZaddDSPParameter(*zanvorParameter("Mix \"&<", 6, 0x1234));

    ZWebPageMap pages;
    entryOf(*first, pages, 0);
    entryOf(*second, pages, 2);
    const auto lines = dspLinesOf(*first, pages) + dspLinesOf(*second, pages);
    EXPECT_EQ(lines,
              "<DSP DEV=\"0x000000001234\" NAME=\"Mix &quot;&amp;&lt;\" MT=\"7\" MOD=\"3\" CH=\"1\" AUX=\"2\" "
              "PARAM=\"4\" PAGE=\"0, 2\" ></DSP>\n"
              "<DSP DEV=\"0x000000001234\" NAME=\"Mix &quot;&amp;&lt;\" MT=\"7\" MOD=\"3\" CH=\"1\" AUX=\"2\" "
              "PARAM=\"6\" PAGE=\"2\" ></DSP>\n");
    EXPECT_EQ(pages.ZgetNumEntries(), 0);

    // The lines, framed as the device's configuration, are XML that a parser outside the program reads.
    const auto conf = "<ZANVOR><DSP_DATA>\n" + lines + "</DSP_DATA></ZANVOR>";
    const auto file = juce::File::createTempFile(".conf");
    file.replaceWithText(conf);
    juce::uint32 exitCode = 0;
    const auto parsed = ZrunPython("import xml.etree.ElementTree as E\n"
                                   "r = E.parse('"
                                       + file.getFullPathName()
                                       + "').getroot()\n"
                                         "print('|'.join(d.get('NAME') + '/' + d.get('PAGE') for d in r.iter('DSP')))",
                                   exitCode);
    file.deleteFile();
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(parsed, "Mix \"&</0, 2|Mix \"&</2");
}

TEST(ControlWebEntries, PagesWriteTheLinesOfTheirChildrenInDisplayOrder)
{
    FieldsControls controls; // the web lines are written only for defined widgets
    auto panel = make<ZControlPanelContainer>(130015);
    ASSERT_NE(panel, nullptr);
    auto* a = panel->ZadoptChild(controls.make(""));
    auto* b = panel->ZadoptChild(controls.make(""));
    a->ZaddDSPParameter(*zanvorParameter("A", 1, 1));
    b->ZaddDSPParameter(*zanvorParameter("B", 1, 1));
    panel->ZsetChildDisplayOrder(b, 0);

    ZWebPageMap pages;
    entryOf(*a, pages, 1);
    entryOf(*b, pages, 1);
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(panel->ZwriteChildrenControlConfig(stream, &pages));
    const auto text = stream.toString();
    EXPECT_LT(text.indexOf("NAME=\"B\""), text.indexOf("NAME=\"A\"")) << text;
}

TEST(ControlWebEntries, AControlWithoutAWebFormWritesNothingAndBindsNoPage)
{
    ScopedDefinitions definitions;
    definitions.define(113001);
    auto dial = miniControl(113001, " MAX=\"10\" MIN=\"0\" STEP=\"1\"");
    dial->ZaddDSPParameter(*zanvorParameter("Gain", 4, 0x0A0B0C));

    ZWebPageMap pages;
    juce::MemoryOutputStream html, script;
    int pageNumber = 0, objectIndex = 3;
    EXPECT_TRUE(dial->ZgenerateWebFiles(&html, &script, &pages, pageNumber, objectIndex));
    EXPECT_EQ(script.toString(), "");
    EXPECT_EQ(html.toString(), "");
    EXPECT_EQ(objectIndex, 3);
    EXPECT_EQ(pages.ZgetNumEntries(), 0);
    EXPECT_EQ(dspLinesOf(*dial, pages), "");
}

TEST(MiniPanelImages, RecordsMatchAnIndependentEncoder)
{
    auto action = miniControl(113000,
                              " MAX=\"100\" MIN=\"-20\" STEP=\"5\" VALUE=\"40\" CONTROLLER_ID=\"3\" REVERSE=\"1\""
                              " AS_ACTION=\"TRUE\"");
    action->ZaddDSPParameter(
        *zanvorParameter(juce::String(juce::CharPointer_UTF8("Ga\xc3\xafn0123")), 4, 0x010203040506));
    auto toggle = miniControl(113000, " MAX=\"1\" MIN=\"0\" STEP=\"1\" CONTROLLER_ID=\"4\"");
    toggle->ZaddDSPParameter(*zanvorParameter("Mute", 9, 0x0A));
    auto dial = miniControl(113001, " MAX=\"10\" MIN=\"0\" STEP=\"2\" CONTROLLER_ID=\"5\" TO_ALL_DEVICES=\"TRUE\"");
    dial->ZaddDSPParameter(*zanvorParameter("Vol", 1, 0x0B));
    auto unbound = miniControl(113001, "");

    ZQuarvineMiniPanelConfig image;
    image.ZclearData();
    for (auto* control : { action.get(), toggle.get(), dial.get(), unbound.get() })
        EXPECT_TRUE(control->ZwriteMiniPanelRecords({ 0x21, 0x22 }, image));
    ASSERT_EQ(image.ZgetDataSize(), 5u * 64u);

    const auto hex = juce::String::toHexString(image.ZgetData(), 5 * 64, 0);
    juce::uint32 exitCode = 0;
    const auto expected =
        ZrunPython("import sys\nsys.dont_write_bytecode = True\nsys.path.insert(0, r'"
                       + ZgetSourceTreeFolder().getChildFile("tests/panels").getFullPathName() + "')\n" + R"PY(
from mini_panel_records import rec, unbound
out = rec(0x010203040506, 3, 7, 'Ga\u00efn0123', 1, 2, 4, 100, -20, 5, 40, 3, 1)
out += rec(0x0A, 3, 7, 'Mute', 1, 2, 9, 1, 0, 1, -1, 4, 0)
out += rec(0x21, 3, 7, 'Vol', 1, 2, 1, 10, 0, 2, -1, 5, 0)
out += rec(0x22, 3, 7, 'Vol', 1, 2, 1, 10, 0, 2, -1, 5, 0)
out += unbound()
print(out.hex())
)PY",
                   exitCode);
    EXPECT_EQ(exitCode, 0u) << expected;
    EXPECT_EQ(hex, expected);
}

TEST(MiniPanelImages, ACompileThatRunsOutOfRecordsSaysWhichControlWasLeftOut)
{
    ZDeviceTables tables;
    auto panel = make<ZControlPanelMiniContainer>(130004);
    ASSERT_NE(panel, nullptr);
    int errorLevel = 0;
    juce::String messages;
    EXPECT_FALSE(panel->ZgenerateMiniPanelConfig(nullptr, tables, nullptr, errorLevel, messages));
    EXPECT_EQ(errorLevel, 2);
    EXPECT_EQ(messages, ZgetMessageText(71) + "MINI0001\n");

    for (int i = 0; i < 240; ++i)
        panel->ZadoptChild(miniControl(113001, ""));
    ZQuarvineMiniPanelConfig image;
    errorLevel = 0;
    messages.clear();
    EXPECT_TRUE(panel->ZcompileMiniPanelConfig(nullptr, tables, &image, errorLevel, messages));
    EXPECT_EQ(errorLevel, 0);
    EXPECT_TRUE(image.ZisFull());

    panel->ZadoptChild(miniControl(113000, " MINI_LABEL=\"Last key\""));
    EXPECT_FALSE(panel->ZgenerateMiniPanelConfig(nullptr, tables, &image, errorLevel, messages));
    EXPECT_EQ(errorLevel, 2);
    EXPECT_EQ(messages, ZgetMessageText(76) + ": Last key\n");
    EXPECT_EQ(image.ZgetDataSize(), 15360u);
}
