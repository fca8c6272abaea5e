#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "model/ZWebPageMap.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZDrawingComponent.h"
#include "panels/ZWebPageEntry.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace ZModelTest;

namespace
{
constexpr int webPageId = 130015;
constexpr int labelId = 112100, imageId = 112101, rectangleId = 112102, lineId = 112103, ellipseId = 112104,
              browserId = 112105, pageButtonId = 112016;

/** The definitions the sizable lines ask for (an element without one refuses its entry), and an
    empty web folder of this process. */
struct WebPageFixture
{
    WebPageFixture()
    {
        ZControlPanelWebContainer::ZremoveWebPanelFolder();
        for (int id : { labelId, imageId, rectangleId, lineId, ellipseId, browserId, pageButtonId })
            definitions.define(id);
    }

    ~WebPageFixture() { ZControlPanelWebContainer::ZremoveWebPanelFolder(); }

    ScopedDefinitions definitions;
};

std::unique_ptr<ZControlPanelWebContainer> webPage(const juce::String& name)
{
    auto page = make<ZControlPanelWebContainer>(webPageId);
    EXPECT_NE(page, nullptr);
    if (page != nullptr)
        page->ZsetName(name);
    return page;
}

/** Adds an element read from its COMPONENT element; geometry and colours are the same for all
    unless the attributes give their own. */
void addElement(ZControlPanelWebContainer& page, int definitionId, int componentId, const std::string& attributes,
                const std::string& geometry = " X=\"10\" Y=\"20\" WIDTH=\"60\" HEIGHT=\"40\"")
{
    auto parsed =
        parse("<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" COMP_ID=\"" + std::to_string(componentId)
              + "\"" + geometry + " COMP_COLOR=\"Red\" BORDER_COLOR=\"Blue\" TEXT_COLOR=\"White\"" + attributes + "/>");
    auto element = make<ZDrawingComponent>(definitionId);
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->ZloadXML(*parsed));
    page.ZadoptChild(std::move(element));
}

juce::File webFolder()
{
    return ZControlPanelWebContainer::ZgetWebPanelFolder().getChildFile("web");
}

std::string pageFile(const juce::String& fileName)
{
    return ZreadFileBytes(webFolder().getChildFile(fileName));
}

std::string scriptFile(int pageNumber)
{
    return ZreadFileBytes(webFolder().getChildFile("javascript/ZObjectList_" + juce::String(pageNumber) + ".js"));
}

/** Every file below the folder, relative to it, sorted. */
juce::StringArray filesBelow(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, true, "*"))
        names.add(file.getRelativePathFrom(folder));
    names.sort(false);
    return names;
}

/** The script as a browser runs it, with a stand-in core that only counts its call: each entry's
    type, name, y and label text, one line each, then the count of core calls. */
juce::String entriesAsNodeSeesThem(const juce::File& script)
{
    const juce::String program =
        "const vm = require('vm'); const fs = require('fs');"
        "const page = { calls: 0 }; page.ZobjectListInit = () => { page.calls++; };"
        "vm.createContext(page); vm.runInContext(fs.readFileSync(process.argv[1], 'utf8'), page);"
        "vm.runInContext('ZscreenInit()', page);"
        "const list = vm.runInContext('G_objectList', page);"
        "for (let i = 0; i < list.length; i++) { const e = list[i];"
        "  console.log(e === undefined ? '-' : [e.objType, e.objName, e.y, e.labelText].join('|')); }"
        "console.log('calls ' + page.calls);";
    juce::uint32 exitCode = 0;
    const auto output = ZrunTool({ "/usr/bin/node", "-e", program, script.getFullPathName() }, exitCode);
    return exitCode == 0 ? output.trim() : "node failed: " + output;
}

std::string entry(int index, const std::string& type, int id, const std::string& geometry, const std::string& own)
{
    return "G_objectList[" + std::to_string(index) + "] =\n{\nobjType:\"" + type + "\", objName:\"Z_"
        + std::to_string(id) + "\", \n" + geometry
        + "fontSize:15, objColor:\"Red\", borderColor:\"Blue\", textColor:\"White\",\n" + own + "\n};\n";
}

