#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZXMLFile.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlMiniControls.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;
using Dial = ZControlDialComponent;

namespace
{
// Module names are eight bytes at most. 0: a level of 0 to 1000; 1: four named steps; 2: named values
// from -2 up; 3: a range of one value; 4 and 5: named values without a usable step.
const char* const dialTestModule = R"(<DEFINITION ID="9200130" NAME="DIAL__0">
  <DSP_PARAMETER ID="0" NAME="Level" D_MIN="0" D_MAX="1000" PRECISION="0"/>
  <DSP_PARAMETER ID="1" NAME="Mode" D_MIN="0" D_MAX="3" MAP_STR="TRUE" STR_0="Off" STR_1="Low" STR_2="Mid" STR_3="High"/>
  <DSP_PARAMETER ID="2" NAME="Shift" D_MIN="-2" D_MAX="1" MAP_STR="TRUE" STR_0="Zero" STR_1="One"/>
  <DSP_PARAMETER ID="3" NAME="Fixed" D_MIN="5" D_MAX="5" PRECISION="0"/>
  <DSP_PARAMETER ID="4" NAME="Stuck" D_MIN="0" D_MAX="3" D_STEP="0" MAP_STR="TRUE" STR_0="A" STR_3="D"/>
  <DSP_PARAMETER ID="5" NAME="Back" D_MIN="0" D_MAX="3" D_STEP="-3" MAP_STR="TRUE" STR_0="A" STR_3="D"/>
</DEFINITION>)";

constexpr int dialIds[] { 112000, 112001, 112002, 112009, 112011, 112013, 112014, 112021, 115001, 116001 };

/** The dial ids and the test module. */
class DialDefinitions : public ZPanelTest::ModuleDefinitions
{
public:
    DialDefinitions() : ModuleDefinitions(dialTestModule)
    {
        for (const int id : dialIds)
            define(id);
    }
};

std::unique_ptr<Dial> loadedDial(const std::string& attributes, int definitionId = 112000)
{
    return ZPanelTest::loadedControl<Dial>(definitionId, attributes, 50, 100);
}

/** A dial bound to parameter `parameter` of the test module. */
std::unique_ptr<Dial> boundDial(int parameter, const std::string& attributes)
{
    auto dial = loadedDial(attributes);
    ZPanelTest::bindToModule(*dial, "DIAL__0", parameter);
    return dial;
}

juce::String rowText(Dial& dial, int row, bool* disabled = nullptr)
{
    ZObjectPropertySet properties;
    EXPECT_TRUE(dial.ZfillPropertyList(properties, true, true));
    const auto* slot = properties.ZgetSlot(row);
    if (slot == nullptr || ! slot->ZhasValue())
        return "<none>";
    if (disabled != nullptr)
        *disabled = slot->ZisReadOnly();
    return slot->ZgetValue().toString();
}
} // namespace

//==============================================================================
TEST(ControlDials, EveryDialIdMakesADialThatStartsAsAnUnconnectedVerticalSlider)
{
    DialDefinitions definitions;
    for (const int id : dialIds)
    {
        auto dial = make<Dial>(id);
        ASSERT_NE(dial, nullptr) << id;
        EXPECT_EQ(dial->ZgetDialType(), Dial::verticalSlider);
        EXPECT_FALSE(dial->ZisConnected());
        EXPECT_EQ(dial->ZgetWidth(), 50);
        EXPECT_EQ(dial->ZgetHeight(), 100);
        EXPECT_FALSE(dial->ZisRemapped());
        EXPECT_EQ(dial->ZgetRemapMaximum(), 0.0);
        EXPECT_EQ(dial->ZgetRemapMinimum(), 0.0);
    }
}

