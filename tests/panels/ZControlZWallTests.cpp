#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZMemoryBlockText.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlZWallControlComponent.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;
using Wall = ZControlZWallControlComponent;

namespace
{
// Module names are eight bytes at most. 0: a level of -20 to 20; 1: four named steps.
const char* const wallTestModule = R"(<DEFINITION ID="9200150" NAME="WALL__0">
  <DSP_PARAMETER ID="0" NAME="Level" D_MIN="-20" D_MAX="20" PRECISION="0"/>
  <DSP_PARAMETER ID="1" NAME="Mode" D_MIN="0" D_MAX="3" MAP_STR="TRUE" STR_0="Off" STR_1="Low" STR_2="Mid" STR_3="High"/>
</DEFINITION>)";

class WallDefinitions : public ZPanelTest::ModuleDefinitions
{
public:
    WallDefinitions() : ModuleDefinitions(wallTestModule) { define(Wall::definitionId); }
};

std::unique_ptr<Wall> loadedWallKey(const std::string& attributes)
{
    return ZPanelTest::loadedControl<Wall>(Wall::definitionId, attributes, 60, 40);
}

/** A key bound to a parameter of WALL__0. */
std::unique_ptr<Wall> boundWallKey(int parameter, const std::string& attributes)
{
    auto key = loadedWallKey(attributes);
    ZPanelTest::bindToModule(*key, "WALL__0", parameter);
    return key;
}

/** A key of a generic-protocol parameter with the control range and options given. */
std::unique_ptr<Wall> genericWallKey(const std::string& attributes)
{
    auto key = loadedWallKey(attributes);
    key->ZcreateGenericParameter();
    key->ZsetModifiedFlag(false);
    return key;
}

/** The rows the key shows, as "id=value" in id order, of the ids the key decides on. */
juce::String wallRows(Wall& key)
{
    ZObjectPropertySet properties;
    EXPECT_TRUE(key.ZfillPropertyList(properties, true, true));
    juce::StringArray rows;
    for (int id : { 23, 24, 25, 26, 27, 32, 78, 79, 95, 178, 179, 183 })
        if (const auto* slot = properties.ZgetSlot(id); slot != nullptr && slot->ZhasValue())
            rows.add(juce::String(id) + "=" + slot->ZgetValue().toString());
    return rows.joinIntoString(" ");
}

bool wallLogged(const ZLogCapture& log, const std::string& prefix)
{
    const auto lines = log.lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

std::string wallPngText()
{
    juce::Image image(juce::Image::RGB, 3, 2, true);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(image, png);
    return ZMemoryBlockText::ZtoText(juce::MemoryBlock(png.getData(), png.getDataSize())).toStdString();
}
} // namespace

