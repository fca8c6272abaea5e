#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZWebPageMap.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlPanelContainer.h"
#include "panels/ZControlPresetButtonComponent.h"
#include "panels/ZControlPresetUpdateComponent.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;
using PresetButton = ZControlPresetButtonComponent;

namespace
{
class PresetDefinitions : public ZPanelTest::ModuleDefinitions
{
public:
    PresetDefinitions()
        : ModuleDefinitions(R"(<DEFINITION ID="9200160" NAME="CPU___0">
  <DSP_PARAMETER ID="0" NAME="Preset" D_MIN="0" D_MAX="1000" PRECISION="0"/>
</DEFINITION>)")
    {
        for (const int id : { 112012, 112015, 112000, 130003 })
            define(id);
    }
};

struct CountingChanges : juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
};

/** A project with a page of preset buttons, made as the program makes them: each inside its
    parent from the start. */
struct PresetProject
{
    PresetProject()
    {
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        presets = project->ZgetPresetContainer();
        panel = project->ZadoptChild(make<ZControlPanelContainer>(130003, project.get()));
    }

    PresetButton* addButton(int presetId)
    {
        auto button = make<PresetButton>(112012, panel);
        const auto element = parse("<COMPONENT DEF_ID=\"112012\" PRESET_ID=\"" + std::to_string(presetId) + "\"/>");
        EXPECT_TRUE(button->ZloadXMLAttribute(*element));
        return panel->ZadoptChild(std::move(button));
    }

    std::unique_ptr<ZProjectContainer> project;
    ZProjectPresetContainer* presets = nullptr;
    ZControlPanelContainer* panel = nullptr;
};

bool presetScriptEndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

TEST(ControlPresetButtons, ANewButtonRecallsTheLastPowerOffValueOnEveryPress)
{
    PresetDefinitions definitions;
    auto button = make<PresetButton>(112012);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ZisRepeatSend());
    EXPECT_FALSE(button->ZisConnected());
    EXPECT_EQ(button->ZgetWidth(), 80);
    EXPECT_EQ(button->ZgetHeight(), 40);
    EXPECT_EQ(ZPanelTest::ownAttributes(*button), " PRESET_ID=\"1000\"");
    EXPECT_EQ(button->ZgetFollowedPresets(), nullptr);

    auto update = make<ZControlPresetUpdateComponent>(112015);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(ZPanelTest::ownAttributes(*update), "");
}

TEST(ControlPresetButtons, ReadingWritingAndCloningKeepNameAndNumber)
{
    PresetDefinitions definitions;
    const struct
    {
        std::string attributes;
        const char* own;
    } cases[] = {
        { "", " PRESET_ID=\"1000\"" },
        { " PRESET_NAME=\"Evening &amp; &quot;late&quot;\" PRESET_ID=\"4\"",
          " PRESET_NAME=\"Evening &amp; &quot;late&quot;\" PRESET_ID=\"4\"" },
        { " PRESET_ID=\"70000\"", " PRESET_ID=\"65535\"" },
        { " PRESET_ID=\"-2\"", " PRESET_ID=\"0\"" },
    };
    for (const auto& c : cases)
    {
        auto first = ZPanelTest::loadedControl<PresetButton>(112012, c.attributes, 80, 40);
        EXPECT_EQ(ZPanelTest::ownAttributes(*first), c.own) << c.attributes;
        const auto text = ZPanelTest::writtenWithName(*first);
        EXPECT_EQ(xmllintComplaint(text), "") << text;
        auto second = make<PresetButton>(112012);
        ASSERT_TRUE(second->ZloadXML(*parse(text)));
        EXPECT_EQ(ZPanelTest::writtenWithName(*second), text);
        EXPECT_TRUE(failsAtEveryCut(*first, written(*first).size()));

        auto copy = make<PresetButton>(112012);
        first->ZobjectClone(*copy, true);
        EXPECT_EQ(ZPanelTest::writtenWithName(*copy), text);
    }

    auto button = ZPanelTest::loadedControl<PresetButton>(112012, " PRESET_ID=\"4\"", 80, 40);
    auto dial = make<ZControlDialComponent>(112000);
    ZPanelTest::expectCloneRefusals(*dial, { { button.get(), "ZControlPresetButtonComponent" } });
}