const std::string usualGeometry = "x:10, y:50, width:60, height:40,\n";

std::string head(const std::string& title, const std::string& coreLine, int pageNumber)
{
    std::string text = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" name=\"viewport\" "
                       "content=\"width=device-width; initial-scale=1.0; maximum-scale=1.0;\">\n<title>Zanvor Web "
                       "Control - "
        + title + "</title>\n";
    for (const char* sheet : { "ZHome", "ZSlider", "ZLabel", "ZButton", "ZMeter", "ZImage", "ZOption", "ZTextDial",
                               "ZTextBox", "ZPresetButton", "ZRectangle", "ZLed" })
        text += std::string("<link rel=\"stylesheet\" href=\"styles/") + sheet + ".css\" type=\"text/css\" />\n";
    text += coreLine + "<script src=\"javascript/ZObjectList_" + std::to_string(pageNumber) + ".js\"> </script>\n";
    for (const char* script : { "ZSlider", "ZLabel", "ZButton", "ZMeter", "ZImage", "ZOption", "ZTextDial", "ZTextBox",
                                "ZPresetButton", "ZRectangle", "ZLed" })
        text += std::string("<script src=\"javascript/") + script + ".js\"> </script>\n";
    return text + "</head>\n<body bgcolor=\"black\" onload=\"ZscreenInit()\">\n<div class=\"ZPageHeader\">\nPage - "
        + title
        + "\n</div>\n<input class=\"ZHomeButton\" type=\"button\" value=\"Home\" "
          "onClick=\"window.location='index.html'\">\n<div>\n";
}
} // namespace

