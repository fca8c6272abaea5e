#include "devices/ZQuarvineDSPDevice.h"
#include "model/ZModelTestSupport.h"
#include "model/ZTestDSPDevice.h"
#include "ZTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "model/ZProjectContainer.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZModulePreset.h"
#include "schematic/ZSchematicContainer.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
constexpr int quarvine1600 = 700000;
constexpr int audioOutputModule = 4;

/** A project with a test DSP device that refuses every preset change, then two Quarvine DSP
    devices of the seed model with their default schematics. */
struct QuarvineProject : public ::testing::Test
{
    QuarvineProject()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        refusing = addDevice<TestDSPDevice>(*project);
        refusing->succeeds = false;
        for (auto* name : { "Hall", "Foyer" })
        {
            auto device = make<ZQuarvineDSPDevice>(quarvine1600, project.get());
            EXPECT_NE(device, nullptr);
            if (device == nullptr)
                continue;
            device->ZsetName(name);
            EXPECT_TRUE(device->ZreConstructIOPointsFromDefinition());
            EXPECT_NE(device->ZcreateDefaultChild(), nullptr);
            quarvine.add(project->ZadoptChild(std::move(device)));
        }
        project->ZsetModifiedFlag(false);
        project->ZaddThirdPartyConfigListener(&listener);
    }
    ~QuarvineProject() override
    {
        project->ZremoveThirdPartyConfigListener(&listener);
        project.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** The audio output module of a device's schematic. */
    static ZDSPIOModuleComponent* output(ZQuarvineDSPDevice& device)
    {
        auto* schematic = dynamic_cast<ZSchematicContainer*>(device.ZgetChildAt(0));
        if (schematic == nullptr)
            return nullptr;
        for (auto* module : schematic->ZgetChildrenOfType<ZDSPIOModuleComponent>())
            if (module->ZgetDefinitionID() == audioOutputModule)
                return module;
        return nullptr;
    }

    std::unique_ptr<ZProjectContainer> project;
    TestDSPDevice* refusing = nullptr;
    juce::Array<ZQuarvineDSPDevice*> quarvine;
    CountingThirdPartyListener listener;
    ZScriptedAlerts alerts;
};
} // namespace

TEST_F(QuarvineProject, PresetOperationsReachBothQuarvineDevicesBehindARefusingOne)
{
    ASSERT_EQ(quarvine.size(), 2);
    // Each Quarvine device keeps its output's first value as preset 3, then the value moves away.
    juce::Array<juce::int32> addresses;
    juce::Array<juce::var> stored;
    for (auto* device : quarvine)
    {
        auto* module = output(*device);
        ASSERT_NE(module, nullptr);
        ASSERT_FALSE(module->ZgetCurrentValues()->ZgetAddresses().isEmpty());
        const auto address = module->ZgetCurrentValues()->ZgetAddresses()[0];
        juce::var value;
        ASSERT_TRUE(module->ZgetCurrentValue(address, value));
        ASSERT_TRUE(device->ZstoreCurrentValuesAsPreset(3));
        ASSERT_TRUE(module->ZsetCurrentValue(address, (int) value + 1));
        juce::var moved;
        ASSERT_TRUE(module->ZgetCurrentValue(address, moved));
        ASSERT_NE(moved, value);
        addresses.add(address);
        stored.add(value);
    }

    // The refusing device comes first: both Quarvine devices are still asked, and the answer is no.
    EXPECT_FALSE(project->ZapplyToDSPDevices(false, 3, "Stage"));
    EXPECT_EQ(refusing->requests, juce::StringArray({ "recall 0 3 Stage" }));
    for (int i = 0; i < quarvine.size(); ++i)
    {
        juce::var value;
        ASSERT_TRUE(output(*quarvine[i])->ZgetCurrentValue(addresses[i], value));
        EXPECT_EQ(value, stored[i]) << i;
    }

    // The refusing device fails the copy, and the Quarvine devices copy all the same; once all
    // succeed, the project is modified.
    EXPECT_FALSE(project->ZcopyPresetInAllDevices(3, 5));
    refusing->succeeds = true;
    project->ZsetModifiedFlag(false);
    EXPECT_TRUE(project->ZcopyPresetInAllDevices(3, 6));
    EXPECT_TRUE(project->ZisModified());
    project->ZsetModifiedFlag(false);
    EXPECT_TRUE(project->ZremovePresetFromAllDevices(3));
    EXPECT_TRUE(project->ZisModified());
    for (auto* device : quarvine)
    {
        EXPECT_FALSE(device->ZhasPreset(3));
        EXPECT_TRUE(device->ZhasPreset(5));
        EXPECT_TRUE(device->ZhasPreset(6));
    }
    EXPECT_EQ(refusing->requests.joinIntoString(", "), "recall 0 3 Stage, copy 3 5, copy 3 6, remove 3");
}

TEST_F(QuarvineProject, ModuleLookupsAndThirdPartyEntriesGoToTheDeviceOfTheComponentId)
{
    ASSERT_EQ(quarvine.size(), 2);
    auto* hall = quarvine[0];
    auto* foyer = quarvine[1];
    auto* module = output(*foyer);
    ASSERT_NE(module, nullptr);
    const auto moduleId = module->ZgetCompID();
    EXPECT_EQ(project->ZgetModuleName(foyer->ZgetCompID(), moduleId), "Audio Out");
    EXPECT_EQ(project->ZgetModuleParameterName(foyer->ZgetCompID(), moduleId, 3), "Polarity");
    juce::uint16 unknownId = 1;
    while (project->ZgetChild(unknownId) != nullptr)
        ++unknownId;
    EXPECT_EQ(project->ZgetModuleName(unknownId, moduleId), "");
    EXPECT_EQ(project->ZgetModuleParameterName(unknownId, moduleId, 3), "");

    // The module asks through its schematic and device; the project finds the device and tells
    // its listeners.
    ASSERT_TRUE(module->ZrequestAdd3rdPartyConfig(0x00000000, "Foyer Gain"));
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(foyer->ZgetThirdPartyConfigCount(), 1);
    EXPECT_FALSE(foyer->ZisThirdPartyConfigNameFree("Foyer Gain"));
    EXPECT_EQ(hall->ZgetThirdPartyConfigCount(), 0);
    EXPECT_FALSE(module->ZisThirdPartyControlNameFree(0, "Foyer Gain"));
    EXPECT_TRUE(output(*hall)->ZisThirdPartyControlNameFree(0, "Foyer Gain"));
    EXPECT_EQ(module->ZgetThirdPartyControlCount(0), 1);

    ZDSP3rdPartyControlListing listing;
    project->ZcollectDSPDeviceData(listing);
    ASSERT_EQ(listing.size(), 1);
    EXPECT_EQ(listing[0]->ZgetName(), "Foyer Gain");
    EXPECT_EQ(listing[0]->ZgetDeviceName(), "Foyer");
    EXPECT_EQ(listing[0]->ZgetModuleName(), "Audio Out");
    EXPECT_EQ(listing[0]->ZgetListingIndex(), 1);

    ASSERT_TRUE(module->ZrequestRemove3rdPartyConfig(0x00000000));
    EXPECT_EQ(listener.changes, 2);
    EXPECT_EQ(foyer->ZgetThirdPartyConfigCount(), 0);
}
