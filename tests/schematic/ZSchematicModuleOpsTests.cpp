#include "app/ZUniqueName.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "schematic/ZSchematicContainer.h"

#include "../model/ZLogCapture.h"
#include "ZScriptedModuleFixture.h"

#include <gtest/gtest.h>

#include <map>

using ZSchematicTest::address;
using ZSchematicTest::logged;
using ZSchematicTest::ScriptedModuleFixture;
using ZSchematicTest::TestScriptedModule;

namespace
{
/** Hardware (2), system (3) and CPU (1) modules and two children, B (13) before A (12) in child
    order. */
std::unique_ptr<ZSchematicContainer> designWithSystemModules(int dspType = 1)
{
    return ScriptedModuleFixture::load("<SCHEMATIC DEF_ID=\"130005\" DSP_TYPE=\"" + std::to_string(dspType)
                                       + "\" NUM_DSP_CORE=\"1\">" + ScriptedModuleFixture::module(13, "B")
                                       + ScriptedModuleFixture::module(12, "A")
                                       + "<CPU_COMP>" + ScriptedModuleFixture::module(1, "CPU") + "</CPU_COMP>"
                                       + "<HW_COMP>" + ScriptedModuleFixture::module(2, "Hardware") + "</HW_COMP>"
                                       + "<SYS_COMP>" + ScriptedModuleFixture::module(3, "System") + "</SYS_COMP>"
                                       + "</SCHEMATIC>");
}

const juce::int32 gainOfFirstChannel = address(0, 0, 0, 0);

class TestValueListener : public ZModuleComponentListener
{
public:
    void ZcurrentValueUpdatedHandler(juce::int32 changed, bool allValues) override
    {
        told.push_back(std::to_string(changed) + (allValues ? " all" : ""));
    }
    void ZfrequencyCountChangedHandler(int) override {}
    void ZmoduleResourceChangedHandler(ZBaseObject*) override {}

    std::vector<std::string> told;
};

int gainOf(const ZCompilableComponent& module)
{
    juce::var value;
    EXPECT_TRUE(module.ZgetCurrentValue(gainOfFirstChannel, value));
    return (int) value;
}
} // namespace

TEST(ZSchematicModuleOpsTest, anEmptySchematicRemovesEverythingButFindsNoModuleById)
{
    ScriptedModuleFixture fixture;
    auto schematic = ScriptedModuleFixture::load(R"(<SCHEMATIC DEF_ID="130005" DSP_TYPE="1"/>)");
    ZUniqueName names;
    int count = 0;
    EXPECT_TRUE(schematic->ZremoveModule3rdPartyConfig(-1, 0, names, count));
    EXPECT_FALSE(schematic->ZremoveModule3rdPartyConfig(gainOfFirstChannel, 12, names, count));
    EXPECT_FALSE(schematic->ZaddModule3rdPartyConfig(gainOfFirstChannel, 12, "Gain", names, count));
    EXPECT_FALSE(schematic->ZhasModule3rdPartyConfig());
    EXPECT_FALSE(schematic->ZhasPresetInModules(0));
    EXPECT_TRUE(schematic->ZcopyPresetInModules(0, 1));
    EXPECT_TRUE(schematic->ZsetCurrentValueToPreset(0));
    schematic->ZcountModule3rdPartyConfigs(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names.ZgetNumNames(), 0);
}

