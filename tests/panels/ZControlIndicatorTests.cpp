#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "model/ZObjectPropertySet.h"
#include "model/ZWebPageMap.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlLedComponent.h"
#include "panels/ZControlMeterComponent.h"
#include "panels/ZControlTouchPanelLEDComponent.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;
using Meter = ZControlMeterComponent;
using Led = ZControlLedComponent;
using TouchLed = ZControlTouchPanelLEDComponent;

namespace
{
constexpr int meterIds[] { 112003, 112004, 112007, 112008, 113002, 115002, 116002 };
constexpr int ledIds[] { 112006, 115003, 116003 };

class IndicatorDefinitions : public ZPanelTest::ModuleDefinitions
{
public:
    IndicatorDefinitions()
        : ModuleDefinitions(R"(<DEFINITION ID="9200150" NAME="IND___0">
  <DSP_PARAMETER ID="0" NAME="Level" D_MIN="0" D_MAX="100" PRECISION="0"/>
</DEFINITION>)")
    {
        for (const int id : meterIds)
            define(id);
        for (const int id : ledIds)
            define(id);
        define(113006);
        define(112000);
    }
};

std::string afterIndicatorBaseFields(const std::string& script)
{
    const auto at = script.find("numParam:0\n");
    return at == std::string::npos ? script : script.substr(at + 11);
}

bool indicatorRowShown(ZControlBaseComponent& control, int row, bool editable = true, bool interactive = true)
{
    ZObjectPropertySet properties;
    EXPECT_TRUE(control.ZfillPropertyList(properties, editable, interactive));
    return properties.ZhasValue(row);
}

const ZObjectPropertySlot* indicatorSlot(ZObjectPropertySet& properties, ZControlBaseComponent& control, int row,
                                         bool editable = true)
{
    properties.Zclear();
    EXPECT_TRUE(control.ZfillPropertyList(properties, editable, true));
    return properties.ZgetSlot(row);
}

std::string indicatorMeterBlocks(const std::string& direction)
{
    const auto line = [](const std::string& text) { return "   " + text + "\n"; };
    const auto block = [&](const std::string& part, const std::string& suffix)
    { return line("<div class=\"Z" + direction + "Meter" + part + "\" id=\"Z_7" + suffix + "\"></div>"); };
    return line("<!-- " + direction + " Meter -->")
        + line("<div class=\"Z" + direction + "MeterObject\" id=\"Z_7_Obj\" >") + block("Scale", "_Scale")
        + block("Mask", "_Mask") + block("OffMask", "_OffMask") + block("Peak", "_Peak")
        + line("<div class=\"Z" + direction + "MeterValueHolder\" id=\"Z_7_ValueHolder\">")
        + line("<input class=\"Z" + direction + "MeterValue\" id=\"Z_7_Value\" type=\"text\" readonly></div>")
        + line("<div class=\"ZControlOff\" id=\"Z_7_Off\"></div>") + line("</div>");
}
} // namespace

//==============================================================================
TEST(ControlIndicators, NewIndicatorsTakeTheirSizesStatesAndDefaults)
{
    IndicatorDefinitions definitions;
    for (const int id : meterIds)
    {
        auto meter = make<Meter>(id);
        ASSERT_NE(meter, nullptr) << id;
        EXPECT_EQ(meter->ZgetMeterType(), Meter::verticalMeter);
        EXPECT_EQ(meter->ZgetLEDCount(), 16);
        EXPECT_FALSE(meter->ZisConnected());
        EXPECT_EQ(meter->ZgetWidth(), 50);
        EXPECT_EQ(meter->ZgetHeight(), 100);
        // 16 LEDs are not written, the type of a new meter is.
        EXPECT_EQ(ZPanelTest::ownAttributes(*meter), " METER_TYPE=\"1\"");
    }
    for (const int id : ledIds)
    {
        auto led = make<Led>(id);
        ASSERT_NE(led, nullptr) << id;
        EXPECT_FALSE(led->ZisConnected());
        EXPECT_EQ(led->ZgetWidth(), 70);
        EXPECT_EQ(led->ZgetHeight(), 30);
        EXPECT_EQ(ZPanelTest::ownAttributes(*led), "");
    }
    auto touch = make<TouchLed>(113006);
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->ZisConnected());
    EXPECT_EQ(touch->ZgetWidth(), 60);
    EXPECT_EQ(touch->ZgetHeight(), 40);
    EXPECT_EQ(ZPanelTest::ownAttributes(*touch), "");
}

