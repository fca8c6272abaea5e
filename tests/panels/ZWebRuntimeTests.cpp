#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "app/ZNamedResources.h"
#include "app/ZXMLFile.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZStaticNameTables.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZWebPageMap.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlLedComponent.h"
#include "panels/ZControlMeterComponent.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZControlPresetButtonComponent.h"
#include "panels/ZControlTextBoxComponent.h"
#include "panels/ZDrawingComponent.h"
#include "panels/ZWebPageEntry.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
/** A control whose page entry has a type only this test's widget script knows: the core's value
    path without the widgets of the control issues. */
class WebTestValueControl : public ZControlBaseComponent
{
public:
    static constexpr int definitionId = 9200061;

    bool ZgenerateWebFiles(juce::OutputStream* html, juce::OutputStream* script, ZWebPageMap* pageMap, int& pageNumber,
                           int& objectIndex) override
    {
        return ZWebPageEntry::Zwrite(
            html, script, objectIndex, "TestValue", ZgetCompID(),
            [&] { return ZControlBaseComponent::zwriteWebFields(html, script, pageMap, pageNumber); }, "",
            ZWebPageEntry::ZgetSingleBlock("Test Value", "ZTestValue", ZgetCompID()));
    }
};

constexpr const char* testValueWidget = R"(
(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;
    global.ZregisterWidget('TestValue', function (entry, element, core) {
        element.addEventListener('click', function () { core.ZsendValue(entry, 37); });
        return { ZshowValue: function (raw, display, text) { element.dataset.shown = text; } };
    });
})(window);
)";

juce::String embedded(const juce::String& fileName, bool& found)
{
    int size = 0;
    const char* bytes = ZgetNamedResource(ZtoResourceName(fileName).toRawUTF8(), size);
    found = bytes != nullptr;
    return found ? juce::String::fromUTF8(bytes, size) : juce::String();
}

/** Copies the embedded files of a table into the folder; the names not embedded are added to
    `missing`. */
template <typename Table>
void copyAssets(const Table& table, const juce::File& folder, juce::StringArray& missing)
{
    for (const char* name : table)
    {
        int size = 0;
        const char* bytes = ZgetNamedResource(ZtoResourceName(name).toRawUTF8(), size);
        if (bytes == nullptr)
            missing.addIfNotAlreadyThere(name);
        else
            ASSERT_TRUE(folder.getChildFile(name).replaceWithData(bytes, (size_t) size));
    }
}

juce::String runSiteCheck(const juce::StringArray& arguments)
{
    juce::StringArray command { "/usr/bin/python3",
                                ZgetSourceTreeFolder().getChildFile("tests/web/web_site_check.py").getFullPathName() };
    command.addArray(arguments);
    juce::uint32 exitCode = 0;
    const auto output = ZrunTool(command, exitCode, 180000).trim();
    return exitCode == 0 ? output : "exit " + juce::String(exitCode) + ": " + output;
}

/** The site as the device holds it, from the generated pages: the pages and their assets in the
    web root ("www"), the lists in "conf" beside it. Every style, script and picture the pages load
    must be embedded; a name that is not goes to `missing`. */
void writeSite(const juce::File& root, ZControlPanelWebContainer& firstPage, ZWebPageMap& pageMap,
               juce::StringArray& missing)
{
    const auto www = root.getChildFile("www");
    ASSERT_TRUE(ZControlPanelWebContainer::ZgetWebPanelFolder().getChildFile("web").copyDirectoryTo(www));
    for (const char* folder : { "styles", "javascript", "cgi", "images" })
        ASSERT_TRUE(www.getChildFile(folder).createDirectory().wasOk());
    copyAssets(ZNameTables::webPanelStyleFiles, www.getChildFile("styles"), missing);
    copyAssets(ZNameTables::webPanelScriptFiles, www.getChildFile("javascript"), missing);
    copyAssets(ZNameTables::webPanelCgiFiles, www.getChildFile("cgi"), missing);
    EXPECT_TRUE(missing.isEmpty()) << "not embedded: " << missing.joinIntoString(", ");

    juce::MemoryOutputStream config;
    ZwriteText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<DSP_DATA>\n", config);
    ASSERT_TRUE(firstPage.ZwriteChildrenControlConfig(config, &pageMap));
    ZwriteText("</DSP_DATA>\n</ZANVOR>", config);
    ASSERT_TRUE(root.getChildFile("conf/webserver.conf").create().wasOk());
    ASSERT_TRUE(root.getChildFile("conf/webserver.conf").replaceWithText(config.toString()));
    ASSERT_TRUE(root.getChildFile("conf/password.conf").replaceWithText("<ZANVOR>\n</ZANVOR>"));
}

juce::var jsonObject(std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    auto* made = new juce::DynamicObject();
    for (const auto& [name, value] : properties)
        made->setProperty(name, value);
    return juce::var(made);
}

/** Generates the page, writes its site (with the pictures of `images` in its image folder) and
    checks it in the browser with `cases`, to which the page's file, its index, the tolerated
    misses and the screenshot are added; the screenshot is kept where `screenshotVariable` names.
    The widget files named must be embedded. */
void checkPageInBrowser(ZControlPanelWebContainer& page, const juce::String& pageFile, const juce::var& cases,
                        std::initializer_list<const char*> widgetFiles, const char* screenshotVariable,
                        const ZQuarvinePanelImageConfig* images = nullptr)
{
    ZWebPageMap pageMap;
    int pageNumber = 0;
    ASSERT_TRUE(page.ZgenerateContainerWebFiles(&pageMap, pageNumber, ZControlPanelWebContainer::standardCore));
    ZTempFolder site;
    juce::StringArray missing;
    writeSite(site.ZgetFolder(), page, pageMap, missing);
    for (const char* name : widgetFiles)
        EXPECT_FALSE(missing.contains(name)) << name;
    for (int i = 0; images != nullptr && i < images->ZgetImages().size(); ++i)
    {
        const auto& bytes = images->ZgetImages()[i]->data;
        ASSERT_TRUE(site.ZgetChildFile("www/images/PanelImage_" + juce::String(i + 1) + ".img")
                        .replaceWithData(bytes.getData(), bytes.getSize()));
    }

    juce::Array<juce::var> tolerated;
    for (const auto& name : missing)
        tolerated.add(name);
    const auto screenshot = site.ZgetChildFile("page.png");
    auto* properties = cases.getDynamicObject();
    ASSERT_NE(properties, nullptr);
    properties->setProperty("page", pageFile);
    properties->setProperty("pageIndex", 0);
    properties->setProperty("tolerated", tolerated);
    properties->setProperty("screenshot", screenshot.getFullPathName());
    const auto casesFile = site.ZgetChildFile("cases.json");
    ASSERT_TRUE(casesFile.replaceWithText(juce::JSON::toString(cases)));

    EXPECT_EQ(runSiteCheck({ "browser", site.ZgetFolder().getFullPathName(), casesFile.getFullPathName() }), "ok");
    EXPECT_TRUE(screenshot.existsAsFile());
    if (const char* keep = std::getenv(screenshotVariable))
        screenshot.copyFileTo(juce::File(keep));
}