TEST(WebPages, APageWritesEveryDrawingEntryInDisplayOrderBetweenItsHeadAndItsClose)
{
    WebPageFixture fixture;
    auto page = webPage("Main Page");
    ASSERT_NE(page, nullptr);
    // A label that breaks out of a plain quoted string would end the whole object list, or run
    // script of its own in the page.
    addElement(*page, labelId, 11,
               " LABEL_TEXT=\"two&#10;lines &quot;&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;\"");
    addElement(*page, rectangleId, 12, " LINE_THICKNESS=\"3\" FILL_AREA=\"TRUE\"");
    addElement(*page, ellipseId, 13, "", " X=\"0\" Y=\"0\" WIDTH=\"61\" HEIGHT=\"41\"");
    addElement(*page, browserId, 14, " WEB_URL=\"http://10.77.0.1/\"");
    addElement(*page, lineId, 15, " LINE_THICKNESS=\"2\" LINE_TYPE=\"7\"");
    addElement(*page, imageId, 16, " IMAGE=\"PanelImage_1.img\"");
    addElement(*page, pageButtonId, 17, " PAGE_NAME=\"Main Page\" NAME=\"Go&#13;&#10;home\"");
    addElement(*page, pageButtonId, 18, " BUTTON_TYPE=\"2\" PAGE_NAME=\"Other\" IMAGE=\"Btn.png\"");
    addElement(*page, pageButtonId, 19, " BUTTON_TYPE=\"3\" PAGE_NAME=\"Other\" NAME=\"Out\"");

    ZWebPageMap pageMap;
    int pageNumber = 3;
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(&pageMap, pageNumber, ZControlPanelWebContainer::standardCore));
    EXPECT_EQ(pageNumber, 4);

    const auto block = [](const std::string& title, const std::string& cls, int id)
    {
        return "   <!-- " + title + " -->\n   <div class=\"" + cls + "\" id=\"Z_" + std::to_string(id)
            + "_Obj\" ></div>\n";
    };
    const auto buttonBlocks = [](int id)
    {
        const auto z = "Z_" + std::to_string(id);
        return "   <!-- Page Button -->\n   <div class=\"ZButtonObject\" id=\"" + z
            + "_Obj\" >\n   <div class=\"ZButtonName\" id=\"" + z
            + "_Name\"></div>\n   <div class=\"ZButtonAction\" id=\"" + z + "_Action\"></div>\n   </div>\n";
    };
    const std::string expectedHtml = head("Main Page", "<script src=\"javascript/ZBaseCore.js\"> </script>\n", 3)
        + "   <!-- Label -->\n   <div class=\"ZLabelObject\" id=\"Z_11_Obj\" >\n   <div class=\"ZLabelName\" "
          "id=\"Z_11_Name\"></div>\n   </div>\n"
        + block("Rectangle", "ZRectangleObject", 12) + block("Ellipse", "ZEllipseObject", 13)
        + block("Line", "ZLineObject", 15) + block("Image", "ZImageObject", 16) + buttonBlocks(17) + buttonBlocks(18)
        + buttonBlocks(19) + "</div>\n</body>\n</html>\n";
    EXPECT_EQ(pageFile("Main_Page.html"), expectedHtml);

    const std::string label = "\"two lines \\\"\\x3C/script\\x3E\\x3Cscript\\x3Ealert(1)\\x3C/script\\x3E\"";
    const std::string expectedScript =
        "var G_pageIndex = 3;\nvar G_objectList = new Array(9);\nfunction ZscreenInit()\n{\n"
        + entry(0, "Label", 11, usualGeometry, "objLabel:" + label + ", labelText:" + label)
        + entry(1, "SolidRectangle", 12, usualGeometry, "lineThickness:3\n")
        + entry(2, "Ellipse", 13, "x:0, y:30, width:61, height:41,\n", "lineThickness:1, halfWidth:30, halfHeight:20\n")
        + entry(3, "Line", 15, usualGeometry, "lineThickness:2, lineType:7\n")
        + entry(4, "Image", 16, usualGeometry, "image:\"PanelImage_1.img\"\n")
        + entry(5, "PageButton", 17, usualGeometry, "objLabel:\"Go home\", page:\"Main_Page.html\"\n")
        + entry(6, "PageImageButton", 18, usualGeometry, "image:\"Btn.png\", objLabel:\"\", page:\"Other.html\"\n")
        + entry(7, "", 19, usualGeometry, "objLabel:\"Out\", page:\"Other.html\"\n") + "ZobjectListInit();\n}\n";
    EXPECT_EQ(scriptFile(3), expectedScript);

    // The browser reads the list as written: dense indices, the label's text whole, the core called
    // once; the array keeps room for the child that wrote nothing.
    EXPECT_EQ(entriesAsNodeSeesThem(webFolder().getChildFile("javascript/ZObjectList_3.js")),
              "Label|Z_11|50|two lines \"</script><script>alert(1)</script>\n"
              "SolidRectangle|Z_12|50|\nEllipse|Z_13|30|\nLine|Z_15|50|\nImage|Z_16|50|\n"
              "PageButton|Z_17|50|\nPageImageButton|Z_18|50|\n|Z_19|50|\n-\ncalls 1");
    EXPECT_EQ(filesBelow(webFolder()), juce::StringArray({ "Main_Page.html", "javascript/ZObjectList_3.js" }));
}

TEST(WebPages, TheCoreKindChoosesTheBaseScriptAndTextsAreEscapedForTheirPlace)
{
    WebPageFixture fixture;
    const struct
    {
        int coreKind;
        const char* coreLine;
    } cases[] = { { 0, "<script src=\"javascript/ZBaseCore.js\"> </script>\n" },
                  { 1, "<script src=\"javascript/ZKelbrandorBaseCore.js\"> </script>\n" },
                  { 2, "" } };
    for (const auto& c : cases)
    {
        // A page without entries: the hint quotes the application's name.
        auto page = webPage("Tom & \"Jerry\" <b>");
        addElement(*page, browserId, 1, "");
        addElement(*page, browserId, 2, "");
        int pageNumber = c.coreKind;
        ASSERT_TRUE(page->ZgenerateContainerWebFiles(nullptr, pageNumber, c.coreKind));
        EXPECT_EQ(pageNumber, c.coreKind + 1);

        EXPECT_EQ(pageFile("Tom____Jerry___b_.html"),
                  head("Tom &amp; &quot;Jerry&quot; &lt;b&gt;", c.coreLine, c.coreKind)
                      + "<div class=\"ZMessage\">\n<p>No control object defined!</p></div>\n<div class=\"ZMessage\">\n"
                        "<p>Please use \"Tolven\" to setup web control page</p></div>\n</div>\n</body>\n</html>\n")
            << c.coreKind;
        EXPECT_EQ(scriptFile(c.coreKind),
                  "var G_pageIndex = " + std::to_string(c.coreKind)
                      + ";\nvar G_objectList = new Array(2);\nfunction ZscreenInit()\n{\n"
                        "ZobjectListInit();\n}\n");
    }
}