TEST(ControlIndicators, AMeterReadsItsCountAndTypeAsTheLibraryNamesThem)
{
    IndicatorDefinitions definitions;
    const struct
    {
        std::string attributes;
        int type, count;
        const char* own; // what it writes after the base, with the definition-name flag
    } cases[] = {
        { " NUM_LED=\"40\"", 0, 32, " NUM_LED=\"32\"" },
        { " NUM_LED=\"0\"", 0, 1, " NUM_LED=\"1\"" },
        { " NUM_LED=\"-5\"", 0, 1, " NUM_LED=\"1\"" },
        { " NUM_LED=\"16\" METER_TYPE=\"3\"", 3, 16, " METER_TYPE=\"3\"" },
        { " DEF_NAME=\"HorizontalPeakMeter\"", 4, 16, " METER_TYPE=\"4\" DEF_NAME=\"HorizontalPeakMeter\"" },
        { " DEF_NAME=\"VerticalPeakMeter\"", 3, 16, " METER_TYPE=\"3\" DEF_NAME=\"VerticalPeakMeter\"" },
        { " DEF_NAME=\"HorizontalMeter\"", 2, 16, " METER_TYPE=\"2\" DEF_NAME=\"HorizontalMeter\"" },
        { " DEF_NAME=\"VerticalTargetMeter\"", 0, 16, " DEF_NAME=\"VerticalTargetMeter\"" },
        { " DEF_NAME=\"verticalmeter\"", 0, 16, " DEF_NAME=\"verticalmeter\"" },
        { " METER_TYPE=\"2\" DEF_NAME=\"VerticalMeter\"", 2, 16, " METER_TYPE=\"2\" DEF_NAME=\"VerticalMeter\"" },
        { " METER_TYPE=\"9\"", 9, 16, " METER_TYPE=\"9\"" },
    };
    for (const auto& c : cases)
    {
        auto meter = ZPanelTest::loadedControl<Meter>(112003, c.attributes, 50, 100);
        ASSERT_NE(meter, nullptr);
        EXPECT_EQ(meter->ZgetMeterType(), c.type) << c.attributes;
        EXPECT_EQ(meter->ZgetLEDCount(), c.count) << c.attributes;
        EXPECT_EQ(ZPanelTest::ownAttributes(*meter), c.own) << c.attributes;
    }
    // The library name only with the definition-name flag.
    auto named = ZPanelTest::loadedControl<Meter>(112003, " DEF_NAME=\"HorizontalMeter\"", 50, 100);
    EXPECT_EQ(written(*named).find("DEF_NAME"), std::string::npos);
}