/** Runs the script in node with a bare window, the core loaded: its output, trimmed. */
juce::String runWithCore(const juce::String& core, const juce::String& script)
{
    ZTempFolder folder;
    const auto coreFile = folder.ZgetChildFile("core.js");
    EXPECT_TRUE(coreFile.replaceWithText(core));
    juce::uint32 exitCode = 0;
    const auto output =
        ZrunTool({ "/usr/bin/node", "-e",
                   "global.window = global; global.document = {};"
                   "require('vm').runInThisContext(require('fs').readFileSync(process.argv[1], 'utf8'));"
                   "const core = window.ZBaseCore;"
                       + script,
                   coreFile.getFullPathName() },
                 exitCode);
    return exitCode == 0 ? output.trim() : "node failed: " + output;
}
} // namespace

TEST(WebRuntime, EveryAuthoredScriptParsesAndBothCoresDifferOnlyInTheirKind)
{
    ZTempFolder folder;
    juce::StringArray authored;
    for (int i = 0; i < ZgetNamedResourceCount(); ++i)
        if (juce::String name = ZgetNamedResourceName(i); name.endsWith("_js"))
            authored.add(name);
    EXPECT_TRUE(authored.contains("ZBaseCore_js") && authored.contains("ZRectangle_js"))
        << authored.joinIntoString(" ");

    for (const auto& name : authored)
    {
        int size = 0;
        const char* bytes = ZgetNamedResource(name.toRawUTF8(), size);
        const auto file = folder.ZgetChildFile(name.replace("_js", ".js"));
        ASSERT_TRUE(file.replaceWithData(bytes, (size_t) size));
        juce::uint32 exitCode = 0;
        const auto output = ZrunTool({ "/usr/bin/node", "--check", file.getFullPathName() }, exitCode);
        EXPECT_EQ(exitCode, 0u) << name << ": " << output;
    }

    bool found = false, foundKelbrandor = false;
    const auto standard = embedded("ZBaseCore.js", found);
    const auto kelbrandor = embedded("ZKelbrandorBaseCore.js", foundKelbrandor);
    ASSERT_TRUE(found && foundKelbrandor);
    EXPECT_EQ(kelbrandor.replace("const coreKind = 'kelbrandor';", "const coreKind = 'standard';"), standard);
    EXPECT_NE(kelbrandor, standard);
}