TEST(ZSchematicModuleOpsTest, thirdPartyEntriesAreAddedByIdAndCollectedInWalkOrder)
{
    ScriptedModuleFixture fixture;
    auto schematic = designWithSystemModules();
    ZUniqueName names;
    int count = 0;

    struct Add
    {
        int moduleId;
        juce::int32 entry;
        const char* name;
        bool added;
    };
    const Add adds[] = {
        { 12, gainOfFirstChannel, "A gain", true },
        { 13, gainOfFirstChannel, "B gain", true },
        { 2, gainOfFirstChannel, "Hardware gain", true },
        { 1, gainOfFirstChannel, "CPU gain", true },
        { 99, gainOfFirstChannel, "Nobody", false },     // no module has the id
        { 12, address(0, 1, 0, 0), "B gain", false },    // the name is taken in the device
        { 4, gainOfFirstChannel, "Second core", false }, // no second-core system module
    };
    for (const auto& add : adds)
    {
        SCOPED_TRACE(add.name);
        EXPECT_EQ(schematic->ZaddModule3rdPartyConfig(add.entry, (juce::uint16) add.moduleId, add.name, names, count),
                  add.added);
    }
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(schematic->ZhasModule3rdPartyConfig());

    int total = 10;
    schematic->ZcountModule3rdPartyConfigs(total);
    EXPECT_EQ(total, 14);
    ZUniqueName collected;
    schematic->ZcollectModule3rdPartyConfigNames(collected);
    EXPECT_EQ(collected.ZgetNumNames(), 4);
    EXPECT_TRUE(collected.ZhasName("Hardware gain"));

    // The running index numbers the entries in walk order (hardware, system, CPU, then the
    // children in child order); the listing itself is sorted by module name.
    juce::Array<ZDSP3rdPartyControlConfigEntry*> listing;
    int running = 5;
    schematic->ZcollectModule3rdPartyConfigs(listing, running, 77, "Rack DSP");
    EXPECT_EQ(running, 9);
    std::vector<std::string> got;
    for (auto* entry : listing)
    {
        got.push_back(entry->ZgetModuleName().toStdString() + "/" + std::to_string(entry->ZgetModuleID()) + "/"
                      + std::to_string(entry->ZgetListingIndex()));
        EXPECT_EQ(entry->ZgetDeviceName(), "Rack DSP");
        EXPECT_EQ(entry->ZgetDeviceComponentID(), 77);
    }
    EXPECT_EQ(got, (std::vector<std::string> { "A/12/9", "B/13/8", "CPU/1/7", "Hardware/2/6" }));

    struct Remove
    {
        juce::int32 entry;
        int moduleId;
        bool removed;
        int countAfter;
    };
    const Remove removes[] = {
        { gainOfFirstChannel, 12, true, 3 },
        { gainOfFirstChannel, 12, false, 3 }, // gone already: the module's own answer
        { gainOfFirstChannel, 3, false, 3 },  // the system module holds none
        { gainOfFirstChannel, 99, false, 3 },
        { -1, 0, true, 0 }, // every entry of every module
        { -1, 0, true, 0 },
    };
    for (const auto& remove : removes)
    {
        SCOPED_TRACE(std::to_string(remove.entry) + "@" + std::to_string(remove.moduleId));
        EXPECT_EQ(schematic->ZremoveModule3rdPartyConfig(remove.entry, (juce::uint16) remove.moduleId, names, count),
                  remove.removed);
        EXPECT_EQ(count, remove.countAfter);
    }
    EXPECT_EQ(names.ZgetNumNames(), 0);
    EXPECT_FALSE(schematic->ZhasModule3rdPartyConfig());
}