TEST(ControlDials, ReadingTakesTypesFromOldDefinitionNamesAndHoldsDecimalsToTen)
{
    DialDefinitions definitions;
    const struct
    {
        std::string attributes;
        int type;
        double remapMaximum;
        int decimals;
    } cases[] = {
        { "", 0, 1.0, 0 },
        { " DEF_NAME=\"Dial\"", 1, 1.0, 0 },
        { " DEF_NAME=\"TextDial\"", 4, 1.0, 0 },
        { " DEF_NAME=\"OptionDial\"", 7, 1.0, 0 },
        { " DEF_NAME=\"CompactDial\"", 0, 1.0, 0 }, // the later kinds never had a name
        { " DEF_NAME=\"textdial\"", 0, 1.0, 0 },
        { " DIAL_TYPE=\"11\" DEF_NAME=\"TextDial\"", 11, 1.0, 0 },
        { " DIAL_TYPE=\"99\"", 99, 1.0, 0 },
        { " CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"10\" CTL_REMAP_DEC=\"-5\"", 0, 10.0, 0 },
        { " CTL_REMAP=\"TRUE\" CTL_REMAP_DEC=\"99\"", 0, 1.0, 10 },
        { " CTL_REMAP=\"TRUE\" CTL_REMAP_DEC=\"3\" CTL_REMAP_MAX=\"nan\"", 0, 1.0, 3 },
    };
    for (const auto& c : cases)
    {
        auto dial = loadedDial(c.attributes);
        ASSERT_NE(dial, nullptr);
        EXPECT_EQ(dial->ZgetDialType(), c.type) << c.attributes;
        EXPECT_EQ(dial->ZgetRemapMaximum(), c.remapMaximum) << c.attributes;
        EXPECT_EQ(dial->ZgetRemapMinimum(), 0.0) << c.attributes;
        EXPECT_EQ(dial->ZgetRemapDecimals(), c.decimals) << c.attributes;
    }
}

TEST(ControlDials, EveryTypeReadsBackAsItWasWritten)
{
    DialDefinitions definitions;
    const std::string common = " MAX_LABEL=\"Loud &amp; &lt;clear&gt;\" MIN_LABEL=\"Soft\" OPTION_LABEL=\"a b  c\""
                               " RADIO_LABEL=\"&quot;R&quot;\" KNOB_COLOR=\"#FF0000\" RAIL_COLOR=\"#00FF00\""
                               " NO_TEXT_INPUT=\"TRUE\"";
    for (int type = 0; type <= 13; ++type)
        for (const std::string& remap : { std::string(),
                                          std::string(" CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"12.5\""
                                                      " CTL_REMAP_MIN=\"-3\" CTL_REMAP_DEC=\"2\""
                                                      " CTL_REMAP_UNIT=\"&lt;V&gt;\"") })
        {
            auto first = loadedDial(" DIAL_TYPE=\"" + std::to_string(type) + "\"" + common + remap
                                    + " DEF_NAME=\"Lib &amp; &quot;x&quot;\"");
            const auto text = ZPanelTest::writtenWithName(*first);
            EXPECT_EQ(xmllintComplaint(text), "") << text;
            const auto parsed = parse(text);
            ASSERT_NE(parsed, nullptr) << text;
            auto second = make<Dial>(112000);
            ASSERT_TRUE(second->ZloadXML(*parsed));
            EXPECT_EQ(ZPanelTest::writtenWithName(*second), text);
            EXPECT_EQ(second->ZgetDefinitionName(), "Lib & \"x\"");
            EXPECT_EQ(second->ZgetMaxLabel(), "Loud & <clear>");
            if (! remap.empty())
            {
                EXPECT_EQ(second->ZgetRemapMaximum(), 12.5);
                EXPECT_EQ(second->ZgetRemapUnit(), "<V>");
            }
        }

    // Without the definition-name flag the name stays out; without remapping the remap values do.
    auto dial = loadedDial(" CTL_REMAP_MAX=\"5\" CTL_REMAP_UNIT=\"V\" DEF_NAME=\"Dial\"");
    const auto plain = written(*dial);
    EXPECT_EQ(plain.find("DEF_NAME"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("CTL_REMAP"), std::string::npos) << plain;
    EXPECT_NE(plain.find(" DIAL_TYPE=\"1\""), std::string::npos) << plain;
}

TEST(ControlDials, ACloneTakesEverythingButTheDefinitionName)
{
    DialDefinitions definitions;
    auto dial = loadedDial(" DIAL_TYPE=\"10\" MAX_LABEL=\"Hi\" MIN_LABEL=\"Lo\" OPTION_LABEL=\"o\" RADIO_LABEL=\"r\""
                           " KNOB_COLOR=\"#1\" RAIL_COLOR=\"#2\" NO_TEXT_INPUT=\"TRUE\" CTL_REMAP=\"TRUE\""
                           " CTL_REMAP_MAX=\"9\" CTL_REMAP_MIN=\"1\" CTL_REMAP_DEC=\"3\" CTL_REMAP_UNIT=\"m\""
                           " DEF_NAME=\"Dial\"");
    auto copy = make<Dial>(112000);
    dial->ZobjectClone(*copy, true);
    EXPECT_EQ(writtenAttributes(*copy), writtenAttributes(*dial));
    EXPECT_EQ(copy->ZgetDefinitionName(), "");

    // Another control gets the base's part; the dial's part is refused with a line in the log.
    ZLogCapture log;
    auto other = make<ZControlMiniControlComponent>(113001);
    ASSERT_NE(other, nullptr);
    dial->ZobjectClone(*other, true);
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZControlDialComponent::ZobjectClone: Invalid object type!"),
              lines.end());
}