TEST(ControlIndicators, EveryClassReadsBackWhatItWroteAndEscapesItsTexts)
{
    IndicatorDefinitions definitions;
    const struct
    {
        int id;
        std::string attributes;
        const char* own;
    } cases[] = {
        { 112003,
          " NUM_LED=\"24\" METER_TYPE=\"4\" LED_COLOR=\"Red&quot;x\" LED_OFF_COLOR=\"a&lt;b\" MAX_LABEL=\"+12 &amp; "
          "up\""
          " MIN_LABEL=\"-inf\" DEF_NAME=\"Lib &quot;m&quot;\"",
          " NUM_LED=\"24\" METER_TYPE=\"4\" LED_COLOR=\"Red&quot;x\" LED_OFF_COLOR=\"a&lt;b\""
          " MAX_LABEL=\"+12 &amp; up\" MIN_LABEL=\"-inf\" DEF_NAME=\"Lib &quot;m&quot;\"" },
        { 112006, " THRESHOLD=\"5\" LED_COLOR=\"Red\" REVERSE=\"TRUE\"",
          " THRESHOLD=\"5\" LED_COLOR=\"Red\" REVERSE=\"TRUE\"" },
        { 116003, " THRESHOLD=\"-3\" LED_COLOR=\"o&apos;k\" REVERSE=\"true\"",
          " THRESHOLD=\"-3\" LED_COLOR=\"o&apos;k\"" },
        { 113006, " LED_ID=\"2\" LED_LABEL=\"Priority 3 &lt;hi&gt;\" LED_COLOUR=\"7\"",
          " LED_ID=\"2\" LED_LABEL=\"Priority 3 &lt;hi&gt;\" LED_COLOUR=\"7\"" },
        { 113006, " LED_ID=\"300\" LED_COLOUR=\"-1\"", " LED_ID=\"255\"" },
    };
    for (const auto& c : cases)
    {
        auto first = ZPanelTest::loadedControl<ZControlBaseComponent>(c.id, c.attributes, 60, 40);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(ZPanelTest::ownAttributes(*first), c.own) << c.attributes;
        const auto text = ZPanelTest::writtenWithName(*first);
        EXPECT_EQ(xmllintComplaint(text), "") << text;
        auto second = make<ZControlBaseComponent>(c.id);
        ASSERT_TRUE(second->ZloadXML(*parse(text)));
        EXPECT_EQ(ZPanelTest::writtenWithName(*second), text);
        EXPECT_TRUE(failsAtEveryCut(*first, written(*first).size())) << c.id;
    }

    // Plain texts are written byte for byte.
    auto meter =
        ZPanelTest::loadedControl<Meter>(112003, " LED_COLOR=\"ff3366cc\" LED_OFF_COLOR=\"DarkGreen\"", 50, 100);
    EXPECT_EQ(meter->ZgetLEDColour(), "ff3366cc");
    EXPECT_EQ(ZPanelTest::ownAttributes(*meter), " LED_COLOR=\"ff3366cc\" LED_OFF_COLOR=\"DarkGreen\"");
}

TEST(ControlIndicators, ClonesCopyTheirFieldsButNotTheMetersLibraryName)
{
    IndicatorDefinitions definitions;
    auto meter = ZPanelTest::loadedControl<Meter>(
        112003, " NUM_LED=\"8\" METER_TYPE=\"3\" LED_COLOR=\"Red\" MAX_LABEL=\"hi\" DEF_NAME=\"VerticalPeakMeter\"", 50,
        100);
    auto meterCopy = make<Meter>(112003);
    meter->ZobjectClone(*meterCopy, true);
    EXPECT_EQ(writtenAttributes(*meterCopy), writtenAttributes(*meter));
    EXPECT_EQ(meterCopy->ZgetDefinitionName(), "");

    auto led = ZPanelTest::loadedControl<Led>(112006, " THRESHOLD=\"5\" LED_COLOR=\"Red\" REVERSE=\"TRUE\"", 70, 30);
    auto ledCopy = make<Led>(112006);
    led->ZobjectClone(*ledCopy, true);
    EXPECT_EQ(ZPanelTest::writtenWithName(*ledCopy), ZPanelTest::writtenWithName(*led));

    auto touch = ZPanelTest::loadedControl<TouchLed>(113006, " LED_ID=\"3\" LED_LABEL=\"P\" LED_COLOUR=\"5\"", 60, 40);
    auto touchCopy = make<TouchLed>(113006);
    touch->ZobjectClone(*touchCopy, true);
    EXPECT_EQ(ZPanelTest::writtenWithName(*touchCopy), ZPanelTest::writtenWithName(*touch));

    // A target of another class takes the base part and a log line.
    auto dial = make<ZControlDialComponent>(112000);
    ZPanelTest::expectCloneRefusals(*dial,
                                    { { meter.get(), "ZControlMeterComponent" },
                                      { led.get(), "ZControlLedComponent" },
                                      { touch.get(), "ZControlTouchPanelLEDComponent" } });
}