TEST(WebPages, PageNamesNeverLeaveTheWebFolder)
{
    const struct
    {
        const char* name;
        const char* file;
    } cases[] = { { "Main Page", "Main_Page" },
                  { "../x", "_._x" },
                  { "a/b", "a_b" },
                  { "a\\b", "a_b" },
                  { "..", "__" },
                  { ".hidden", "_hidden" },
                  { "c:\x01 d", "c___d" },
                  { "A&B's <1>?#%;`\"", "A_B_s__1_______" },
                  { "Plain-Name.1", "Plain-Name.1" },
                  { "Stage (Main)", "Stage__Main_" },
                  { "Bar+Grill", "Bar_Grill" },
                  { "a!b,c=d@e~f", "a_b_c_d_e_f" },
                  { "a..b", "a._b" },
                  { "end.", "end_" },
                  { "-x", "_x" },
                  { "", "_" },
                  { "K\xc3\xbc"
                    "che",
                    "K_che" } };
    juce::StringArray made;
    for (const auto& c : cases)
    {
        made.add(ZWebPageEntry::ZgetPageFileNameWithExtension(juce::String::fromUTF8(c.name)));
        EXPECT_EQ(ZWebPageEntry::ZgetPageFileName(juce::String::fromUTF8(c.name)), c.file) << c.name;
    }
    const auto longName = ZWebPageEntry::ZgetPageFileName(juce::String::repeatedString("ab.", 100));
    EXPECT_EQ(longName.length(), ZWebPageEntry::longestPageFileName);
    made.add(longName + ".html");

    // The device's log-in script, whose rule the names follow, opens every one of them.
    int size = 0;
    const char* login = ZgetNamedResource("ZLogin_php", size);
    ASSERT_NE(login, nullptr);
    const auto script = juce::String::fromUTF8(login, size);
    const auto start = script.indexOf("const ZLOGIN_PAGE_NAME = '") + 26;
    ASSERT_GT(start, 26);
    juce::StringArray command { "php", "-r",
                                "foreach (array_slice($argv, 2) as $n) echo preg_match($argv[1], $n) && "
                                "!str_contains($n, '..') ? '' : \"refused $n\\n\";",
                                "--", script.substring(start, script.indexOf(start, "';")) };
    command.addArray(made);
    juce::uint32 exitCode = 1;
    EXPECT_EQ(ZrunTool(command, exitCode).trim(), "");
    EXPECT_EQ(exitCode, 0u);

    WebPageFixture fixture;
    int pageNumber = 0;
    for (const char* name : { "../x", "a/b", "../../up" })
    {
        auto page = webPage(name);
        addElement(*page, rectangleId, 1, "");
        ASSERT_TRUE(page->ZgenerateContainerWebFiles(nullptr, pageNumber, 0)) << name;
    }
    EXPECT_EQ(filesBelow(ZControlPanelWebContainer::ZgetWebPanelFolder()).joinIntoString(" "),
              "web/_._.__up.html web/_._x.html web/a_b.html web/javascript/ZObjectList_0.js "
              "web/javascript/ZObjectList_1.js web/javascript/ZObjectList_2.js");
}