//==============================================================================
TEST(ControlDials, ARemappedDialShowsAndTakesValuesInItsOwnRange)
{
    DialDefinitions definitions;
    auto dial = boundDial(0,
                          " SHOW_UNIT=\"TRUE\" CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"10\" CTL_REMAP_MIN=\"0\""
                          " CTL_REMAP_DEC=\"1\" CTL_REMAP_UNIT=\"V\"");
    ASSERT_NE(dial->ZgetDefinitionCache(), nullptr);
    EXPECT_EQ(dial->ZgetScaledValueText(500), "5.0V");
    EXPECT_EQ(dial->ZgetRemappedText(), "5.0V");
    EXPECT_EQ(dial->ZrealToValue(2.5), 250);
    EXPECT_EQ(dial->ZrealToValueInRange(2.5), 250);
    EXPECT_EQ(dial->ZrealToValue(0.3), 30); // 29.999... is 30 in the user's eyes
    EXPECT_DOUBLE_EQ(dial->ZvalueToReal(750), 7.5);
    EXPECT_EQ((int) dial->ZrealToRawValue(2.5), 250);
    EXPECT_EQ(dial->ZgetCurrentValueText(), "2.5V");

    // Outside the user range the base keeps the current value.
    EXPECT_EQ(dial->ZrealToValueInRange(11.0), dial->ZgetCurrentRawValue());
    EXPECT_EQ(dial->ZrealToValueInRange(-0.5), dial->ZgetCurrentRawValue());

    dial->ZsetShowUnit(false);
    EXPECT_EQ(dial->ZgetScaledValueText(1000), "10.0");
}

TEST(ControlDials, RangeRowsOfARemappedDialStayInTheParameterUnitsTheyShow)
{
    DialDefinitions definitions;
    auto dial = boundDial(0, " CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"10\" CTL_REMAP_MIN=\"0\"");
    ASSERT_TRUE(dial->ZsetPropertyValue(ZControlBaseComponent::maximumRow, "800"));
    EXPECT_EQ(dial->ZgetControlMaximum(), 800);
    EXPECT_EQ(rowText(*dial, ZControlBaseComponent::maximumRow), "800");
    ASSERT_TRUE(dial->ZsetPropertyValue(ZControlBaseComponent::stepRow, "20"));
    EXPECT_EQ(dial->ZgetControlStep(), 20);
}

