#include "ZLogCapture.h"
#include "ZModelTestSupport.h"

#include "model/ZProjectPresetContainer.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
struct CountingListener : ZProjectPresetContainerListener
{
    int calls = 0;
    void ZprojectPresetsChanged(ZComponent*) override { ++calls; }
};

std::unique_ptr<ZProjectPresetContainer> makePresets()
{
    return make<ZProjectPresetContainer>(ZProjectPresetContainer::definitionId);
}
} // namespace

TEST(ProjectPresets, NewContainerOffersOnlyLastPowerOff)
{
    auto presets = makePresets();
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->ZgetPresetChoiceNames(), juce::StringArray("Last Power Off Value"));
    EXPECT_EQ(presets->ZgetPresetChoiceIDs(), juce::Array<int>({ 201 }));
    EXPECT_EQ(presets->ZfindPresetIDByName("anything"), 1000);
}

TEST(ProjectPresets, AddChecksIdsNamesAndDuplicates)
{
    ZLogCapture log;
    auto presets = makePresets();
    CountingListener listener;
    presets->ZaddPresetListener(&listener);

    ASSERT_TRUE(presets->ZaddProjectPresetData(4, "Four", true));
    ASSERT_TRUE(presets->ZaddProjectPresetData(0, "Zero", false));
    EXPECT_EQ(presets->ZgetPresetChoiceIDs(), juce::Array<int>({ 201, 5, 1 }));
    EXPECT_EQ(listener.calls, 2);

    struct Case
    {
        int id;
        const char* name;
        bool accepted;
    };
    for (const auto& c : { Case { 200, "X", false }, Case { 201, "Y", false }, Case { 65535, "Z", false },
                           Case { 5, "", false }, Case { 4, "Other", false }, Case { 6, "Four", false },
                           Case { 6, "four", true }, Case { 199, "Last", true } })
        EXPECT_EQ(presets->ZaddProjectPresetData((juce::uint16) c.id, c.name, true), c.accepted) << c.id << " " << c.name;

    EXPECT_EQ(listener.calls, 4);
    auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZProjectPresetContainer::ZaddProjectPresetData: Invalid preset ID:200"),
              lines.end());
    EXPECT_EQ(presets->ZgetPresetNameEntry(199), "Last");
    EXPECT_EQ(presets->ZgetPresetNameEntry(200), "");
    EXPECT_EQ(presets->ZgetPresetNameEntry(-1), "");
    presets->ZremovePresetListener(&listener);
}

TEST(ProjectPresets, NamesLookupsRenameAndRemove)
{
    ZLogCapture log;
    auto presets = makePresets();
    CountingListener listener;
    ASSERT_TRUE(presets->ZaddProjectPresetData(2, "Two", true));
    presets->ZaddPresetListener(&listener);

    EXPECT_EQ(presets->ZgetPresetName(200), "Last Power Off Value");
    EXPECT_EQ(presets->ZgetPresetName(1000), "Last Power Off Value");
    EXPECT_EQ(presets->ZgetPresetName(2), "Two");
    EXPECT_EQ(presets->ZgetPresetName(9), "Invalid Preset");
    EXPECT_EQ(presets->ZfindPresetIDByName("Two"), 2);
    EXPECT_EQ(presets->ZfindPresetIDByName("Last Power Off Value"), 1000);

    ASSERT_TRUE(presets->ZmodifyProjectPresetName(2, "Deux"));
    EXPECT_EQ(presets->ZgetPresetNameEntry(2), "Deux");
    EXPECT_EQ(presets->ZgetPresetChoiceNames()[1], "Deux");

    EXPECT_FALSE(presets->ZremoveProjectPresetData(9));
    EXPECT_EQ(listener.calls, 1);
    ASSERT_TRUE(presets->ZremoveProjectPresetData(2));
    EXPECT_EQ(presets->ZgetNumChildren(), 0);
    EXPECT_EQ(presets->ZgetPresetNameEntry(2), "");
    EXPECT_EQ(listener.calls, 2);
    presets->ZremovePresetListener(&listener);
}

TEST(ProjectPresets, FileFormOfPresetsAndList)
{
    auto presets = makePresets();
    // A list without LAST_ONLINE reads 200; a preset with id 200 (none) keeps no name slot and
    // writes only its component attributes.
    auto list = parse("<PROJECT_PRESET_LIST DEF_ID=\"78100\" LAST_OFFLINE=\"1\">"
                      "<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" NAME=\"x\" NOMUTE=\"TRUE\"/>"
                      "</PROJECT_PRESET_LIST>");
    ASSERT_TRUE(presets->ZloadXML(*list));
    EXPECT_EQ(presets->ZgetLastOnlinePreset(), 200);
    EXPECT_EQ(presets->ZgetLastOfflinePreset(), 1);
    ASSERT_EQ(presets->ZgetNumChildren(), 1);
    auto* preset = dynamic_cast<ZProjectPreset*>(presets->ZgetChildAt(0));
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->ZgetPresetID(), 200);
    EXPECT_EQ(written(*preset), "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\">\n</PROJECT_PRESET>");
    EXPECT_EQ(presets->ZgetPresetName(200), "Last Power Off Value");

    // Removing a preset outside the table is refused.
    presets->ZremoveChild(preset);
    EXPECT_EQ(presets->ZgetNumChildren(), 1);
}