TEST(ControlPresetButtons, TheSheetOffersNoRangeOrStep)
{
    PresetDefinitions definitions;
    auto button = ZPanelTest::loadedControl<PresetButton>(112012, "", 80, 40);
    ZPanelTest::bindToModule(*button, "CPU___0", 0);
    auto dial = ZPanelTest::loadedControl<ZControlDialComponent>(112000, "", 50, 100);
    ZObjectPropertySet buttonRows, dialRows;
    ASSERT_TRUE(button->ZfillPropertyList(buttonRows, true, true));
    ASSERT_TRUE(dial->ZfillPropertyList(dialRows, true, true));
    for (const int row : { 23, 24, 25 })
    {
        EXPECT_TRUE(dialRows.ZhasValue(row)) << row;
        EXPECT_FALSE(buttonRows.ZhasValue(row)) << row;
    }
    EXPECT_TRUE(buttonRows.ZhasValue(95));
}

TEST(ControlPresetButtons, ButtonsFollowTheNamesOfTheProjectsPresets)
{
    PresetDefinitions definitions;
    PresetProject site;
    ASSERT_NE(site.presets, nullptr);
    ASSERT_TRUE(site.presets->ZaddProjectPresetData(3, "Morning", false));
    auto* first = site.addButton(3);
    auto* second = site.addButton(3);
    auto* other = site.addButton(4);
    auto* powerOff = site.addButton(1000);
    EXPECT_EQ(first->ZgetFollowedPresets(), site.presets);

    CountingChanges changes;
    first->addChangeListener(&changes);
    second->addChangeListener(&changes);

    ASSERT_TRUE(site.presets->ZmodifyProjectPresetName(3, "Evening"));
    EXPECT_EQ(first->ZgetPresetName(), "Evening");
    EXPECT_EQ(second->ZgetPresetName(), "Evening");
    EXPECT_EQ(powerOff->ZgetPresetName(), "Last Power Off Value");
    // The views of both buttons hear of it, by message.
    EXPECT_EQ(changes.count, 0);
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return changes.count >= 2; }));

    ZLogCapture log;
    ASSERT_TRUE(site.presets->ZremoveProjectPresetData(3));
    EXPECT_EQ(first->ZgetPresetName(), "Invalid Preset");
    EXPECT_EQ(other->ZgetPresetName(), "Invalid Preset");
    first->removeChangeListener(&changes);
    second->removeChangeListener(&changes);
}

TEST(ControlPresetButtons, AButtonThatIsGoneOrHasLeftItsPageHearsNoMore)
{
    PresetDefinitions definitions;
    PresetProject site;
    ASSERT_TRUE(site.presets->ZaddProjectPresetData(3, "Morning", false));
    auto* kept = site.addButton(3);
    auto* removed = site.addButton(3);
    auto* deleted = site.addButton(3);

    // Taken off the page (the undo buffer keeps it): it no longer listens.
    site.panel->ZremoveChild(removed);
    EXPECT_EQ(removed->ZgetFollowedPresets(), nullptr);
    ASSERT_TRUE(site.presets->ZmodifyProjectPresetName(3, "Noon"));
    EXPECT_EQ(kept->ZgetPresetName(), "Noon");
    EXPECT_EQ(removed->ZgetPresetName(), "");

    // Back by an undo, it listens again.
    site.panel->ZperformUndoAction();
    ASSERT_TRUE(site.panel->ZisChild(removed));
    EXPECT_EQ(removed->ZgetFollowedPresets(), site.presets);
    ASSERT_TRUE(site.presets->ZmodifyProjectPresetName(3, "Dusk"));
    EXPECT_EQ(removed->ZgetPresetName(), "Dusk");

    // Deleted for good: a later change never reaches it (the address sanitizer would see the call).
    site.panel->ZsuspendUndo();
    site.panel->ZremoveChild(deleted);
    site.panel->ZresumeUndo();
    ASSERT_TRUE(site.presets->ZmodifyProjectPresetName(3, "Night"));
    EXPECT_EQ(kept->ZgetPresetName(), "Night");
}