TEST(ControlDials, AnEmptyRangeConvertsAsWithoutRemapping)
{
    DialDefinitions definitions;
    const struct
    {
        int parameter;
        std::string attributes;
    } cases[] = {
        { 0, " CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"4\" CTL_REMAP_MIN=\"4\"" },
        { 3, " CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"10\" CTL_REMAP_MIN=\"0\"" },
        { 0, " CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"1.7e308\" CTL_REMAP_MIN=\"-1.7e308\"" },
    };
    for (const auto& c : cases)
    {
        auto dial = boundDial(c.parameter, c.attributes);
        auto plain = boundDial(c.parameter, "");
        EXPECT_EQ(dial->ZgetScaledValueText(5), plain->ZgetScaledValueText(5)) << c.attributes;
        EXPECT_EQ(dial->ZgetCurrentValueText(), plain->ZgetCurrentValueText()) << c.attributes;
        EXPECT_EQ(dial->ZrealToValue(5.0), plain->ZrealToValue(5.0)) << c.attributes;
        EXPECT_EQ(dial->ZrealToValueInRange(5.0), plain->ZrealToValueInRange(5.0)) << c.attributes;
        EXPECT_EQ(dial->ZvalueToReal(5), plain->ZvalueToReal(5)) << c.attributes;
    }

    // Ten decimals of the largest double make a long text, not an invalid one.
    auto dial = boundDial(0, " CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"1.7e308\" CTL_REMAP_DEC=\"99\"");
    EXPECT_EQ(dial->ZgetScaledValueText(1000).length(), 320);
}

//==============================================================================
TEST(ControlDials, RowsFollowTheTypeAndTheBinding)
{
    DialDefinitions definitions;
    const struct
    {
        std::string attributes;
        std::vector<int> shown, hidden;
    } cases[] = {
        { " DIAL_TYPE=\"2\"", { 86, 90, 91, 164 }, { 92, 93, 94, 26, 27, 204, 169, 170, 171, 172 } },
        { " DIAL_TYPE=\"9\"", { 86, 90, 91, 164, 93, 94 }, { 92, 204 } },
        { " DIAL_TYPE=\"11\"", { 93, 94 }, {} },
        { " DIAL_TYPE=\"7\"", { 86, 90, 91 }, { 164, 92, 93 } }, // a DSP parameter has its own texts
        { " DIAL_TYPE=\"12\"", { 86, 26, 204 }, { 90, 91, 164 } },
        { " CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"10\" CTL_REMAP_DEC=\"2\" CTL_REMAP_UNIT=\"V\"",
          { 169, 170, 171, 172 },
          {} },
    };
    for (const auto& c : cases)
    {
        auto dial = loadedDial(c.attributes);
        for (const int row : c.shown)
            EXPECT_NE(rowText(*dial, row), "<none>") << row << c.attributes;
        for (const int row : c.hidden)
            EXPECT_EQ(rowText(*dial, row), "<none>") << row << c.attributes;
    }

    auto remapped = loadedDial(" CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"10\" CTL_REMAP_DEC=\"2\" NON_EDITABLE=\"TRUE\"");
    bool disabled = true;
    EXPECT_EQ(rowText(*remapped, 169, &disabled), "10.00");
    EXPECT_FALSE(disabled); // the remap rows follow the editor alone
    EXPECT_EQ(rowText(*remapped, 171), "3");
    EXPECT_EQ(rowText(*remapped, 86, &disabled), "0");
    EXPECT_TRUE(disabled);

    auto lua = loadedDial(" DIAL_TYPE=\"7\" OPTION_LABEL=\"one two\"");
    lua->ZcreateLuaDriverParameter();
    EXPECT_EQ(rowText(*lua, 92), "one two");
}