//==============================================================================
TEST(ControlIndicators, MeterAndLedRowsTakeTheirEdits)
{
    IndicatorDefinitions definitions;
    auto meter = ZPanelTest::loadedControl<Meter>(112003, " LED_COLOR=\"Red\"", 50, 100);
    const struct
    {
        int row;
        juce::var value;
        bool taken;
    } meterEdits[] = {
        { 87, 0, false },    { 87, 4, true },         { 75, 24, true },     { 75, 24, true },    { 75, 0, true },
        { 75, 99, true },    { 76, "DEFAULT", true }, { 77, "Blue", true }, { 90, "Top", true }, { 90, "Top", false },
        { 91, "Low", true }, { 91, "Low", false },    { 29, 1, false },
    };
    int expectedCount = 16;
    for (const auto& edit : meterEdits)
    {
        meter->ZsetModifiedFlag(false);
        EXPECT_EQ(meter->ZsetPropertyValue(edit.row, edit.value), edit.taken)
            << edit.row << " " << edit.value.toString();
        EXPECT_EQ(meter->ZisModified(), edit.taken) << edit.row;
        if (edit.row == 75)
            expectedCount = juce::jlimit(1, 32, (int) edit.value);
        EXPECT_EQ(meter->ZgetLEDCount(), expectedCount);
    }
    EXPECT_EQ(meter->ZgetMeterType(), 4);
    // "DEFAULT" stores no colour: the attribute leaves the file and the page gets an empty colour.
    EXPECT_EQ(ZPanelTest::ownAttributes(*meter),
              " NUM_LED=\"32\" METER_TYPE=\"4\" LED_OFF_COLOR=\"Blue\" MAX_LABEL=\"Top\" MIN_LABEL=\"Low\"");
    EXPECT_NE(ZPanelTest::webEntryOf(*meter).script.find("objLEDColor:\"\", objLEDOffColor:\"Blue\""),
              std::string::npos);

    auto led = ZPanelTest::loadedControl<Led>(112006, "", 70, 30);
    for (const auto& [row, value] : std::vector<std::pair<int, juce::var>> {
             { 29, "7" }, { 30, "Red" }, { 32, true }, { 30, "DEFAULT" }, { 30, "Lime" } })
    {
        led->ZsetModifiedFlag(false);
        EXPECT_TRUE(led->ZsetPropertyValue(row, value)) << row;
        EXPECT_TRUE(led->ZisModified());
    }
    EXPECT_FALSE(led->ZsetPropertyValue(87, 2));
    EXPECT_EQ(ZPanelTest::ownAttributes(*led), " THRESHOLD=\"7\" LED_COLOR=\"Lime\" REVERSE=\"TRUE\"");
    EXPECT_TRUE(led->ZisLitAt(3));
    EXPECT_FALSE(led->ZisLitAt(7));

    // The meter's lists and the rule of the rows: the editor's flags and a non-editable control.
    ZObjectPropertySet properties;
    const auto* types = indicatorSlot(properties, *meter, 87);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(
        types->ZgetChoiceNames(),
        juce::StringArray({ "Vertical Meter", "Horizontal Meter", "Vertical Peak Meter", "Horizontal Peak Meter" }));
    EXPECT_EQ(types->ZgetChoiceValues(), juce::Array<int>({ 1, 2, 3, 4 }));
    EXPECT_EQ(indicatorSlot(properties, *meter, 75)->ZgetChoiceValues(), juce::Array<int>({ 8, 12, 16, 24, 32 }));
    for (const int row : { 87, 75, 76, 77, 90, 91 })
    {
        EXPECT_FALSE(indicatorSlot(properties, *meter, row)->ZisReadOnly()) << row;
        EXPECT_TRUE(indicatorSlot(properties, *meter, row, false)->ZisReadOnly()) << row;
    }
    led->ZsetNonEditable(true);
    for (const int row : { 29, 30, 32 })
        EXPECT_TRUE(indicatorSlot(properties, *led, row)->ZisReadOnly()) << row;
}