TEST(ControlPresetButtons, AButtonOutlivingItsProjectForgetsThePresets)
{
    PresetDefinitions definitions;
    std::unique_ptr<PresetButton> survivor;
    {
        PresetProject site;
        // Made inside the page but never listed there, so the project does not take it along.
        survivor = make<PresetButton>(112012, site.panel);
        ASSERT_EQ(survivor->ZgetFollowedPresets(), site.presets);
    }
    EXPECT_EQ(survivor->ZgetFollowedPresets(), nullptr);
    survivor.reset();
}

TEST(ControlPresetButtonWeb, TheEntryNamesThePresetAndTheDevicesOfAButtonForAllDevices)
{
    PresetDefinitions definitions;
    const std::string blocks = "   <!-- Preset Button -->\n"
                               "   <div class=\"ZPresetObject\" id=\"Z_7_Obj\" >\n"
                               "   <div class=\"ZPresetNumber\" id=\"Z_7_Number\"></div>\n"
                               "   <div class=\"ZPresetName\" id=\"Z_7_Name\"></div>\n"
                               "   <div class=\"ZPresetAction\" id=\"Z_7_Action\"></div>\n"
                               "   </div>\n";
    const struct
    {
        std::string attributes;
        std::string tail;
    } cases[] = {
        { " TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"1 162\" ALL_DSP_TYPE=\"0 0\" PRESET_ID=\"4\" "
          "PRESET_NAME=\"Evening\"",
          ",\ntoAllDevice:true, deviceList:[\"0x000000000001\", \"0x0000000000A2\"],\npresetID:4, "
          "presetNameString:\"Evening\"\n\n};\n" },
        { " PRESET_ID=\"4\" PRESET_NAME=\"Evening\"", ",\npresetID:4, presetNameString:\"Evening\"\n\n};\n" },
        // For all devices but with an empty list: the lone separator.
        { " TO_ALL_DEVICES=\"TRUE\"", ",\npresetID:1000, presetNameString:\"\"\n\n};\n" },
    };
    for (const auto& c : cases)
    {
        auto button = ZPanelTest::loadedControl<PresetButton>(112012, c.attributes, 80, 40);
        ZPanelTest::bindToModule(*button, "CPU___0", 0);
        const auto page = ZPanelTest::webEntryOf(*button);
        EXPECT_TRUE(page.written);
        EXPECT_EQ(page.script.rfind("G_objectList[4] =\n{\nobjType:\"PresetButton\", objName:\"Z_7\", \n", 0), 0u);
        EXPECT_TRUE(presetScriptEndsWith(page.script, c.tail)) << page.script;
        EXPECT_EQ(page.html, blocks);
    }

    // The name reaches the script intact.
    auto named = ZPanelTest::loadedControl<PresetButton>(112012, " PRESET_NAME=\"a&quot;b &lt;/script&gt;\"", 80, 40);
    ZPanelTest::bindToModule(*named, "CPU___0", 0);
    EXPECT_EQ(ZPanelTest::evaluatedEntries({ ZPanelTest::webEntryOf(*named).script }, "o.presetNameString, o.presetID"),
              R"([["a\"b </script>",1000]])");

    // Without a parameter there is nothing to recall on: the page cannot take the button.
    auto unbound = ZPanelTest::loadedControl<PresetButton>(112012, "", 80, 40);
    const auto page = ZPanelTest::webEntryOf(*unbound);
    EXPECT_FALSE(page.written);
    EXPECT_EQ(page.html, "");
}