TEST(ControlDials, ARadioListOffersItsValuesFromTheHighestDown)
{
    DialDefinitions definitions;
    auto named = boundDial(1, " DIAL_TYPE=\"12\" VALUE=\"2\"");
    named->ZsetValue(2);
    ZObjectPropertySet properties;
    ASSERT_TRUE(named->ZfillPropertyList(properties, true, true));
    const auto* slot = properties.ZgetSlot(27);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->ZgetValue().toString(), "Mid (2)");
    EXPECT_EQ(slot->ZgetChoiceNames(), juce::StringArray({ "High (3)", "Mid (2)", "Low (1)", "Off (0)" }));
    EXPECT_EQ(slot->ZgetChoiceValues(), juce::Array<int>({ 4, 3, 2, 1 }));

    EXPECT_TRUE(named->ZsetPropertyValue(27, "Low (1)"));
    EXPECT_EQ(named->ZgetValue(), 1);
    EXPECT_TRUE(named->ZisModified());
    EXPECT_FALSE(named->ZsetPropertyValue(27, "Low"));
    EXPECT_EQ(named->ZgetValue(), 1);

    // Below zero the names are offered as the definition lists them.
    auto shifted = boundDial(2, " DIAL_TYPE=\"12\"");
    EXPECT_TRUE(shifted->ZsetPropertyValue(27, "One"));
    EXPECT_EQ(shifted->ZgetValue(), 1);
    EXPECT_FALSE(shifted->ZsetPropertyValue(27, "One"));

    // Without names: a typed number in the range.
    auto level = boundDial(0, " DIAL_TYPE=\"12\"");
    EXPECT_FALSE(level->ZsetPropertyValue(26, "1e2"));
    EXPECT_FALSE(level->ZsetPropertyValue(26, "abc"));
    EXPECT_TRUE(level->ZsetPropertyValue(26, "300"));
    EXPECT_EQ(level->ZgetValue(), 300);
    EXPECT_EQ(rowText(*level, 26), "300");
}

TEST(ControlDials, ARadioListWithoutAStepHasOneItem)
{
    DialDefinitions definitions;
    for (const int parameter : { 4, 5 })
    {
        auto dial = boundDial(parameter, " DIAL_TYPE=\"12\"");
        ASSERT_LE(dial->ZgetStep(), 0);
        ZObjectPropertySet properties;
        ASSERT_TRUE(dial->ZfillPropertyList(properties, true, true));
        ASSERT_NE(properties.ZgetSlot(27), nullptr);
        EXPECT_EQ(properties.ZgetSlot(27)->ZgetChoiceNames(), juce::StringArray({ "A (0)" })) << parameter;
        EXPECT_FALSE(dial->ZsetPropertyValue(27, "D (3)"));
        EXPECT_TRUE(dial->ZsetPropertyValue(27, "A (0)"));
    }
}

TEST(ControlDials, EditsTakeNewValuesOnlyAndKeepTheUserRangeOrdered)
{
    DialDefinitions definitions;
    auto dial = loadedDial(" CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"10\" CTL_REMAP_MIN=\"0\"");
    const struct
    {
        int row;
        juce::var value;
        bool taken;
    } edits[] = {
        { 86, 4, true },         { 86, 4, false },         { 90, "Max", true },      { 90, "Max", false },
        { 91, "Min", true },     { 92, "a b", true },      { 204, "Radio", true },   { 93, "#FF0000", true },
        { 93, "DEFAULT", true }, { 93, "DEFAULT", false }, { 94, "DEFAULT", false }, { 164, true, true },
        { 164, true, false },    { 169, 10.0, false },     { 169, 0.0, false },      { 169, -1.0, false },
        { 169, "20", true },     { 170, 20.0, false },     { 170, "x", false },      { 170, 5.0, true },
        { 169, 5.0, false },     { 171, 3, true },         { 171, 3, false },        { 171, 0, false },
        { 171, 12, false },      { 172, "dB", true },      { 172, "dB", false },     { 999, 1, false },
    };
    for (const auto& edit : edits)
    {
        dial->ZsetModifiedFlag(false);
        EXPECT_EQ(dial->ZsetPropertyValue(edit.row, edit.value), edit.taken)
            << edit.row << " " << edit.value.toString();
        EXPECT_EQ(dial->ZisModified(), edit.taken) << edit.row;
    }
    EXPECT_EQ(dial->ZgetDialType(), 4);
    EXPECT_EQ(dial->ZgetKnobColour(), "");
    EXPECT_EQ(dial->ZgetRemapMaximum(), 20.0);
    EXPECT_EQ(dial->ZgetRemapMinimum(), 5.0);
    EXPECT_EQ(dial->ZgetRemapDecimals(), 2);
    EXPECT_EQ(dial->ZgetRemapUnit(), "dB");
}