TEST(ZSchematicModuleOpsTest, presetsAreStoredCopiedAppliedAndRemovedInEveryModule)
{
    ScriptedModuleFixture fixture;
    auto schematic = designWithSystemModules();
    auto* a = ScriptedModuleFixture::scripted(*schematic, 12);
    auto* hardware = ScriptedModuleFixture::scripted(*schematic, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(hardware, nullptr);
    ASSERT_TRUE(a->ZsetCurrentValue(gainOfFirstChannel, -6));
    ASSERT_TRUE(hardware->ZsetCurrentValue(gainOfFirstChannel, 4));

    EXPECT_TRUE(schematic->ZsetCurrentValueToPreset(5));
    const bool everyModuleHoldsIt
        = schematic->ZforEachModule([](ZDSPModuleComponent& module, bool) { return module.ZhasPreset(5); });
    EXPECT_TRUE(everyModuleHoldsIt);
    {
        ZLogCapture log;
        EXPECT_FALSE(schematic->ZsetCurrentValueToPreset(200));
    }

    struct Has
    {
        int preset;
        bool held;
    };
    for (const auto& c : { Has { 5, true }, Has { 6, false }, Has { 200, false }, Has { -1, false } })
    {
        SCOPED_TRACE(c.preset);
        EXPECT_EQ(schematic->ZhasPresetInModules(c.preset), c.held);
    }

    EXPECT_TRUE(schematic->ZcopyPresetInModules(5, 7));
    EXPECT_TRUE(schematic->ZhasPresetInModules(7));
    EXPECT_FALSE(schematic->ZcopyPresetInModules(5, 200)); // the first module refuses
    EXPECT_TRUE(schematic->ZcopyPresetInModules(6, 7));    // a missing source empties the target
    EXPECT_FALSE(schematic->ZhasPresetInModules(7));

    // Applying brings the stored values back, tells the listeners about all values and marks
    // the modules modified; a module without the preset is left alone.
    ASSERT_TRUE(a->ZsetCurrentValue(gainOfFirstChannel, 3));
    ASSERT_TRUE(hardware->ZsetCurrentValue(gainOfFirstChannel, 9));
    a->ZsetModifiedFlag(false);
    TestValueListener listener;
    a->ZaddModuleListener(&listener);
    auto* b = ScriptedModuleFixture::scripted(*schematic, 13);
    ASSERT_NE(b, nullptr);
    b->ZdeletePreset(5);
    ASSERT_TRUE(b->ZsetCurrentValue(gainOfFirstChannel, 11));

    EXPECT_TRUE(schematic->ZapplyPresetToModules(5));
    EXPECT_EQ(gainOf(*a), -6);
    EXPECT_EQ(gainOf(*hardware), 4);
    EXPECT_EQ(gainOf(*b), 11);
    EXPECT_EQ(listener.told, (std::vector<std::string> { "0 all" }));
    EXPECT_TRUE(a->ZisModified());
    EXPECT_TRUE(schematic->ZapplyPresetToModules(1000)); // the current values are no stored preset
    EXPECT_EQ(listener.told.size(), 1u);
    a->ZremoveModuleListener(&listener);

    EXPECT_TRUE(schematic->ZremovePresetFromModules(5));
    EXPECT_FALSE(schematic->ZhasPresetInModules(5));
    EXPECT_TRUE(schematic->ZremovePresetFromModules(200));
}

TEST(ZSchematicModuleOpsTest, modulePresetDataSkipsChildrenWithoutThePresetButNeverSystemModules)
{
    ScriptedModuleFixture fixture;
    auto schematic = designWithSystemModules();
    auto* a = ScriptedModuleFixture::scripted(*schematic, 12);
    auto* hardware = ScriptedModuleFixture::scripted(*schematic, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(hardware, nullptr);
    ASSERT_TRUE(a->ZsetPresetValue(5, 0, 0, 0, 0, -6));

    ZDSPTolvenPreset image;
    image.ZinitializePresets(77);
    ASSERT_TRUE(image.ZenablePreset(5, "Five", false));
    schematic->ZwriteModulePresetData(&image, 5, "Rack DSP");
    EXPECT_EQ(fixture.calls,
              (std::vector<std::string> { "preset5:Hardware", "preset5:System", "preset5:CPU", "preset5:A" }));

    // What A wrote is its one held value, under its path.
    ZDSPZanvorParameterID identity;
    identity.ZsetDSPType(1);
    juce::uint32 index = 0;
    int value = 0;
    ASSERT_TRUE(image.ZobtainParamIDAndDateFromBuffer(5, index, identity, value));
    identity.ZupdatePath();
    EXPECT_EQ(identity.ZgetParameterPath(), "/DSP/TSTNET_0/12/0/0/0/0");
    EXPECT_EQ(value, -6);

    // A module that fails is named in the log and the others still write.
    fixture.calls.clear();
    hardware->script.presetAnswer = false;
    ZLogCapture log;
    schematic->ZwriteModulePresetData(&image, 5, "Rack DSP");
    EXPECT_EQ(fixture.calls.size(), 4u);
    EXPECT_TRUE(logged(log, "ZSchematicContainer::ZwriteModulePresetData: Error writing preset 5 of module Hardware "
                            "of device Rack DSP"));

    fixture.calls.clear();
    schematic->ZwriteModulePresetData(&image, 200, "Rack DSP");
    schematic->ZwriteModulePresetData(nullptr, 5, "Rack DSP");
    EXPECT_TRUE(fixture.calls.empty());
    EXPECT_TRUE(logged(log, "ZSchematicContainer::ZwriteModulePresetData: No preset image"));
}