TEST(WebRuntime, TheCoreKeysConvertsAndSnapsAsTheDeviceAndTheControlsDo)
{
    bool found = false, foundKelbrandor = false;
    const auto standard = embedded("ZBaseCore.js", found);
    const auto kelbrandor = embedded("ZKelbrandorBaseCore.js", foundKelbrandor);
    ASSERT_TRUE(found && foundKelbrandor);

    // The entry fields as the controls write them (numbers of the module lists, the device in hex).
    const juce::String entries =
        "const module = { numParam:2, device:[0xA0B0C, 0x123456789ABC], kelbrandorControl:false,"
        "  modType:[7, 8], modNum:[3, 4], channel:[1, 0], aux:[2, 255], param:[4, 5] };"
        "const target = { numParam:1, device:[0xA0B0C], kelbrandorControl:true, protocolTarget:['Gain.Main'] };"
        "const broken = { numParam:3, device:[0xA0B0C, 'x'], modType:[7], modNum:[3], channel:[1], aux:[2],"
        "  param:[4] };";
    EXPECT_EQ(runWithCore(standard,
                          entries
                              + "for (const e of [module, target, broken])"
                                "  console.log(JSON.stringify(core.ZparameterKeys(e)));"),
              "[\"0000000A0B0C/7/3/1/2/4\",\"123456789ABC/8/4/0/255/5\"]\n"
              "[\"0000000A0B0C/Gain.Main\"]\n"
              "[\"0000000A0B0C/7/3/1/2/4\"]");
    // The Kelbrandor core addresses every parameter by its target.
    EXPECT_EQ(runWithCore(kelbrandor,
                          entries
                              + "console.log(JSON.stringify(core.ZparameterKeys(target)));"
                                "console.log(JSON.stringify(core.ZparameterKeys(module)));"),
              "[\"0000000A0B0C/Gain.Main\"]\n[]");

    const struct
    {
        const char* entry;
        int raw;
        const char* shown;
        int snapped;
    } cases[] = {
        { "{ uimin:-100, uimax:100, uistep:5, precision:1, unit:'dB', showunit:true }", -37, "-3.7 dB", -35 },
        { "{ uimin:-100, uimax:100, uistep:5, precision:1, unit:'dB', showunit:false }", 250, "25.0", 100 },
        { "{ uimin:0, uimax:2, uistep:1, precision:0, mapStr:true, str:['Off', 'On', 'Auto'] }", 1, "On", 1 },
        { "{ min:-1, max:1, uimin:0, uimax:1, uistep:1, mapStr:true, str:['Low', 'Mid', 'High'] }", 1, "High", 1 },
        { "{ uimin:0, uimax:10, uistep:0, precision:2 }", 7, "0.07", 7 },
        { "{ uimin:10, uimax:0, uistep:3 }", -4, "-4", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(runWithCore(standard,
                              juce::String("const e = ") + c.entry + "; console.log(core.ZdisplayOf(e, "
                                  + juce::String(c.raw) + ").text + '|' + core.ZsnapValue(e, " + juce::String(c.raw)
                                  + "));"),
                  juce::String(c.shown) + "|" + juce::String(c.snapped))
            << c.entry;

    EXPECT_EQ(runWithCore(standard,
                          "console.log(['Red', 'transparentBlack', 'TRANSPARENT', '', 'ff3366cc', '80ff0000',"
                          " 'url(x)', 'red;x'].map(core.ZcssColour).join('|'));"),
              "red||||rgba(51, 102, 204, 1.000)|rgba(255, 0, 0, 0.502)||");
}

TEST(WebRuntime, OneParametersWritesReachTheDeviceInTheOrderTheyWereMade)
{
    bool found = false;
    const auto standard = embedded("ZBaseCore.js", found);
    ASSERT_TRUE(found);
    // The device answers the first write late and refuses the second: a momentary press answered
    // slowly must not be overtaken by its release, and a refusal must not stop what follows.
    EXPECT_EQ(runWithCore(standard,
                          "const log = []; const delays = [60, 20, 0]; global.G_pageIndex = 0;"
                          "global.fetch = function (url, options) {"
                          "  const value = options.body.get('value'); log.push('start ' + value);"
                          "  return new Promise(function (resolve) { setTimeout(function () {"
                          "    log.push('done ' + value);"
                          "    resolve({ ok: value !== '3', status: value === '3' ? 500 : 200,"
                          "              json: function () { return Promise.resolve({ ok: true }); } });"
                          "  }, delays.shift()); });"
                          "};"
                          "const entry = { uimin: 0, uimax: 10, uistep: 1 };"
                          "entry.__zWidget = { entry: entry, keys: ['K'], cover: null, instance: {} };"
                          "core.ZsendValue(entry, 10); core.ZsendValue(entry, 3); core.ZsendValue(entry, 0);"
                          "setTimeout(function () { console.log(log.join(',')); }, 400);"),
              "start 10,done 10,start 3,done 3,start 0,done 0");
}

TEST(WebRuntime, TheDeviceScriptsKeepValuesAndRefuseWhatTheyMust)
{
    ZTempFolder site;
    juce::StringArray missing;
    const auto cgi = site.ZgetChildFile("www/cgi");
    ASSERT_TRUE(cgi.createDirectory().wasOk());
    copyAssets(std::array { "ZDSPRead.php", "ZDSPReadPage.php", "ZDSPUpdate.php", "ZDSPWrite.php" }, cgi, missing);
    ASSERT_TRUE(missing.isEmpty()) << missing.joinIntoString(" ");

    EXPECT_EQ(runSiteCheck({ "standin", site.ZgetFolder().getFullPathName() }), "ok");
}

TEST(WebRuntime, AGeneratedPageWorksInABrowser)
{
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
    ScopedDefinitions definitions;
    for (int id : { 112100, 112101, 112102, 112103, 112104, 112016, WebTestValueControl::definitionId })
        definitions.define(id);
    ZObjectFactory::ZScopedTestClass controlClass { ZObjectFactory::Zget(),
                                                    "WebTestValueControl",
                                                    { WebTestValueControl::definitionId },
                                                    [](const ZFactoryArgument&) -> ZFactoryObject*
                                                    { return new WebTestValueControl(); } };

    const auto add = [](ZControlPanelWebContainer& page, int definitionId, int id, const std::string& geometry,
                        const std::string& attributes)
    {
        auto element = make<ZSizableComponent>(definitionId);
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->ZloadXML(*parse(
            "<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" COMP_ID=\"" + std::to_string(id) + "\" "
            + geometry + " COMP_COLOR=\"DarkBlue\" BORDER_COLOR=\"Yellow\" TEXT_COLOR=\"White\"" + attributes + "/>")));
        page.ZadoptChild(std::move(element));
    };

    const std::string injection = "&quot;&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;";
    auto main = make<ZControlPanelWebContainer>(130015);
    main->ZsetName("Main Page");
    add(*main, 112100, 1, "X=\"20\" Y=\"10\" WIDTH=\"300\" HEIGHT=\"40\"", " LABEL_TEXT=\"" + injection + "\"");
    add(*main, 112102, 2, "X=\"20\" Y=\"60\" WIDTH=\"120\" HEIGHT=\"80\"", " LINE_THICKNESS=\"3\"");
    add(*main, 112102, 3, "X=\"160\" Y=\"60\" WIDTH=\"120\" HEIGHT=\"80\"", " FILL_AREA=\"TRUE\"");
    add(*main, 112104, 4, "X=\"300\" Y=\"60\" WIDTH=\"120\" HEIGHT=\"80\"", " FILL_AREA=\"TRUE\"");
    add(*main, 112103, 5, "X=\"20\" Y=\"160\" WIDTH=\"400\" HEIGHT=\"20\"", " LINE_TYPE=\"4\" LINE_THICKNESS=\"2\"");
    add(*main, 112101, 6, "X=\"20\" Y=\"200\" WIDTH=\"60\" HEIGHT=\"60\"", " IMAGE=\"PanelImage_1.img\"");
    add(*main, 112101, 7, "X=\"100\" Y=\"200\" WIDTH=\"60\" HEIGHT=\"60\"", " IMAGE=\"Missing.png\"");
    add(*main, 112016, 8, "X=\"200\" Y=\"200\" WIDTH=\"120\" HEIGHT=\"40\"",
        " PAGE_NAME=\"Second Page\" NAME=\"Next\"");
    add(*main, WebTestValueControl::definitionId, 9, "X=\"340\" Y=\"200\" WIDTH=\"80\" HEIGHT=\"40\"",
        " MAX=\"100\" MIN=\"0\" STEP=\"5\"");
    auto* control = dynamic_cast<WebTestValueControl*>(main->ZgetChild(9));
    ASSERT_NE(control, nullptr);
    ZDSPZanvorParameterID parameter;
    parameter.ZsetModuleName("Gain");
    parameter.ZsetModuleType(7);
    parameter.ZsetModuleID(3);
    parameter.ZsetChannelID(1);
    parameter.ZsetAuxID(2);
    parameter.ZsetParamID(4);
    parameter.ZsetDeviceID(0x0A0B0C);
    parameter.ZupdateParamKey();
    control->ZaddDSPParameter(parameter);

    auto second = make<ZControlPanelWebContainer>(130015);
    second->ZsetName("Second Page");
    add(*second, 112100, 1, "X=\"0\" Y=\"0\" WIDTH=\"100\" HEIGHT=\"20\"", " LABEL_TEXT=\"Second\"");

    ZWebPageMap pageMap;
    int pageNumber = 0;
    ASSERT_TRUE(main->ZgenerateContainerWebFiles(&pageMap, pageNumber, ZControlPanelWebContainer::standardCore));
    ASSERT_TRUE(second->ZgenerateContainerWebFiles(&pageMap, pageNumber, ZControlPanelWebContainer::standardCore));

    ZTempFolder site;
    const auto www = site.ZgetChildFile("www");
    juce::StringArray missing;
    writeSite(site.ZgetFolder(), *main, pageMap, missing);
    int pictureSize = 0;
    const char* picture = ZgetNamedResource("Image_png", pictureSize);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(www.getChildFile("images/PanelImage_1.img").replaceWithData(picture, (size_t) pictureSize));

    // The test widget joins a script the page loads.
    const auto widgetFile = www.getChildFile("javascript/ZLed.js");
    ASSERT_TRUE(widgetFile.appendText(testValueWidget));

    juce::Array<juce::var> blocks;
    for (const auto& [id, x, y, width, height] : std::vector<std::array<int, 5>> { { 1, 20, 40, 300, 40 },
                                                                                   { 2, 20, 90, 120, 80 },
                                                                                   { 3, 160, 90, 120, 80 },
                                                                                   { 4, 300, 90, 120, 80 },
                                                                                   { 5, 20, 190, 400, 20 },
                                                                                   { 6, 20, 230, 60, 60 },
                                                                                   { 7, 100, 230, 60, 60 },
                                                                                   { 8, 200, 230, 120, 40 },
                                                                                   { 9, 340, 230, 80, 40 } })
    {
        auto* block = new juce::DynamicObject();
        block->setProperty("id", "Z_" + juce::String(id) + "_Obj");
        block->setProperty("x", x);
        block->setProperty("y", y);
        block->setProperty("width", width);
        block->setProperty("height", height);
        blocks.add(juce::var(block));
    }
    const auto object = jsonObject;
    juce::Array<juce::var> tolerated;
    for (const auto& name : missing)
        tolerated.add(name);
    // The placeholder stands in for a picture the device does not have; the browser reports the
    // miss it recovers from.
    tolerated.add("images/Missing.png");

    const auto screenshot = site.ZgetChildFile("page.png");
    const auto cases = object({
        { "page", "Main_Page.html" },
        { "pageIndex", 0 },
        { "blocks", blocks },
        { "texts",
          juce::Array<juce::var> { object({ { "id", "Z_1_Name" }, { "text", "\"</script><script>alert(1)</script>" } }),
                                   object({ { "id", "Z_8_Name" }, { "text", "Next" } }) } },
        { "drawn",
          juce::Array<juce::var> { object({ { "id", "Z_2_Obj" }, { "selector", "svg rect" }, { "count", 1 } }),
                                   object({ { "id", "Z_4_Obj" }, { "selector", "svg ellipse" }, { "count", 1 } }),
                                   object({ { "id", "Z_5_Obj" }, { "selector", "svg polygon" }, { "count", 2 } }),
                                   object({ { "id", "Z_6_Obj" }, { "selector", "img" }, { "count", 1 } }),
                                   object({ { "id", "Z_7_Obj" }, { "selector", "img" }, { "count", 1 } }) } },
        { "value",
          object({ { "id", "Z_9_Obj" },
                   { "key", "0000000A0B0C/7/3/1/2/4" },
                   { "written", 20 },
                   { "shown", "20" },
                   { "sent", 35 } }) },
        { "pageButton", object({ { "id", "Z_8_Obj" }, { "target", "Second_Page.html" } }) },
        { "tolerated", tolerated },
        { "screenshot", screenshot.getFullPathName() },
    });
    const auto casesFile = site.ZgetChildFile("cases.json");
    ASSERT_TRUE(casesFile.replaceWithText(juce::JSON::toString(cases)));

    EXPECT_EQ(runSiteCheck({ "browser", site.ZgetFolder().getFullPathName(), casesFile.getFullPathName() }), "ok");
    EXPECT_TRUE(screenshot.existsAsFile());
    if (const char* keep = std::getenv("ZANVOR_WEB_SCREENSHOT"))
        screenshot.copyFileTo(juce::File(keep));
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
}

TEST(WebRuntime, EveryKindOfDialWorksInABrowser)
{
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
    ZPanelTest::ModuleDefinitions definitions(R"(<DEFINITION ID="9200131" NAME="WDIAL__0">
  <DSP_PARAMETER ID="0" NAME="Level" D_MIN="0" D_MAX="1000" D_STEP="10" PRECISION="0"/>
  <DSP_PARAMETER ID="1" NAME="Fine" D_MIN="-200" D_MAX="200" D_STEP="5" PRECISION="1" UNIT="dB"/>
  <DSP_PARAMETER ID="2" NAME="Mode" D_MIN="0" D_MAX="3" MAP_STR="TRUE" STR_0="Off" STR_1="Low" STR_2="Mid" STR_3="High"/>
</DEFINITION>)");
    definitions.define(112000);

    // One dial of each type, each on a parameter of its own (its channel): the value written into
    // the store and the text it shows, then what the browser does and the raw value the store
    // holds afterwards (none: the dial ignores it).
    const juce::var ignored;
    const struct
    {
        int type, parameter;
        std::string attributes;
        int written;
        const char* shown;
        juce::var action;
    } cases[] = {
        { 2, 0, "", 500, "500", jsonObject({ { "action", "drag" }, { "pixels", 40 }, { "sent", 0 } }) },
        { 1, 0, "", 500, "500", jsonObject({ { "action", "click" }, { "part", "_Up" }, { "sent", 510 } }) },
        { 4, 1, "", 0, "0.0 dB", jsonObject({ { "action", "type" }, { "text", "12.5" }, { "sent", 125 } }) },
        { 7, 2, "", 1, "Low", jsonObject({ { "action", "choose" }, { "text", "High" }, { "sent", 3 } }) },
        { 6, 0, "", 500, "500", jsonObject({ { "action", "click" }, { "part", "_Down" }, { "sent", 490 } }) },
        { 11, 0, " KNOB_COLOR=\"Orange\" RAIL_COLOR=\"Black\"", 500, "500",
          jsonObject({ { "action", "click" }, { "part", "_Up" }, { "sent", 510 } }) },
        { 8, 1, "", 0, "0.0 dB", jsonObject({ { "action", "type" }, { "text", "-3.14" }, { "sent", -30 } }) },
        { 9, 0, " KNOB_COLOR=\"Yellow\" RAIL_COLOR=\"Blue\"", 200, "200",
          jsonObject({ { "action", "drag" }, { "pixels", 40 }, { "sent", 0 } }) },
        // A script's click carries no position: the slit's lowest end.
        { 10, 0, "", 500, "500", jsonObject({ { "action", "click" }, { "part", "_Slit" }, { "sent", 0 } }) },
        { 12, 2, "", 0, "Off", jsonObject({ { "action", "choose" }, { "text", "Mid" }, { "sent", 2 } }) },
        { 5, 0, "", 200, "200", jsonObject({ { "action", "click" }, { "part", "_Up" }, { "sent", 210 } }) },
        { 3, 0, " NON_CONTROLLABLE=\"TRUE\"", 300, "300",
          jsonObject({ { "action", "click" }, { "part", "_Slit" }, { "sent", ignored } }) },
        { 5, 0, " NON_CONTROLLABLE=\"TRUE\"", 200, "200",
          jsonObject({ { "action", "click" }, { "part", "_Up" }, { "sent", ignored } }) },
        { 7, 2, " NON_CONTROLLABLE=\"TRUE\"", 2, "Mid",
          jsonObject({ { "action", "choose" }, { "text", "Off" }, { "sent", ignored } }) },
        { 4, 1, " NON_CONTROLLABLE=\"TRUE\"", 50, "5.0 dB",
          jsonObject({ { "action", "type" }, { "text", "7" }, { "sent", ignored } }) },
        { 2, 0, " NON_CONTROLLABLE=\"TRUE\"", 500, "500",
          jsonObject({ { "action", "drag" }, { "pixels", 40 }, { "sent", ignored } }) },
    };

    auto page = make<ZControlPanelWebContainer>(130015);
    page->ZsetName("Dials");
    juce::Array<juce::var> dials;
    int index = 0;
    for (const auto& c : cases)
    {
        const int id = 11 + index;
        const bool horizontal = c.type == 3 || c.type == 10;
        const int x = 20 + index % 8 * 120, y = 10 + index / 8 * 190;
        auto dial = make<ZControlDialComponent>(112000);
        ASSERT_NE(dial, nullptr);
        ASSERT_TRUE(dial->ZloadXML(*parse("<COMPONENT DEF_ID=\"112000\" COMP_ID=\"" + std::to_string(id) + "\" X=\""
                                          + std::to_string(x) + "\" Y=\"" + std::to_string(y) + "\" WIDTH=\""
                                          + (horizontal ? "110" : "90") + "\" HEIGHT=\"" + (horizontal ? "60" : "150")
                                          + "\" DIAL_TYPE=\"" + std::to_string(c.type) + "\"" + c.attributes + "/>")));
        ZDSPZanvorParameterID parameter;
        parameter.ZsetModuleName("WDIAL__0");
        parameter.ZsetModuleType(7);
        parameter.ZsetModuleID(3);
        parameter.ZsetChannelID((juce::uint8) index);
        parameter.ZsetParamID((juce::uint8) c.parameter);
        parameter.ZsetDeviceID(0x0A0B0C);
        parameter.ZupdateParamKey();
        dial->ZaddDSPParameter(parameter);
        ASSERT_NE(dial->ZgetDefinitionCache(), nullptr);
        page->ZadoptChild(std::move(dial));

        auto* entry = c.action.getDynamicObject();
        entry->setProperty("id", "Z_" + juce::String(id));
        entry->setProperty("key", "0000000A0B0C/7/3/" + juce::String(index) + "/0/" + juce::String(c.parameter));
        entry->setProperty("written", c.written);
        entry->setProperty("shown", c.shown);
        entry->setProperty("range", juce::Array<juce::var> { 0, 1000, 10 });
        dials.add(c.action);
        ++index;
    }

    // The step buttons show which way they step (dials 2 and 5 have them).
    const juce::Array<juce::var> stepButtons { jsonObject({ { "up", "Z_12_Up" }, { "down", "Z_12_Down" } }),
                                               jsonObject({ { "up", "Z_15_Up" }, { "down", "Z_15_Down" } }) };
    checkPageInBrowser(*page, "Dials.html", jsonObject({ { "dials", dials }, { "stepButtons", stepButtons } }),
                       { "ZSlider.js", "ZSlider.css", "ZTextDial.js", "ZTextDial.css", "ZOption.js", "ZOption.css" },
                       "ZANVOR_DIAL_SCREENSHOT");
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
}

TEST(WebRuntime, DialsOfDriverAndThirdPartyDevicesReachTheStoreAndComeBack)
{
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
    ScopedDefinitions definitions;
    definitions.define(112000);
    auto page = make<ZControlPanelWebContainer>(130015);
    page->ZsetName("Devices");

    const auto addDial = [&page](int id, int x)
    {
        auto dial = make<ZControlDialComponent>(112000);
        EXPECT_NE(dial, nullptr);
        EXPECT_TRUE(dial->ZloadXML(*parse("<COMPONENT DEF_ID=\"112000\" COMP_ID=\"" + std::to_string(id) + "\" X=\""
                                          + std::to_string(x)
                                          + "\" Y=\"10\" WIDTH=\"90\" HEIGHT=\"150\" DIAL_TYPE=\"1\" MAX=\"100\""
                                            " MIN=\"0\" STEP=\"1\"/>")));
        return page->ZadoptChild(std::move(dial));
    };

    // A Lua driver's device id carries 0x0F000000 in its high half, a 3rd-party peer's its address:
    // both lie far above 2^53, beyond what a script number holds exactly.
    auto* driverDial = addDial(11, 20);
    driverDial->ZcreateLuaDriverParameter();
    auto* generic = dynamic_cast<ZDSPGenericParameterID*>(driverDial->ZgetParameter(0));
    ASSERT_NE(generic, nullptr);
    ASSERT_TRUE(generic->ZsetKeyStringValue(0, "mixer/volume"));
    driverDial->ZsetGenericDriverID(12);
    generic->ZsetDeviceID(0x0A4D0002);
    generic->ZupdateParamKey();
    ASSERT_EQ(generic->ZgetDeviceID(), 0x0F0000000A4D0002);

    const auto driverKey = ZWebPageEntry::ZgetDeviceText(generic->ZgetDeviceID()) + "/mixer/volume";

    auto* peerDial = addDial(12, 140);
    peerDial->ZcreateThirdPartyParameter();
    auto* peer = dynamic_cast<ZDSP3rdPartyParameterID*>(peerDial->ZgetParameter(0));
    ASSERT_NE(peer, nullptr);
    peer->ZsetIPAddress("10.77.0.2");
    peer->ZsetPort(4001);
    peer->ZupdateParamKey();
    peer->ZupdateAddress();
    ASSERT_GT(peer->ZgetDeviceID(), (juce::int64) 1 << 53);
    const auto peerKey = ZWebPageEntry::ZgetDeviceText(peer->ZgetDeviceID()) + "/"
        + juce::String((int) peer->ZgetModuleType()) + "/" + juce::String((int) peer->ZgetModuleID()) + "/"
        + juce::String((int) peer->ZgetChannelID()) + "/" + juce::String((int) peer->ZgetAuxID()) + "/"
        + juce::String((int) peer->ZgetParamID());

    // A value the device holds appears in each dial, and the user's step goes back under the same key.
    const auto dial = [](const char* id, const juce::String& key)
    {
        return jsonObject({ { "id", id },
                            { "key", key },
                            { "written", 40 },
                            { "shown", "40" },
                            { "action", "click" },
                            { "part", "_Up" },
                            { "sent", 41 } });
    };
    checkPageInBrowser(
        *page, "Devices.html",
        jsonObject({ { "dials", juce::Array<juce::var> { dial("Z_11", driverKey), dial("Z_12", peerKey) } } }),
        { "ZTextDial.js", "ZTextDial.css" }, "ZANVOR_DEVICE_DIAL_SCREENSHOT");
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
}

TEST(WebRuntime, EveryKindOfButtonWorksInABrowser)
{
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
    ZPanelTest::ModuleDefinitions definitions(R"(<DEFINITION ID="9200141" NAME="WBTN__0">
  <DSP_PARAMETER ID="0" NAME="Switch" D_MIN="0" D_MAX="10" PRECISION="0"/>
</DEFINITION>)");
    definitions.define(112005);

    // One button of each type, each on a parameter of its own (its channel), its range 0 to 10:
    // the value the store holds first, then what the browser does and what it must see.
    const auto step = [](std::initializer_list<std::pair<const char*, juce::var>> properties)
    { return jsonObject(properties); };
    const auto toggleSteps = [&](const char* onLabel, const char* offLabel, int onValue, int offValue)
    {
        return juce::Array<juce::var> {
            step({ { "do", "click" }, { "stored", onValue }, { "state", "on" }, { "label", onLabel } }),
            step({ { "do", "click" }, { "stored", offValue }, { "state", "off" }, { "label", offLabel } }),
            // The device's value shows within a second.
            step({ { "do", "write" }, { "value", onValue }, { "state", "on" }, { "label", onLabel }, { "within", 1 } }),
        };
    };
    // Two presses of a push button are two writes of its action value, the second the same again.
    const auto pushTwice = [&]
    {
        return juce::Array<juce::var> {
            step({ { "do", "write" }, { "value", 3 } }),
            step({ { "do", "click" }, { "times", 2 }, { "stored", 7 }, { "writes", 2 } }),
        };
    };
    const auto momentarySteps = [&](const char* onLabel, const char* offLabel)
    {
        return juce::Array<juce::var> {
            step({ { "do", "hold" }, { "stored", 10 }, { "state", "on" }, { "label", onLabel } }),
            step({ { "do", "release" }, { "stored", 0 }, { "state", "off" }, { "label", offLabel } }),
        };
    };

    const struct
    {
        int type;
        std::string attributes;
        int written;
        juce::Array<juce::var> steps;
    } cases[] = {
        { 1, " BUTTON_TEXT=\"Go\" VALUE=\"7\"", 0, pushTwice() },
        { 2, " BUTTON_TEXT=\"Colour\" VALUE=\"7\"", 0, pushTwice() },
        { 3, " BUTTON_TEXT=\"Round\" VALUE=\"7\"", 0, pushTwice() },
        { 4, " BUTTON_TEXT=\"Off\" BUTTON_ON_TEXT=\"On\"", 0, toggleSteps("On", "Off", 10, 0) },
        { 5, " BUTTON_TEXT=\"Mute\" BUTTON_ON_TEXT=\"Muted\" BUTTON_OFF_COLOR=\"DarkGreen\"", 0,
          toggleSteps("Muted", "Mute", 10, 0) },
        // Reversed: on is the bottom of the range.
        { 6, " BUTTON_TEXT=\"B&quot;\" BUTTON_ON_TEXT=\"A&apos;\" REVERSE=\"TRUE\"", 10,
          toggleSteps("A'", "B\"", 0, 10) },
        { 7, " VALUE=\"7\"", 0, pushTwice() },
        { 8, "", 0, toggleSteps("", "", 10, 0) },
        { 9, " BUTTON_TEXT=\"Custom\" VALUE=\"7\"", 0, pushTwice() },
        { 10, " BUTTON_TEXT=\"C off\" BUTTON_ON_TEXT=\"C on\"", 0, toggleSteps("C on", "C off", 10, 0) },
        { 11, " BUTTON_TEXT=\"Hold\" BUTTON_ON_TEXT=\"Held\"", 0, momentarySteps("Held", "Hold") },
        { 12, "", 0, momentarySteps("", "") },
        { 13, " BUTTON_TEXT=\"Talk\" BUTTON_ON_TEXT=\"Talking\"", 0, momentarySteps("Talking", "Talk") },
    };

    auto page = make<ZControlPanelWebContainer>(130015);
    page->ZsetName("Buttons");
    juce::Array<juce::var> buttons;
    int index = 0;
    for (const auto& c : cases)
    {
        const int id = 31 + index;
        const int x = 20 + index % 7 * 130, y = 20 + index / 7 * 120;
        auto button = make<ZControlButtonComponent>(112005);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ZloadXML(*parse("<COMPONENT DEF_ID=\"112005\" COMP_ID=\"" + std::to_string(id) + "\" X=\""
                                            + std::to_string(x) + "\" Y=\"" + std::to_string(y)
                                            + "\" WIDTH=\"110\" HEIGHT=\"60\" COMP_COLOR=\"SteelBlue\""
                                              " TEXT_COLOR=\"White\" BORDER_COLOR=\"Silver\" BUTTON_TYPE=\""
                                            + std::to_string(c.type) + "\"" + c.attributes + "/>")));
        // The pictures of the image kinds are the program's own, handed to the panel's image set.
        juce::String error;
        if (ZControlButtonComponent::ZhasOffImage(c.type))
        {
            ASSERT_TRUE(button->ZsetPropertyValue(ZControlButtonComponent::offImageRow, "Pot_png"));
            ASSERT_TRUE(button->ZloadOffImage(error)) << error;
        }
        if (ZControlButtonComponent::ZhasOnImage(c.type))
        {
            ASSERT_TRUE(button->ZsetPropertyValue(ZControlButtonComponent::onImageRow, "Image_png"));
            ASSERT_TRUE(button->ZloadOnImage(error)) << error;
        }
        ZDSPZanvorParameterID parameter;
        parameter.ZsetModuleName("WBTN__0");
        parameter.ZsetModuleType(7);
        parameter.ZsetModuleID(3);
        parameter.ZsetChannelID((juce::uint8) index);
        parameter.ZsetDeviceID(0x0A0B0C);
        parameter.ZupdateParamKey();
        button->ZaddDSPParameter(parameter);
        ASSERT_NE(button->ZgetDefinitionCache(), nullptr);
        page->ZadoptChild(std::move(button));

        buttons.add(jsonObject({ { "id", "Z_" + juce::String(id) },
                                 { "key", "0000000A0B0C/7/3/" + juce::String(index) + "/0/0" },
                                 { "written", c.written },
                                 { "steps", c.steps } }));
        ++index;
    }

    ZQuarvinePanelImageConfig images;
    int warning = 0;
    juce::String messages;
    ASSERT_TRUE(page->ZcollectImageFiles(images, warning, messages));
    EXPECT_EQ(warning, 0) << messages;
    // Image push 7: one picture; image toggle 8 and image momentary 12: off, then on.
    ASSERT_EQ(images.ZgetImages().size(), 5);

    // The pictures each image button shows, off and on.
    const auto pictureOf = [&](int caseIndex, bool on)
    {
        auto* button = dynamic_cast<ZControlButtonComponent*>(page->ZgetChild(31 + caseIndex));
        return "images/" + (on ? button->ZgetOnImageName() : button->ZgetOffImageName());
    };
    EXPECT_EQ(pictureOf(6, false), "images/PanelImage_1.img");
    EXPECT_EQ(pictureOf(7, false), "images/PanelImage_2.img");
    EXPECT_EQ(pictureOf(7, true), "images/PanelImage_3.img");
    for (const auto& [caseIndex, stepIndex, on] : std::vector<std::tuple<int, int, bool>> {
             { 6, 0, false }, { 7, 0, true }, { 7, 1, false }, { 11, 0, true }, { 11, 1, false } })
        buttons[caseIndex]["steps"][stepIndex].getDynamicObject()->setProperty("picture", pictureOf(caseIndex, on));

    checkPageInBrowser(*page, "Buttons.html", jsonObject({ { "buttons", buttons } }),
                       { "ZButton.js", "ZButton.css", "ToggleButtonOff.png", "ToggleButtonOn.png" },
                       "ZANVOR_BUTTON_SCREENSHOT", &images);
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
}

