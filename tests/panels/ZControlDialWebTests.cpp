#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZWebPageMap.h"
#include "panels/ZControlDialComponent.h"

#include <gtest/gtest.h>

using namespace ZModelTest;
using Dial = ZControlDialComponent;

namespace
{
struct DialPage
{
    std::string script, html;
};

std::unique_ptr<Dial> webDial(const std::string& attributes)
{
    auto made = make<Dial>(112000);
    EXPECT_NE(made, nullptr);
    auto element = parse("<COMPONENT DEF_ID=\"112000\" COMP_ID=\"7\" X=\"1\" Y=\"2\" WIDTH=\"50\" HEIGHT=\"100\""
                         + attributes + "/>");
    EXPECT_TRUE(made->ZloadXML(*element));
    return made;
}

DialPage pageOf(Dial& dial)
{
    juce::MemoryOutputStream html, script;
    ZWebPageMap pages;
    int pageNumber = 1, objectIndex = 4;
    EXPECT_TRUE(dial.ZgenerateWebFiles(&html, &script, &pages, pageNumber, objectIndex));
    EXPECT_EQ(objectIndex, 5);
    return { script.toString().toStdString(), html.toString().toStdString() };
}

std::string line(const std::string& text)
{
    return "   " + text + "\n";
}

const std::string offLines = line("<div class=\"ZControlOff\" id=\"Z_7_Off\"></div>") + line("</div>");

std::string sliderLines(const std::string& comment, const std::string& direction, const std::string& thumb,
                        const std::string& readOnly = "")
{
    return line("<!-- " + comment + " -->") + line("<div class=\"Z" + direction + "SliderObject\" id=\"Z_7_Obj\" >")
        + line("<div class=\"Z" + direction + "SliderSlit\" id=\"Z_7_Slit\"></div>")
        + line("<div class=\"" + thumb + "\" id=\"Z_7_Thumb\"></div>")
        + line("<div class=\"Z" + direction + "SliderValueHolder\" id=\"Z_7_ValueHolder\">")
        + line("<input class=\"Z" + direction + "SliderValue\" id=\"Z_7_Value\" type=\"text\" " + readOnly + "></div>")
        + offLines;
}

const std::string dialValueLines = line("<div class=\"ZDialValueHolder\" id=\"Z_7_ValueHolder\">")
    + line("<input class=\"ZDialValue\" id=\"Z_7_Value\" type=\"text\" ></div>") + offLines;
const std::string upDownLines =
    line("<div class=\"ZDialUp\" id=\"Z_7_Up\" ></div>") + line("<div class=\"ZDialDown\" id=\"Z_7_Down\" ></div>");
const std::string dialObjectLine = line("<div class=\"ZDialObject\" id=\"Z_7_Obj\" >");
const std::string textDialLines = line("<!-- Text Dial -->") + dialObjectLine
    + line("<div class=\"ZDialThumb\" id=\"Z_7_Thumb\" ></div>")
    + line("<div class=\"ZDialIndicator\" id=\"Z_7_Indicator\" ></div>") + dialValueLines;

std::string optionLines(const std::string& comment, const std::string& disabled = "")
{
    return line("<!-- " + comment + " -->") + line("<div class=\"ZOptionObject\" id=\"Z_7_Obj\" >")
        + line("<select class=\"ZOptionSelect\" id=\"Z_7_Select\" " + disabled + "></select>") + offLines;
}
} // namespace