TEST(ControlIndicators, ATouchLedNamesItsColourFromTheTableAndOffersNoUnitOrRange)
{
    IndicatorDefinitions definitions;
    ZObjectPropertySet properties;
    const struct
    {
        int stored;
        const char* shown;
    } colours[] = { { 0, "Red" }, { 3, "Green" }, { 6, "Amber" }, { 7, "Green" }, { 8, "" }, { 255, "" } };
    for (const auto& c : colours)
    {
        auto touch =
            ZPanelTest::loadedControl<TouchLed>(113006, " LED_COLOUR=\"" + std::to_string(c.stored) + "\"", 60, 40);
        const auto* slot = indicatorSlot(properties, *touch, 212);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->ZgetValue().toString(), c.shown) << c.stored;
        EXPECT_EQ(slot->ZgetChoiceNames().size(), 8);
        EXPECT_EQ(touch->ZgetLEDColour(), c.stored);
    }

    auto touch = ZPanelTest::loadedControl<TouchLed>(113006, " LED_COLOUR=\"7\"", 60, 40);
    const struct
    {
        juce::var value;
        bool taken;
        int stored;
    } edits[] = {
        { "Green", true, 3 }, { "green", false, 3 }, { "Amber", true, 6 }, { "", false, 6 }, { 2, false, 6 }
    };
    for (const auto& edit : edits)
    {
        touch->ZsetModifiedFlag(false);
        EXPECT_EQ(touch->ZsetPropertyValue(212, edit.value), edit.taken) << edit.value.toString();
        EXPECT_EQ(touch->ZisModified(), edit.taken);
        EXPECT_EQ(touch->ZgetLEDColour(), edit.stored);
    }
    EXPECT_EQ(TouchLed::ZgetLEDColourIndex("Green"), 3);
    EXPECT_EQ(TouchLed::ZgetLEDColourIndex("Pink"), -1);

    // The sheet keeps neither the unit, the range nor the non-controllable row; the colour row
    // follows the editor's flags alone.
    for (const int row : { 95, 23, 24, 25, 161 })
        EXPECT_FALSE(indicatorRowShown(*touch, row)) << row;
    touch->ZsetNonEditable(true);
    EXPECT_FALSE(indicatorSlot(properties, *touch, 212)->ZisReadOnly());
    EXPECT_TRUE(indicatorSlot(properties, *touch, 212, false)->ZisReadOnly());
}

TEST(ControlIndicators, ATouchLedWithoutBindingIsLabelledByItsPriority)
{
    IndicatorDefinitions definitions;
    for (const auto& [id, label] : std::vector<std::pair<int, juce::String>> {
             { 0, "Priority : 1" }, { 3, "Priority : 4" }, { 255, "Priority : 256" } })
    {
        auto touch = ZPanelTest::loadedControl<TouchLed>(113006, " LED_ID=\"" + std::to_string(id) + "\"", 60, 40);
        touch->ZsetModifiedFlag(false);
        touch->ZupdatePriorityLabel();
        EXPECT_EQ(touch->ZgetLEDLabel(), label);
        EXPECT_FALSE(touch->ZisModified());
    }

    // Bound, it takes the parameter's description.
    auto bound = ZPanelTest::loadedControl<TouchLed>(113006, "", 60, 40);
    ZPanelTest::bindToModule(*bound, "IND___0", 0);
    bound->ZupdatePriorityLabel();
    EXPECT_EQ(bound->ZgetLEDLabel(), bound->ZgetParameterDescription());
    EXPECT_FALSE(bound->ZgetLEDLabel().startsWith("Priority"));
}

//==============================================================================
TEST(ControlIndicatorWeb, AMeterWritesTheTypeOfItsKindAndItsBlocksForTypesOneToFour)
{
    IndicatorDefinitions definitions;
    const struct
    {
        std::string attributes;
        const char* objectType;
        const char* direction;
    } cases[] = {
        { " METER_TYPE=\"1\"", "VerticalMeter", "Vertical" },
        { " METER_TYPE=\"2\"", "HorizontalMeter", "Horizontal" },
        { " METER_TYPE=\"3\"", "VerticalPeakMeter", "Vertical" },
        { " DEF_NAME=\"HorizontalPeakMeter\"", "HorizontalPeakMeter", "Horizontal" },
        { " DEF_NAME=\"VerticalTargetMeter\"", "", nullptr },
        { " METER_TYPE=\"5\"", "", nullptr },
    };
    for (const auto& c : cases)
    {
        auto meter = ZPanelTest::loadedControl<Meter>(112003, c.attributes + " LED_COLOR=\"Red\"", 50, 100);
        const auto page = ZPanelTest::webEntryOf(*meter);
        EXPECT_TRUE(page.written);
        EXPECT_EQ(page.script.rfind(
                      "G_objectList[4] =\n{\nobjType:\"" + std::string(c.objectType) + "\", objName:\"Z_7\", \n", 0),
                  0u)
            << page.script;
        EXPECT_EQ(afterIndicatorBaseFields(page.script), ",\nobjLEDColor:\"Red\", objLEDOffColor:\"\"\n};\n");
        EXPECT_EQ(page.html, c.direction == nullptr ? std::string() : indicatorMeterBlocks(c.direction))
            << c.attributes;
    }
}

