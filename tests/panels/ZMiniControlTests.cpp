#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "model/ZObjectPropertySet.h"
#include "panels/ZControlMiniControls.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
std::string controlElement(int definitionId, const std::string& attributes)
{
    return "\n<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" COMP_ID=\"3\" X=\"10\" Y=\"20\" WIDTH=\"60\""
        + " HEIGHT=\"40\"" + attributes + ">\n</COMPONENT>";
}

template <typename Control>
std::unique_ptr<Control> loadedControl(const std::string& xml)
{
    auto parsed = parse(xml);
    EXPECT_NE(parsed, nullptr) << xml;
    auto made = make<Control>(ZBaseObject::ZreadDefinitionID(*parsed));
    EXPECT_NE(made, nullptr) << xml;
    if (made != nullptr)
    {
        EXPECT_TRUE(made->ZloadXML(*parsed)) << xml;
    }
    return made;
}

/** The rows the mini and CAN controls add or take away: "id=value" in id order. */
juce::String miniRows(ZControlBaseComponent& control)
{
    ZObjectPropertySet properties;
    EXPECT_TRUE(control.ZfillPropertyList(properties, true, true));
    juce::StringArray rows;
    for (int id : { 23, 24, 25, 26, 27, 28, 32, 33, 95 })
        if (const auto* slot = properties.ZgetSlot(id); slot != nullptr && slot->ZhasValue())
            rows.add(juce::String(id) + "=" + slot->ZgetValue().toString());
    return rows.joinIntoString(" ");
}
} // namespace

TEST(MiniControls, AttributesAreKeptInEightBitsAndWrittenOnlyWhenSet)
{
    struct Case
    {
        int definitionId;
        std::string input;
        std::string output;
    };
    const Case cases[] = {
        { 113000, " CONTROLLER_ID=\"2\" MINI_LABEL=\"Vol &amp; &lt;1&gt;\" REVERSE=\"1\" AS_ACTION=\"TRUE\"", "" },
        // Not a number: the key is not inverted, and nothing is written.
        { 113000, " REVERSE=\"TRUE\"", "" },
        { 113001, " CONTROLLER_ID=\"7\" MINI_LABEL=\"Gain\"", "" },
        // The dial has no switching: a stray REVERSE is not its.
        { 113001, " REVERSE=\"1\"", "" },
        { 113005, " CONTROL_ID=\"4\"", "" },
        { 113005, " CONTROL_ID=\"0\"", "" },
        // The mini keys of a CAN page are not the CAN control's.
        { 113004, " CONTROLLER_ID=\"2\" MINI_LABEL=\"Key\"", "" },
        // Above eight bits the id stops at the largest one.
        { 113000, " CONTROLLER_ID=\"300\"", " CONTROLLER_ID=\"255\"" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        auto control = loadedControl<ZControlBaseComponent>(controlElement(c.definitionId, c.input));
        ASSERT_NE(control, nullptr);
        const auto once = written(*control);
        const bool writesSame = c.definitionId == 113004 || c.input == " REVERSE=\"TRUE\""
            || (c.definitionId == 113001 && c.input == " REVERSE=\"1\"") || c.input == " CONTROL_ID=\"0\"";
        const auto expected = writesSame ? "" : (c.output.empty() ? c.input : c.output);
        if (! expected.empty())
        {
            EXPECT_NE(once.find(expected), std::string::npos) << once;
        }
        for (const char* key : { "CONTROLLER_ID", "MINI_LABEL", "REVERSE", "AS_ACTION", "CONTROL_ID" })
            if (expected.find(key) == std::string::npos)
            {
                EXPECT_EQ(once.find(key), std::string::npos) << key << once;
            }
        auto again = loadedControl<ZControlBaseComponent>(once);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(written(*again), once);
    }
}

TEST(MiniControls, RowsOfButtonsDialsAndCANControls)
{
    const auto toggle = ZgetUIText(781);
    auto button = loadedControl<ZControlMiniButtonComponent>(controlElement(113000, " MINI_LABEL=\"A\" REVERSE=\"1\""));
    EXPECT_EQ(miniRows(*button), "28=" + toggle + " 32=1 33=A");
    auto notInverted = loadedControl<ZControlMiniButtonComponent>(controlElement(113000, " REVERSE=\"TRUE\""));
    EXPECT_EQ(miniRows(*notInverted), "28=" + toggle + " 32=0 33=");

    auto dial = loadedControl<ZControlMiniDialComponent>(controlElement(113001, " MINI_LABEL=\"B\""));
    EXPECT_TRUE(miniRows(*dial).endsWith("33=B"));
    EXPECT_FALSE(miniRows(*dial).contains("28=") || miniRows(*dial).contains("32=") || miniRows(*dial).contains("95="));

    auto canDial = loadedControl<ZControlCANDialComponent>(controlElement(113005, ""));
    EXPECT_FALSE(miniRows(*canDial).contains("95="));
    EXPECT_FALSE(miniRows(*canDial).contains("33="));
}

TEST(MiniControls, SwitchingToActionTakesTheMinimumAndBackToToggleClearsTheValue)
{
    auto button =
        loadedControl<ZControlMiniButtonComponent>(controlElement(113000, " MAX=\"10\" MIN=\"0\" STEP=\"1\""));
    ASSERT_NE(button, nullptr);
    // A generic parameter converts typed reals one to one.
    button->ZcreateGenericParameter();
    const auto action = ZgetUIText(780), toggle = ZgetUIText(781);

    EXPECT_FALSE(button->ZsetPropertyValue(28, toggle)); // already a toggle
    button->ZsetModifiedFlag(false);
    EXPECT_TRUE(button->ZsetPropertyValue(28, action));
    EXPECT_TRUE(button->ZisAction());
    EXPECT_EQ(button->ZgetValue(), 0);
    EXPECT_TRUE(button->ZisModified());
    EXPECT_TRUE(miniRows(*button).contains("26="));

    EXPECT_TRUE(button->ZsetPropertyValue(26, "7"));
    EXPECT_EQ(button->ZgetValue(), 7);
    EXPECT_FALSE(button->ZsetPropertyValue(26, "7"));
    EXPECT_FALSE(button->ZsetPropertyValue(26, "seven"));
    EXPECT_EQ(button->ZgetValue(), 7);
    EXPECT_FALSE(button->ZsetPropertyValue(27, "On")); // no value list

    EXPECT_TRUE(button->ZsetPropertyValue(32, true));
    EXPECT_EQ(button->ZgetReverse(), 1);
    EXPECT_TRUE(button->ZsetPropertyValue(33, "Mute"));
    EXPECT_EQ(button->ZgetMiniLabel(), "Mute");

    // A copy keeps the key's number, label and inversion but starts as a toggle.
    auto copy = make<ZControlMiniButtonComponent>(113000);
    button->ZobjectClone(*copy, true);
    EXPECT_EQ(copy->ZgetMiniLabel(), "Mute");
    EXPECT_EQ(copy->ZgetReverse(), 1);
    EXPECT_FALSE(copy->ZisAction());

    EXPECT_TRUE(button->ZsetPropertyValue(28, toggle));
    EXPECT_EQ(button->ZgetValue(), -1);
    EXPECT_FALSE(miniRows(*button).contains("26="));

    ZLogCapture log;
    auto can = make<ZControlCANButtonComponent>(113004);
    button->ZobjectClone(*can, true);
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZControlMiniControlComponent::ZobjectClone: Invalid object type!"),
              lines.end());
}