TEST(WebPages, AFailedPageLeavesThePagesOfTheLastGenerationAndItsNumber)
{
    WebPageFixture fixture;
    ZLogCapture log;

    // No name: nothing is written at all.
    auto unnamed = webPage("");
    int pageNumber = 0;
    EXPECT_FALSE(unnamed->ZgenerateContainerWebFiles(nullptr, pageNumber, 0));
    EXPECT_EQ(pageNumber, 0);
    EXPECT_FALSE(ZControlPanelWebContainer::ZgetWebPanelFolder().exists());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "ZControlPanelWebContainer::ZgenerateContainerWebFiles: Web page name is null or empty "
              "string. Web Panel NOT saved!");

    auto page = webPage("Page");
    addElement(*page, rectangleId, 1, "");
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(nullptr, pageNumber, 0));
    const auto html = pageFile("Page.html");
    const auto script = scriptFile(0);

    // A widget without its definition refuses its entry after the widgets before it wrote theirs.
    addElement(*page, labelId, 2, " LABEL_TEXT=\"new\"");
    auto failing = make<ZDrawingComponent>(rectangleId);
    failing->ZsetDefinitionID(999999);
    failing->ZsetCompID(3);
    page->ZadoptChild(std::move(failing));

    pageNumber = 0;
    EXPECT_FALSE(page->ZgenerateContainerWebFiles(nullptr, pageNumber, 0));
    EXPECT_EQ(pageNumber, 0);
    EXPECT_EQ(pageFile("Page.html"), html);
    EXPECT_EQ(scriptFile(0), script);
    EXPECT_EQ(filesBelow(webFolder()), juce::StringArray({ "Page.html", "javascript/ZObjectList_0.js" }));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "ZSizableComponent::ZgenerateWebFiles: null file stream! Abort!");
    EXPECT_EQ(lines[2].rfind("ZControlPanelWebContainer::ZgenerateContainerWebFiles: Web page \"Page\" NOT saved: "
                             "widget Z_3 (",
                             0),
              0u)
        << lines[2];

    // A web folder that cannot be made: the page says so and nothing changes.
    ZControlPanelWebContainer::ZremoveWebPanelFolder();
    ASSERT_TRUE(ZControlPanelWebContainer::ZgetWebPanelFolder().replaceWithText("a file where the folder goes"));
    auto other = webPage("Other");
    EXPECT_FALSE(other->ZgenerateContainerWebFiles(nullptr, pageNumber, 0));
    EXPECT_EQ(pageNumber, 0);
    EXPECT_EQ(log.lines().back(),
              "ZControlPanelWebContainer::ZgenerateContainerWebFiles: Cannot create web files. Web Panel NOT saved!");
    EXPECT_TRUE(ZControlPanelWebContainer::ZgetWebPanelFolder().deleteFile());
}

TEST(WebPages, TheWebFolderBelongsToThisProcessAndGoesAtShutdown)
{
    WebPageFixture fixture;
    const auto own = ZControlPanelWebContainer::ZgetWebPanelFolder();
    EXPECT_EQ(own.getParentDirectory(), juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()));
    EXPECT_EQ(own.getFileName(), "WebPanel_" + juce::String((int) ::getpid()));

    // Another instance generating at the same time writes and uploads its own folder only.
    const auto others = own.getSiblingFile("WebPanel_1").getChildFile("web/Main_Page.html");
    ASSERT_TRUE(others.create().wasOk());
    ASSERT_TRUE(others.replaceWithText("theirs"));
    auto page = webPage("Main Page");
    addElement(*page, rectangleId, 1, "");
    int pageNumber = 0;
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(nullptr, pageNumber, 0));
    EXPECT_TRUE(own.getChildFile("web/Main_Page.html").existsAsFile());

    ZControlPanelWebContainer::ZremoveWebPanelFolder();
    EXPECT_FALSE(own.exists());
    EXPECT_EQ(ZreadFileBytes(others), "theirs");
    own.getSiblingFile("WebPanel_1").deleteRecursively();
}