TEST(WebRuntime, MetersLedsTextBoxesAndPresetButtonsWorkInABrowser)
{
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
    ZPanelTest::ModuleDefinitions definitions(R"(<DEFINITION ID="9200151" NAME="WIND__0">
  <DSP_PARAMETER ID="0" NAME="Level" D_MIN="0" D_MAX="100" PRECISION="0"/>
  <DSP_PARAMETER ID="1" NAME="Gain" D_MIN="-200" D_MAX="200" PRECISION="1" UNIT="dB"/>
  <DSP_PARAMETER ID="2" NAME="Preset" D_MIN="0" D_MAX="1000" PRECISION="0"/>
</DEFINITION>)");
    for (const int id : { 112003, 112006, 112012, 116004 })
        definitions.define(id);

    const auto step = [](std::initializer_list<std::pair<const char*, juce::var>> properties)
    { return jsonObject(properties); };
    const auto key = [](juce::int64 device, int channel, int parameter) {
        return ZWebPageEntry::ZgetDeviceText(device) + "/7/3/" + juce::String(channel) + "/0/"
            + juce::String(parameter);
    };
    constexpr juce::int64 firstDevice = 0x0A0B0C, secondDevice = 0x0A0B0D;

    // Each widget on a parameter of its own (its channel): its class, its element, the value the
    // store holds first, then what the browser does and what it must see.
    const struct
    {
        int definitionId;
        std::string attributes;
        int parameter;
        juce::var written;
        juce::Array<juce::var> steps;
    } cases[] = {
        { 112003,
          " WIDTH=\"50\" HEIGHT=\"140\" METER_TYPE=\"1\" LED_COLOR=\"Lime\"",
          0,
          25,
          { step({ { "do", "write" }, { "value", 0 }, { "level", 0.0 } }),
            step({ { "do", "write" }, { "value", 80 }, { "level", 0.8 }, { "shown", "80" } }) } },
        // The peak stays at the highest value and then falls to the current one.
        { 112003,
          " WIDTH=\"180\" HEIGHT=\"60\" METER_TYPE=\"4\" LED_OFF_COLOR=\"DarkGreen\"",
          0,
          10,
          { step({ { "do", "write" }, { "value", 90 }, { "level", 0.9 }, { "peak", 90 } }),
            step({ { "do", "write" }, { "value", 30 }, { "level", 0.3 }, { "shown", "30" } }),
            step({ { "do", "write" }, { "value", 30 }, { "level", 0.3 }, { "peak", 30 } }) } },
        { 112006,
          " WIDTH=\"90\" HEIGHT=\"30\" THRESHOLD=\"50\" LED_COLOR=\"Yellow\"",
          0,
          10,
          { step({ { "do", "write" }, { "value", 50 }, { "state", "on" }, { "shown", "50" } }),
            step({ { "do", "write" }, { "value", 49 }, { "state", "off" } }) } },
        { 112006,
          " WIDTH=\"90\" HEIGHT=\"30\" THRESHOLD=\"50\" REVERSE=\"TRUE\"",
          0,
          10,
          { step({ { "do", "write" }, { "value", 10 }, { "state", "on" } }),
            step({ { "do", "write" }, { "value", 70 }, { "state", "off" } }) } },
        { 116004,
          " WIDTH=\"120\" HEIGHT=\"30\"",
          1,
          0,
          { step({ { "do", "type" }, { "text", "12.5" }, { "stored", 125 }, { "shown", "12.5 dB" } }),
            step({ { "do", "type" },
                   { "text", "loud" },
                   { "stored", 125 },
                   { "writes", 0 },
                   { "shown", "12.5 dB" } }) } },
        { 116004,
          " WIDTH=\"120\" HEIGHT=\"30\" NON_CONTROLLABLE=\"TRUE\"",
          0,
          42,
          { step({ { "do", "type" }, { "text", "7" }, { "stored", 42 }, { "writes", 0 }, { "shown", "42" } }) } },
        { 112012,
          " WIDTH=\"100\" HEIGHT=\"50\" PRESET_ID=\"4\" PRESET_NAME=\"Evening\" TO_ALL_DEVICES=\"TRUE\""
          " ALL_DEVICE_ID=\""
              + std::to_string(firstDevice) + " " + std::to_string(secondDevice) + "\" ALL_DSP_TYPE=\"0 0\"",
          2,
          0,
          { step({ { "do", "write" }, { "value", 0 }, { "state", "off" }, { "label", "Evening" } }) } },
    };

    auto page = make<ZControlPanelWebContainer>(130015);
    page->ZsetName("Indicators");
    juce::Array<juce::var> widgets;
    int index = 0;
    for (const auto& c : cases)
    {
        const int id = 61 + index;
        const int x = 20 + index % 4 * 200, y = 20 + index / 4 * 170;
        auto control = make<ZControlBaseComponent>(c.definitionId);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->ZloadXML(*parse("<COMPONENT DEF_ID=\"" + std::to_string(c.definitionId) + "\" COMP_ID=\""
                                             + std::to_string(id) + "\" X=\"" + std::to_string(x) + "\" Y=\""
                                             + std::to_string(y)
                                             + "\" COMP_COLOR=\"DarkSlateGray\""
                                               " TEXT_COLOR=\"White\""
                                             + c.attributes + "/>")));
        // A preset button for all devices carries the parameter of each device.
        for (const auto device : c.definitionId == 112012 ? std::vector<juce::int64> { firstDevice, secondDevice }
                                                          : std::vector<juce::int64> { firstDevice })
        {
            ZDSPZanvorParameterID parameter;
            parameter.ZsetModuleName("WIND__0");
            parameter.ZsetModuleType(7);
            parameter.ZsetModuleID(3);
            parameter.ZsetChannelID((juce::uint8) index);
            parameter.ZsetParamID((juce::uint8) c.parameter);
            parameter.ZsetDeviceID(device);
            parameter.ZupdateParamKey();
            control->ZaddDSPParameter(parameter);
        }
        ASSERT_NE(control->ZgetDefinitionCache(), nullptr);
        page->ZadoptChild(std::move(control));

        widgets.add(jsonObject({ { "id", "Z_" + juce::String(id) },
                                 { "key", key(firstDevice, index, c.parameter) },
                                 { "written", c.written },
                                 { "steps", c.steps } }));
        ++index;
    }

    // The text box of a target (a Kelbrandor module's control) takes a text as it is.
    {
        const int id = 61 + index;
        auto box = make<ZControlTextBoxComponent>(116004);
        ASSERT_TRUE(box->ZloadXML(*parse("<COMPONENT DEF_ID=\"116004\" COMP_ID=\"" + std::to_string(id)
                                         + "\" X=\"620\" Y=\"190\" WIDTH=\"160\" HEIGHT=\"30\" KELBRANDOR=\"TRUE\""
                                           " TEXT_COLOR=\"White\"/>")));
        ZDSPKelbrandorParameterID resource;
        resource.ZsetAWModuleName("Mixer");
        resource.ZsetAWControlName("title");
        resource.ZsetDeviceID(firstDevice);
        box->ZaddDSPParameter(resource);
        ASSERT_EQ(box->ZgetParameterCount(), 1);
        page->ZadoptChild(std::move(box));
        widgets.add(jsonObject(
            { { "id", "Z_" + juce::String(id) },
              { "key", ZWebPageEntry::ZgetDeviceText(firstDevice) + "/" + resource.ZgetResourceName() },
              { "written", "Hello" },
              { "steps",
                juce::Array<juce::var> {
                    step({ { "do", "write" }, { "value", "Hi there" }, { "shown", "Hi there" } }),
                    step({ { "do", "type" }, { "text", "Good evening" }, { "stored", "Good evening" } }) } } }));
    }

    // The preset button: a press stores its number for both devices' parameters, and it shows
    // itself active while the device holds that preset.
    auto* preset = widgets.getReference(6).getDynamicObject();
    auto presetSteps = preset->getProperty("steps");
    presetSteps.append(step({ { "do", "click" },
                              { "stored", 4 },
                              { "storedAt", jsonObject({ { key(secondDevice, 6, 2).toRawUTF8(), 4 } }) },
                              { "state", "on" } }));
    presetSteps.append(step({ { "do", "write" }, { "value", 1000 }, { "state", "off" } }));
    preset->setProperty("steps", presetSteps);

    checkPageInBrowser(*page, "Indicators.html", jsonObject({ { "widgets", widgets } }),
                       { "ZMeter.js", "ZMeter.css", "ZLed.js", "ZLed.css", "ZTextBox.js", "ZTextBox.css",
                         "ZPresetButton.js", "ZPresetButton.css", "VMeterMask.png", "HMeterMask.png" },
                       "ZANVOR_INDICATOR_SCREENSHOT");
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
}