// The sheet hands back a shown choice text or the choice's item id; either must pick the same item
// in every language the user can choose, whatever its translations are.
TEST(MiniControls, SwitchingFollowsTheChosenItemInEverySelectableLanguage)
{
    for (int language : { ZTEXT_ENGLISH, ZTEXT_SIMPLIFIED_CHINESE, ZTEXT_TRADITIONAL_CHINESE, ZTEXT_GERMAN,
                          ZTEXT_FRENCH, ZTEXT_SPANISH })
    {
        SCOPED_TRACE("language " + juce::String(language));
        ZsetTextLanguage(language);
        ZatTestEnd([] { ZsetTextLanguage(ZTEXT_ENGLISH); });
        auto button =
            loadedControl<ZControlMiniButtonComponent>(controlElement(113000, " MAX=\"10\" MIN=\"0\" STEP=\"1\""));
        ASSERT_NE(button, nullptr);
        button->ZcreateGenericParameter();

        ZObjectPropertySet properties;
        ASSERT_TRUE(button->ZfillPropertyList(properties, true, true));
        const auto* slot = properties.ZgetSlot(ZControlMiniButtonComponent::switchingRow);
        ASSERT_TRUE(slot != nullptr && slot->ZhasChoices());
        const auto names = slot->ZgetChoiceNames();
        const auto items = slot->ZgetChoiceValues();
        ASSERT_EQ(names.size(), 2);
        EXPECT_EQ(slot->ZgetValue().toString(), names[0]) << "a new key toggles";

        EXPECT_TRUE(button->ZsetPropertyValue(ZControlMiniButtonComponent::switchingRow, names[1]));
        EXPECT_TRUE(button->ZisAction());
        EXPECT_TRUE(button->ZsetPropertyValue(ZControlMiniButtonComponent::switchingRow, items[0]));
        EXPECT_FALSE(button->ZisAction());
        EXPECT_TRUE(button->ZsetPropertyValue(ZControlMiniButtonComponent::switchingRow, items[1]));
        EXPECT_TRUE(button->ZisAction());
        EXPECT_TRUE(button->ZsetPropertyValue(ZControlMiniButtonComponent::switchingRow, names[0]));
        EXPECT_FALSE(button->ZisAction());
        EXPECT_FALSE(button->ZsetPropertyValue(ZControlMiniButtonComponent::switchingRow, "no such choice"));
        EXPECT_FALSE(button->ZsetPropertyValue(ZControlMiniButtonComponent::switchingRow, 5));
        EXPECT_FALSE(button->ZisAction());
    }
}