TEST(ControlIndicatorWeb, AnLedWritesItsFieldsAndAReadOnlyValueWhenNotControllable)
{
    IndicatorDefinitions definitions;
    auto led = ZPanelTest::loadedControl<Led>(112006, " THRESHOLD=\"5\" LED_COLOR=\"Red\" REVERSE=\"TRUE\"", 70, 30);
    auto page = ZPanelTest::webEntryOf(*led);
    ASSERT_TRUE(page.written);
    EXPECT_EQ(page.script.rfind("G_objectList[4] =\n{\nobjType:\"Led\", objName:\"Z_7\", \n", 0), 0u);
    EXPECT_EQ(afterIndicatorBaseFields(page.script), ",\nreverse:true, threshold:5, ledColor:\"Red\"\n\n};\n");
    const std::string head = "   <!-- Led -->\n"
                             "   <div class=\"ZLedObject\" id=\"Z_7_Obj\" >\n"
                             "   <div class=\"ZLedOnMask\" id=\"Z_7_OnMask\"></div>\n"
                             "   <div class=\"ZLedOffMask\" id=\"Z_7_OffMask\"></div>\n"
                             "   <div class=\"ZLedValueHolder\" id=\"Z_7_ValueHolder\">\n"
                             "   <input class=\"ZLedValue\" id=\"Z_7_Value\" type=\"text\" ";
    const std::string tail = "   <div class=\"ZControlOff\" id=\"Z_7_Off\"></div>\n   </div>\n";
    EXPECT_EQ(page.html, head + "></div>\n" + tail);

    auto readOnly = ZPanelTest::loadedControl<Led>(112006, " NON_CONTROLLABLE=\"TRUE\"", 70, 30);
    page = ZPanelTest::webEntryOf(*readOnly);
    EXPECT_EQ(afterIndicatorBaseFields(page.script), ",\nreverse:false, threshold:0, ledColor:\"\"\n\n};\n");
    EXPECT_EQ(page.html, head + "readonly></div>\n" + tail);
}

TEST(ControlIndicatorWeb, ColourNamesReachThePageScriptIntactAndSlotsWriteNoEntry)
{
    IndicatorDefinitions definitions;
    auto meter =
        ZPanelTest::loadedControl<Meter>(112003, " LED_COLOR=\"a&quot;b\" LED_OFF_COLOR=\"&lt;/script&gt;\"", 50, 100);
    auto led = ZPanelTest::loadedControl<Led>(112006, " LED_COLOR=\"\\&quot;);alert(1);//\"", 70, 30);
    const auto meterPage = ZPanelTest::webEntryOf(*meter), ledPage = ZPanelTest::webEntryOf(*led);
    EXPECT_EQ(meterPage.script.find("</script>"), std::string::npos);
    EXPECT_EQ(ZPanelTest::evaluatedEntries({ meterPage.script, ledPage.script },
                                           "o.objLEDColor, o.objLEDOffColor, o.ledColor"),
              R"([["a\"b","</script>",null],[null,null,"\\\");alert(1);//"]])");

    // A touch LED slot has no widget on a page: nothing is written, so the page's script stays whole.
    auto touch = ZPanelTest::loadedControl<TouchLed>(113006, "", 60, 40);
    const auto page = ZPanelTest::webEntryOf(*touch);
    EXPECT_TRUE(page.written);
    EXPECT_EQ(page.script, "");
    EXPECT_EQ(page.html, "");
}