//==============================================================================
TEST(ZWallKeys, ALabelIsTakenUpToTenCharactersOfAnyScript)
{
    WallDefinitions definitions;
    struct Case
    {
        juce::String text;
        bool taken;
        int message; // the warning's message text, 0 for none
    };
    const Case cases[] {
        { "0123456789", true, 0 },
        { "01234567890", false, 473 },
        { juce::String(juce::CharPointer_UTF8("\xe9\x9f\xb3\xe9\x87\x8f\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b"
                                              "\xe4\xba\x94\xe5\x85\xad\xe4\xb8\x83\xe5\x85\xab")),
          true, 0 },
        { "", false, 474 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ZScriptedAlerts alerts;
        auto key = loadedWallKey(" ZWALL_LABEL=\"Old\"");
        key->ZsetModifiedFlag(false);
        EXPECT_EQ(key->ZsetPropertyValue(Wall::labelRow, c.text), c.taken);
        EXPECT_EQ(key->ZgetWallLabel(), c.taken ? c.text : juce::String("Old"));
        EXPECT_EQ(key->ZisModified(), c.taken);
        if (c.message == 0)
        {
            EXPECT_TRUE(alerts.shown.empty());
            continue;
        }
        ASSERT_EQ(alerts.shown.size(), 1u);
        const auto expected = ZgetMessageText(c.message) + (c.message == 473 ? "10" : "");
        EXPECT_EQ(alerts.shown[0].text, expected);
    }
}

TEST(ZWallKeys, ChoosingATypeChecksTheSelectionListAndSetsTheFixedValue)
{
    WallDefinitions definitions;
    ZScriptedAlerts alerts;

    // "None" and the current type change nothing; numbers outside the list are not types.
    auto key = boundWallKey(0, " ACTION_TYPE=\"1\"");
    for (int listValue : { 1, 2, 0, 7, -3 })
    {
        EXPECT_FALSE(key->ZsetPropertyValue(Wall::wallControlTypeRow, listValue)) << listValue;
        EXPECT_EQ(key->ZgetActionType(), Wall::toggleAction);
    }
    EXPECT_FALSE(key->ZisModified());

    // The effective minimum is the definition's -20: an action key starts there and sends every
    // press; a slider has no fixed value and sends changes only.
    EXPECT_TRUE(key->ZsetPropertyValue(Wall::wallControlTypeRow, 3));
    EXPECT_EQ(key->ZgetActionType(), Wall::actionButton);
    EXPECT_EQ(key->ZgetValue(), -20);
    EXPECT_TRUE(key->ZisRepeatSend());
    EXPECT_TRUE(key->ZisModified());
    EXPECT_TRUE(key->ZsetPropertyValue(Wall::wallControlTypeRow, 4));
    EXPECT_EQ(key->ZgetValue(), -1);
    EXPECT_FALSE(key->ZisRepeatSend());
    EXPECT_TRUE(alerts.shown.empty());

    struct Case
    {
        std::string range;
        bool taken;
    };
    const Case cases[] {
        { " MAX=\"63\" MIN=\"0\" STEP=\"1\"", true }, // 64 values
        { " MAX=\"64\" MIN=\"0\" STEP=\"1\"", false }, // 65
        { " MAX=\"126\" MIN=\"0\" STEP=\"2\"", true }, // 64
        { " MAX=\"10\" MIN=\"0\" STEP=\"0\"", true }, // no step: one value, no division
        { " MAX=\"10\" MIN=\"0\" STEP=\"-4\"", true },
        // Unset, the range spans the whole int: counted in 64 bits, three values of the huge step.
        { "", true },
        { " MAX=\"2147483647\" MIN=\"-2147483647\" STEP=\"1\"", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.range);
        ZScriptedAlerts listAlerts;
        auto listKey = genericWallKey(" ACTION_TYPE=\"3\"" + c.range);
        EXPECT_EQ(listKey->ZsetPropertyValue(Wall::wallControlTypeRow, 5), c.taken);
        EXPECT_EQ(listKey->ZgetActionType(), c.taken ? Wall::selectionList : Wall::sliderAction);
        if (c.taken)
        {
            EXPECT_TRUE(listAlerts.shown.empty());
        }
        else
        {
            ASSERT_EQ(listAlerts.shown.size(), 1u);
            EXPECT_EQ(listAlerts.shown[0].text, ZgetMessageText(425) + "64");
        }
    }
}

TEST(ZWallKeys, ReadingSetsRepeatSendForActionKeysOnly)
{
    WallDefinitions definitions;
    for (int type = 0; type <= 6; ++type)
    {
        auto key = loadedWallKey(" ACTION_TYPE=\"" + std::to_string(type) + "\"");
        EXPECT_EQ(key->ZisRepeatSend(), type == Wall::actionButton) << type;

        // A copy of an action key sends every press as well.
        auto copy = make<Wall>(Wall::definitionId);
        key->ZobjectClone(*copy, true);
        EXPECT_EQ(copy->ZisRepeatSend(), type == Wall::actionButton) << type;
    }
}

TEST(ZWallKeys, OptionTextsSplitAtCommasOutsideQuotes)
{
    struct Case
    {
        const char* text;
        juce::StringArray options;
    };
    const Case cases[] {
        { "Low,'Mid, or so',High", { "Low", "'Mid, or so'", "High" } },
        { "a,,b", { "a", "", "b" } },
        { ",", { "", "" } },
        { "", {} },
        { "'open, quote", { "'open, quote" } },
        { "x'y'z,w", { "x'y'z", "w" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wall::ZsplitOptionText(juce::CharPointer_UTF8(c.text)), c.options) << c.text;

    WallDefinitions definitions;
    auto key = loadedWallKey(" OPT_STR=\"Low,&apos;Mid, or &lt;so&gt;&apos;,High\"");
    EXPECT_EQ(key->ZgetOptions(), juce::StringArray({ "Low", "'Mid, or <so>'", "High" }));
    const auto text = written(*key);
    EXPECT_NE(text.find(" OPT_STR=\"Low,&apos;Mid, or &lt;so&gt;&apos;,High\""), std::string::npos) << text;

    key->ZsetOptionList("");
    EXPECT_TRUE(key->ZgetOptions().isEmpty());
    EXPECT_EQ(written(*key).find("OPT_STR"), std::string::npos);
}

TEST(ZWallKeys, AGenericKeyNamesItsValuesByItsOptions)
{
    WallDefinitions definitions;
    auto key = genericWallKey(" MIN=\"0\" MAX=\"10\" STEP=\"2\" OPT_STR=\"Low,Mid,High\"");
    ASSERT_EQ(key->ZgetKind(), ZControlBaseComponent::genericKind);
    EXPECT_EQ(key->ZgetValueListTexts(), juce::StringArray({ "Low", "Mid", "High" }));

    const auto baseText = [&key](int value) { return key->ZControlBaseComponent::ZgetValueText(value); };
    struct Case
    {
        int value;
        juce::String text;
    };
    const Case cases[] { { 0, "Low" },  { 1, "Low" },       { 2, "Mid" },         { 4, "High" },
                         { 5, "High" }, { 6, baseText(6) }, { -1, baseText(-1) }, { 11, baseText(11) } };
    for (const auto& c : cases)
        EXPECT_EQ(key->ZgetValueText(c.value), c.text) << c.value;

    // A step of 0 divides nothing: the base's text.
    auto noStep = genericWallKey(" MIN=\"0\" MAX=\"10\" STEP=\"0\" OPT_STR=\"Low,Mid,High\"");
    EXPECT_EQ(noStep->ZgetValueText(4), noStep->ZControlBaseComponent::ZgetValueText(4));

    // Other kinds name their values as the base does, whatever options they carry.
    auto bound = boundWallKey(1, " OPT_STR=\"A,B\"");
    EXPECT_EQ(bound->ZgetValueListTexts(), juce::StringArray({ "Off", "Low", "Mid", "High" }));
    EXPECT_EQ(bound->ZgetValueText(2), "Mid");

    // An action key of a generic parameter lists its options, which have no value ids: refused.
    auto action = genericWallKey(" ACTION_TYPE=\"2\" MIN=\"0\" MAX=\"10\" STEP=\"2\" OPT_STR=\"Low,Mid,High\"");
    EXPECT_TRUE(wallRows(*action).contains("27="));
    EXPECT_FALSE(action->ZsetPropertyValue(27, "Mid"));
    EXPECT_FALSE(action->ZisModified());
}

TEST(ZWallKeys, RowsFollowTheActionType)
{
    WallDefinitions definitions;
    struct Case
    {
        int type;
        const char* rows;
    };
    // Bound to the level of -20 to 20.
    const Case cases[] {
        { 0, "178=1 183=0" },
        { 1, "32=1 78=On 79=Off 178=2 183=0" },
        { 5, "32=1 78=On 79=Off 178=6 183=0" },
        { 2, "26=5 178=3 183=0" },
        { 3, "23=20 24=-20 25=1 178=4 179=99 183=0" },
        { 4, "178=5 183=0" },
    };
    for (const auto& c : cases)
    {
        auto key = boundWallKey(0,
                                " ACTION_TYPE=\"" + std::to_string(c.type)
                                    + "\" REVERSE=\"1\" TOGGLE_ON_TEXT=\"On\" TOGGLE_OFF_TEXT=\"Off\" VALUE=\"5\"");
        EXPECT_EQ(wallRows(*key), c.rows) << c.type;
    }

    // Without a parameter neither the type nor the advanced mode is offered.
    auto unbound = loadedWallKey(" ACTION_TYPE=\"3\" SLIDER_TIMEOUT=\"4\"");
    EXPECT_FALSE(wallRows(*unbound).contains("178="));
    EXPECT_TRUE(wallRows(*unbound).contains("179=4"));

    // REVERSE other than 1 is kept but shows and writes as not inverted.
    auto two = boundWallKey(0, " ACTION_TYPE=\"1\" REVERSE=\"2\"");
    EXPECT_EQ(two->ZgetReverse(), 2);
    EXPECT_TRUE(wallRows(*two).contains("32=0"));
    EXPECT_EQ(written(*two).find("REVERSE"), std::string::npos);
}

TEST(ZWallKeys, EditsOfTheKeysOwnRows)
{
    WallDefinitions definitions;
    auto key = boundWallKey(0, " ACTION_TYPE=\"3\" SLIDER_TIMEOUT=\"8\"");

    struct Case
    {
        int row;
        juce::var value;
        bool taken;
    };
    const Case cases[] {
        { Wall::timeoutRow, 99, true },
        { Wall::advanceModeRow, true, true },
        { Wall::invertRow, true, true },
        { Wall::onLabelRow, "Up & on", true },
        { Wall::offLabelRow, "Down", true },
        { 26, "7", true },
        { 26, "7", false }, // unchanged
        { 26, "seven", false },
        { 150, 1, false },
    };
    for (const auto& c : cases)
    {
        key->ZsetModifiedFlag(false);
        EXPECT_EQ(key->ZsetPropertyValue(c.row, c.value), c.taken) << c.row << " " << c.value.toString();
        EXPECT_EQ(key->ZisModified(), c.taken) << c.row;
    }
    EXPECT_EQ(key->ZgetSliderTimeout(), 0);
    EXPECT_TRUE(key->ZisAdvanceOnly());
    EXPECT_EQ(key->ZgetReverse(), 1);
    EXPECT_EQ(key->ZgetOnText(), "Up & on");
    EXPECT_EQ(key->ZgetValue(), 7);

    // "Default" is the panel's own timeout, which the file leaves out.
    const auto text = written(*key);
    EXPECT_EQ(text.find("SLIDER_TIMEOUT"), std::string::npos) << text;
    EXPECT_TRUE(key->ZsetPropertyValue(Wall::timeoutRow, -1));
    EXPECT_NE(written(*key).find(" SLIDER_TIMEOUT=\"-1\""), std::string::npos);

    // Label and type from the views do not mark the key; image name and label-image flag do.
    key->ZsetModifiedFlag(false);
    key->ZsetWallLabel("Vol");
    key->ZsetActionType(Wall::actionButton);
    EXPECT_FALSE(key->ZisModified());
    EXPECT_TRUE(key->ZisRepeatSend());
    key->ZsetLabelImageName("vol.png");
    EXPECT_TRUE(key->ZisModified());
    key->ZsetModifiedFlag(false);
    key->ZsetLabelImage(true);
    EXPECT_TRUE(key->ZisModified());
    EXPECT_EQ(key->ZgetImageName(), "vol.png");
}

TEST(ZWallKeys, AKeyWithPictureAndOptionsReadsBackAsItWasWritten)
{
    WallDefinitions definitions;
    const auto png = wallPngText();
    const std::string attributes = " CONTROLLER_ID=\"12\" ZWALL_LABEL=\"Vol &amp; &lt;1&gt;\" REVERSE=\"1\""
                                   " ACTION_TYPE=\"5\" TOGGLE_ON_TEXT=\"&quot;On&quot;\" TOGGLE_OFF_TEXT=\"Off&apos;\""
                                   " ADVANCE=\"TRUE\" LABEL_IMAGE=\"TRUE\" IMAGE=\"vol &amp; mute.png\" IMAGE_DATA=\""
        + png + "\" SLIDER_TIMEOUT=\"4\" OPT_STR=\"One,&apos;Two, &amp; three&apos;,,Four\"";
    auto first = loadedWallKey(attributes);
    const auto text = written(*first);
    EXPECT_NE(text.find(attributes), std::string::npos) << text;
    EXPECT_EQ(xmllintComplaint(text), "") << text;

    auto second = make<Wall>(Wall::definitionId);
    ASSERT_TRUE(second->ZloadXML(*parse(text)));
    EXPECT_EQ(written(*second), text);
    EXPECT_EQ(second->ZgetOptions().size(), 4);
    EXPECT_EQ(second->ZgetImageData().getSize(), first->ZgetImageData().getSize());
    EXPECT_GT(second->ZgetImageData().getSize(), 0u);

    // A copy holds every field.
    auto copy = make<Wall>(Wall::definitionId);
    first->ZobjectClone(*copy, true);
    EXPECT_EQ(written(*copy), text);
    EXPECT_EQ(copy->ZgetImageData(), first->ZgetImageData());

    // Defaults write nothing of the key's own.
    auto plain = loadedWallKey("");
    EXPECT_EQ(ZPanelTest::ownAttributes(*plain), "");

    ZPanelTest::expectCloneRefusals(*make<ZControlBaseComponent>(113000),
                                    { { first.get(), "ZControlZWallControlComponent" } });
}

TEST(ZWallKeys, APictureTextThatClaimsTooMuchIsLeftOut)
{
    WallDefinitions definitions;
    ZLogCapture log;
    // A count far above the largest picture, with few characters behind it.
    auto key = loadedWallKey(" ZWALL_LABEL=\"Key\" IMAGE=\"big.png\" IMAGE_DATA=\"4000000000.AAAA\"");
    EXPECT_EQ(key->ZgetImageData().getSize(), 0u);
    EXPECT_EQ(key->ZgetWallLabel(), "Key");
    EXPECT_TRUE(wallLogged(log, "ZControlZWallControlComponent::ZloadXMLAttribute"));
    EXPECT_EQ(written(*key).find("IMAGE_DATA"), std::string::npos);
}