TEST(ControlDialWeb, EachTypeWritesItsObjectTypeAndItsPageLines)
{
    ScopedDefinitions definitions;
    definitions.define(112000);
    const struct
    {
        std::string attributes;
        std::string objectType;
        std::string html;
    } cases[] = {
        { " DIAL_TYPE=\"3\"", "HorizontalSlider",
          sliderLines("Horizontal Slider", "Horizontal", "ZHorizontalSliderThumb") },
        { " DIAL_TYPE=\"2\"", "VerticalSlider", sliderLines("Vertical Slider", "Vertical", "ZVerticalSliderThumb") },
        { " DIAL_TYPE=\"10\"", "HorizontalSimpleSlider",
          sliderLines("Horizontal Simple Slider", "Horizontal", "ZHorizontalSimpleSliderThumb") },
        { " DIAL_TYPE=\"9\"", "VerticalSimpleSlider",
          sliderLines("Vertical Simple Slider", "Vertical", "ZVerticalSimpleSliderThumb") },
        { " DIAL_TYPE=\"2\" NON_CONTROLLABLE=\"TRUE\"", "VerticalSlider",
          sliderLines("Vertical Slider", "Vertical", "ZVerticalSliderThumb", "readonly") },
        { " DIAL_TYPE=\"1\"", "Dial",
          line("<!-- Round Dial -->") + dialObjectLine
              + line("<div class=\"ZDialRotateThumb\" id=\"Z_7_RotateThumb\" ></div>") + upDownLines + dialValueLines },
        { " DIAL_TYPE=\"11\"", "SimpleDial",
          line("<!-- Simple Round Dial -->") + dialObjectLine
              + line("<div class=\"ZDialSimpleRotateThumb\" id=\"Z_7_RotateThumb\" >")
              + "        <div class=\"ZDialSimpleRotateMark\" id=\"Z_7_RotateMark\" ></div>\n</div>\n" + upDownLines
              + dialValueLines },
        { " DIAL_TYPE=\"4\"", "TextDial", textDialLines },
        { " DIAL_TYPE=\"8\"", "CompactDial", textDialLines },
        { " DEF_NAME=\"TextDial\"", "TextDial", textDialLines },
        { " DIAL_TYPE=\"5\"", "UpDownDial",
          line("<!-- Up Down Dial -->") + dialObjectLine + upDownLines + dialValueLines },
        { " DIAL_TYPE=\"6\"", "UpDownScaleDial",
          line("<!-- Up Down Scale Dial -->") + dialObjectLine + upDownLines
              + line("<div class=\"ZDial1X\" id=\"Z_7_1X\" ></div>")
              + line("<div class=\"ZDial5X\" id=\"Z_7_5X\" ></div>")
              + line("<div class=\"ZDial10X\" id=\"Z_7_10X\" ></div>") + dialValueLines },
        { " DIAL_TYPE=\"7\"", "OptionDial", optionLines("Option Dial") },
        { " DIAL_TYPE=\"7\" NON_CONTROLLABLE=\"TRUE\"", "OptionDial", optionLines("Option Dial", "disabled") },
        { " DIAL_TYPE=\"12\"", "OptionDial", optionLines("Radio Button Dial TEMP use Option menu") },
        { " DEF_NAME=\"CompactDial\"", "", "" },
        { " DIAL_TYPE=\"13\"", "", "" },
        { " DIAL_TYPE=\"-1\"", "", "" },
    };
    for (const auto& c : cases)
    {
        auto dial = webDial(c.attributes);
        const auto page = pageOf(*dial);
        EXPECT_EQ(page.html, c.html) << c.attributes;
        EXPECT_EQ(page.script.rfind("G_objectList[4] =\n{\nobjType:\"" + c.objectType + "\", objName:\"Z_7\", \n", 0),
                  0u)
            << page.script;
        EXPECT_EQ(ZPanelTest::evaluatedEntries({ page.script }, "o.objType, o.objName, o.numParam"),
                  "[[\"" + juce::String(c.objectType) + "\",\"Z_7\",0]]")
            << c.attributes;
    }
}

TEST(ControlDialWeb, LuaOptionBoxesListTheirTextsAndCustomKindsTheirColours)
{
    ScopedDefinitions definitions;
    definitions.define(112000);
    const auto luaDial = [](const std::string& attributes)
    {
        auto dial = webDial(attributes);
        dial->ZcreateLuaDriverParameter();
        return dial;
    };
    auto dsp = webDial(" DIAL_TYPE=\"7\" OPTION_LABEL=\"one two\"");
    ZDSPZanvorParameterID identity;
    identity.ZsetModuleName("Gain");
    dsp->ZaddDSPParameter(identity);

    std::vector<std::unique_ptr<Dial>> dials;
    dials.push_back(luaDial(" DIAL_TYPE=\"7\" OPTION_LABEL=\"Low Mid High\""));
    dials.push_back(luaDial(" DIAL_TYPE=\"7\" OPTION_LABEL=\"a  b&#9;c&#13;&#10;&quot;d\\\""));
    dials.push_back(luaDial(" DIAL_TYPE=\"7\" OPTION_LABEL=\"dynamic\""));
    dials.push_back(luaDial(" DIAL_TYPE=\"7\""));
    dials.push_back(luaDial(" DIAL_TYPE=\"12\" OPTION_LABEL=\"x y\""));
    dials.push_back(std::move(dsp));
    dials.push_back(webDial(" DIAL_TYPE=\"11\" KNOB_COLOR=\"#FF0000\" RAIL_COLOR=\"re&quot;d\""));
    dials.push_back(webDial(" DIAL_TYPE=\"9\""));
    std::vector<std::string> entries;
    for (auto& dial : dials)
        entries.push_back(pageOf(*dial).script);

    EXPECT_NE(entries[0].find("\nmapStr:true, str:[\"Low\", \"Mid\", \"High\"],\n"), std::string::npos) << entries[0];
    EXPECT_NE(entries[2].find("\ndynamicOptions:true,\n"), std::string::npos) << entries[2];
    EXPECT_NE(entries[6].find("numParam:0\n,\nobjKnobColor:\"#FF0000\", objRailColor:\"re\\\"d\"\n};\n"),
              std::string::npos)
        << entries[6];
    EXPECT_EQ(
        ZPanelTest::evaluatedEntries(entries, "o.mapStr, o.str, o.dynamicOptions, o.objKnobColor, o.objRailColor"),
        R"([[true,["Low","Mid","High"],null,null,null],)"
        R"([true,["a","","b","c","","\"d\\"],null,null,null],)"
        R"([null,null,true,null,null],)"
        R"([null,null,null,null,null],)"
        R"([null,null,null,null,null],)"
        R"([null,null,null,null,null],)"
        R"([null,null,null,"#FF0000","re\"d"],)"
        R"([null,null,null,"",""]])");
}
