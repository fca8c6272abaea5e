#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "model/ZWebPageMap.h"
#include "panels/ZControlButtonComponent.h"

#include <gtest/gtest.h>

using namespace ZModelTest;
using Button = ZControlButtonComponent;

namespace
{
struct ButtonPage
{
    std::string script, html;
};

ButtonPage buttonPageOf(const std::string& attributes)
{
    auto button = make<Button>(112005);
    EXPECT_NE(button, nullptr);
    EXPECT_TRUE(button->ZloadXML(*parse(
        "<COMPONENT DEF_ID=\"112005\" COMP_ID=\"7\" X=\"1\" Y=\"2\" WIDTH=\"60\" HEIGHT=\"40\"" + attributes + "/>")));
    juce::MemoryOutputStream html, script;
    ZWebPageMap pages;
    int pageNumber = 1, objectIndex = 4;
    EXPECT_TRUE(button->ZgenerateWebFiles(&html, &script, &pages, pageNumber, objectIndex));
    EXPECT_EQ(objectIndex, 5);
    return { script.toString().toStdString(), html.toString().toStdString() };
}

std::string buttonBlocks(const std::string& comment)
{
    return "   <!-- " + comment
        + " -->\n"
          "   <div class=\"ZButtonObject\" id=\"Z_7_Obj\" >\n"
          "   <div class=\"ZButtonOffMask\" id=\"Z_7_OffMask\"></div>\n"
          "   <div class=\"ZButtonName\" id=\"Z_7_Name\"></div>\n"
          "   <div class=\"ZButtonAction\" id=\"Z_7_Action\"></div>\n"
          "   <div class=\"ZControlOff\" id=\"Z_7_Off\"></div>\n"
          "   </div>\n";
}

bool buttonScriptEndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

TEST(ControlButtonWeb, EachTypeWritesItsObjectTypeFieldsAndBlocks)
{
    ScopedDefinitions definitions;
    definitions.define(112005);
    const std::string texts = " BUTTON_TEXT=\"Off\" BUTTON_ON_TEXT=\"On\" BUTTON_OFF_COLOR=\"Grey\" VALUE=\"3\""
                              " BUTTON_IMG_NAME=\"a.png\" BUTTON_ON_IMG_NAME=\"b.png\"";
    const struct
    {
        int type;
        const char* objectType;
        const char* group;
        const char* fields; // what node reads of them
    } cases[] = {
        { 1, "ActionButton", "Action Button", R"(["Off",null,null,null,3,null,null,null])" },
        { 2, "ToggleColorButton", "Action Button", R"(["Off",null,null,null,3,null,null,null])" },
        { 3, "ToggleRoundButton", "Action Button", R"(["Off",null,null,null,3,null,null,null])" },
        { 4, "ToggleButton", "Toggle Button", R"(["Off","On","Grey",false,null,null,null,null])" },
        { 5, "ToggleColorButton", "Toggle Button", R"(["Off","On","Grey",false,null,null,null,null])" },
        { 6, "ToggleRoundButton", "Toggle Button", R"(["Off","On","Grey",false,null,null,null,null])" },
        { 7, "ActionImageButton", "Action Button", R"(["Off",null,null,null,3,"a.png",null,null])" },
        { 8, "ToggleImageButton", "Toggle Button", R"(["Off","On","Grey",false,null,"a.png","b.png",null])" },
        { 9, "ActionSimpleButton", "Action Button", R"(["Off",null,null,null,3,null,null,null])" },
        { 10, "ToggleSimpleButton", "Toggle Button", R"(["Off","On","Grey",false,null,null,null,null])" },
        { 11, "ToggleRoundButton", "Momentary Button", R"(["Off","On","Grey",false,null,null,null,true])" },
        { 12, "MomentaryImageButton", "Momentary Button", R"(["Off","On","Grey",false,null,"a.png","b.png",true])" },
        { 13, "MomentarySimpleButton", "Momentary Button", R"(["Off","On","Grey",false,null,null,null,true])" },
        { 0, "", nullptr, "[null,null,null,null,null,null,null,null]" },
        { 14, "", nullptr, "[null,null,null,null,null,null,null,null]" },
    };
    std::vector<std::string> entries;
    juce::StringArray expected;
    for (const auto& c : cases)
    {
        const auto page = buttonPageOf(" BUTTON_TYPE=\"" + std::to_string(c.type) + "\"" + texts);
        EXPECT_EQ(page.script.rfind(
                      "G_objectList[4] =\n{\nobjType:\"" + std::string(c.objectType) + "\", objName:\"Z_7\", \n", 0),
                  0u)
            << page.script;
        EXPECT_EQ(page.html, c.group == nullptr ? std::string() : buttonBlocks(c.group)) << c.type;
        entries.push_back(page.script);
        expected.add(c.fields);
    }
    EXPECT_EQ(ZPanelTest::evaluatedEntries(entries,
                                           "o.objLabel, o.objOnLabel, o.objOffColor, o.reverse, "
                                           "o.actionValue, o.image, o.onImage, o.momentary"),
              "[" + expected.joinIntoString(",") + "]");
}

TEST(ControlButtonWeb, PushAndMomentaryKindsWriteTheirLinesAfterTheBaseFields)
{
    ScopedDefinitions definitions;
    definitions.define(112005);
    const struct
    {
        std::string attributes;
        std::string tail;
    } cases[] = {
        // A colour push button has the colour toggle's page type but the push line.
        { " BUTTON_TYPE=\"2\" BUTTON_TEXT=\"Go\" VALUE=\"7\"",
          "numParam:0\n,\nobjLabel:\"Go\", actionValue:7\n\n};\n" },
        { " BUTTON_TYPE=\"11\" BUTTON_TEXT=\"A\" BUTTON_ON_TEXT=\"B\" REVERSE=\"TRUE\"",
          "numParam:0\n,\nobjLabel:\"A\", objOnLabel:\"B\", objOffColor:\"\", reverse:true, momentary:true\n\n};\n" },
        { " BUTTON_TYPE=\"8\" BUTTON_IMG_NAME=\"PanelImage_1.img\" BUTTON_ON_IMG_NAME=\"PanelImage_2.img\"",
          "numParam:0\n,\nimage:\"PanelImage_1.img\", onImage:\"PanelImage_2.img\",\nobjLabel:\"\", objOnLabel:\"\","
          " objOffColor:\"\", reverse:false\n\n};\n" },
        { " BUTTON_TYPE=\"7\" BUTTON_IMG_NAME=\"x.png\"",
          "numParam:0\n,\nimage:\"x.png\",\nobjLabel:\"\", actionValue:-1\n\n};\n" },
    };
    for (const auto& c : cases)
    {
        const auto page = buttonPageOf(c.attributes);
        EXPECT_TRUE(buttonScriptEndsWith(page.script, c.tail)) << page.script;
    }
}

TEST(ControlButtonWeb, LabelsPicturesAndTheOffColourReachThePageScriptIntact)
{
    ScopedDefinitions definitions;
    definitions.define(112005);
    // Each text would end the script's string, or the script itself, if it went in as it is.
    std::vector<std::string> entries {
        buttonPageOf(" BUTTON_TYPE=\"12\" BUTTON_TEXT=\"a&quot;b\" BUTTON_ON_TEXT=\"&lt;/script&gt;\""
                     " BUTTON_OFF_COLOR=\"x\\&quot;y\" BUTTON_IMG_NAME=\"it&apos;s.png\""
                     " BUTTON_ON_IMG_NAME=\"line&#10;two\"")
            .script,
        buttonPageOf(" BUTTON_TYPE=\"9\" BUTTON_TEXT=\"\\&quot;);alert(1);//\"").script,
    };
    EXPECT_EQ(entries[0].find("</script>"), std::string::npos) << entries[0];
    EXPECT_EQ(ZPanelTest::evaluatedEntries(entries, "o.objLabel, o.objOnLabel, o.objOffColor, o.image, o.onImage"),
              R"([["a\"b","</script>","x\\\"y","it's.png","line\ntwo"],)"
              R"(["\\\");alert(1);//",null,null,null,null]])");
}
