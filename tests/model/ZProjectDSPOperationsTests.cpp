#include "ZModelTestSupport.h"
#include "ZTestDSPDevice.h"

#include "model/ZProjectContainer.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
/** A project with three DSP devices, a device that carries schematics but is not a DSP device
    (a console whose definition makes it none), and a plain device; each DSP-capable device holds
    one module. */
struct DSPProject
{
    DSPProject()
    {
        ZensureTestClasses();
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        for (int i = 0; i < 3; ++i)
            dsp.add(addDSPDevice("DSP " + juce::String(i)));
        notDSP = addDSPDevice("Console");
        notDSP->dsp = false;
        plain = addDevice<TestBlock>(*project);
        project->ZsetModifiedFlag(false);
        project->ZaddThirdPartyConfigListener(&listener);
    }
    ~DSPProject() { project->ZremoveThirdPartyConfigListener(&listener); }

    TestDSPDevice* addDSPDevice(const juce::String& name)
    {
        auto* device = addDevice<TestDSPDevice>(*project);
        device->placeUnder(project.get());
        device->ZsetName(name);
        auto* module = device->ZadoptChild(make<TestBlock>(ZensureTestClasses().block, device));
        module->ZsetName(name + " Gain");
        modules.add(module);
        return device;
    }

    /** Every device's record, DSP devices first, then the one that is none. */
    juce::StringArray requests() const
    {
        juce::StringArray all;
        for (auto* device : dsp)
            all.add(device->requests.joinIntoString(", "));
        all.add(notDSP->requests.joinIntoString(", "));
        return all;
    }

    void clearRequests()
    {
        for (auto* device : dsp)
            device->requests.clear();
        notDSP->requests.clear();
    }

    std::unique_ptr<ZProjectContainer> project;
    juce::Array<TestDSPDevice*> dsp;
    TestDSPDevice* notDSP = nullptr;
    TestBlock* plain = nullptr;
    juce::Array<TestBlock*> modules;
    CountingThirdPartyListener listener;
};
} // namespace

TEST(ProjectDSPOperations, PresetRecallAsksEveryDSPDeviceEvenAfterAFailure)
{
    DSPProject site;
    site.dsp[1]->succeeds = false;

    EXPECT_FALSE(site.project->ZapplyToDSPDevices(true, 3, "Stage"));
    EXPECT_EQ(site.requests(), juce::StringArray({ "recall 1 3 Stage", "recall 1 3 Stage", "recall 1 3 Stage", "" }));

    site.clearRequests();
    site.dsp[1]->succeeds = true;
    EXPECT_TRUE(site.project->ZapplyToDSPDevices(false, 0, "Off"));
    EXPECT_EQ(site.requests(), juce::StringArray({ "recall 0 0 Off", "recall 0 0 Off", "recall 0 0 Off", "" }));
    EXPECT_FALSE(site.project->ZisModified());
}

TEST(ProjectDSPOperations, PresetRemovalAndCopyMarkTheProjectModifiedOnlyWhenAllSucceed)
{
    struct Case
    {
        const char* request;
        bool oneFails;
    };
    for (const auto& c : { Case { "remove 4", false }, Case { "remove 4", true }, Case { "copy 2 9", false },
                           Case { "copy 2 9", true } })
    {
        SCOPED_TRACE(juce::String(c.request) + (c.oneFails ? " with a failure" : ""));
        DSPProject site;
        site.dsp[0]->succeeds = ! c.oneFails;

        const bool removing = juce::String(c.request).startsWith("remove");
        const bool result = removing ? site.project->ZremovePresetFromAllDevices(4)
                                     : site.project->ZcopyPresetInAllDevices(2, 9);

        EXPECT_EQ(result, ! c.oneFails);
        EXPECT_EQ(site.project->ZisModified(), ! c.oneFails);
        EXPECT_EQ(site.requests(), juce::StringArray({ c.request, c.request, c.request, "" }));
    }
}

TEST(ProjectDSPOperations, ModuleLookupsAnswerOnlyForADSPDevice)
{
    DSPProject site;
    const auto deviceId = site.dsp[2]->ZgetCompID();
    const auto moduleId = site.modules[2]->ZgetCompID();
    EXPECT_EQ(site.project->ZgetModuleName(deviceId, moduleId), "DSP 2 Gain");
    EXPECT_EQ(site.project->ZgetModuleParameterName(deviceId, moduleId, 7), "Parameter 7");
    double minimum = 1, maximum = 1, rawMinimum = 1, rawMaximum = 1;
    juce::String unit = "untouched";
    site.project->ZgetModuleParameterRange(deviceId, moduleId, 7, minimum, maximum, rawMinimum, rawMaximum, unit);
    EXPECT_EQ(juce::Array<double>({ minimum, maximum, rawMinimum, rawMaximum }), juce::Array<double>({ -7, 7, 0, 14 }));
    EXPECT_EQ(unit, "dB");

    // An id no child has, a device that is not a DSP device (though it holds the module), and a
    // device that carries no schematics at all.
    juce::uint16 unknownId = 1;
    while (site.project->ZgetChild(unknownId) != nullptr)
        ++unknownId;
    for (auto id : { unknownId, site.notDSP->ZgetCompID(), site.plain->ZgetCompID() })
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(site.project->ZgetModuleName(id, site.modules[3]->ZgetCompID()), "");
        EXPECT_EQ(site.project->ZgetModuleParameterName(id, site.modules[3]->ZgetCompID(), 7), "");
        unit = "untouched";
        site.project->ZgetModuleParameterRange(id, site.modules[3]->ZgetCompID(), 7, minimum, maximum, rawMinimum,
                                               rawMaximum, unit);
        EXPECT_EQ(unit, "untouched");
        EXPECT_FALSE(site.project->ZisThirdPartyControlNameFree(id, "Anything"));
        EXPECT_EQ(site.project->ZgetThirdPartyControlCount(id), 0);
    }
    EXPECT_EQ(site.notDSP->requests, juce::StringArray());
}

TEST(ProjectDSPOperations, AModulesThirdPartyEntryReachesItsDeviceAndTellsTheListeners)
{
    DSPProject site;
    auto* module = site.modules[1];
    const auto moduleId = module->ZgetCompID();
    constexpr int address = 0x01020304;

    // The module sends the request without a device id, as schematic modules do.
    EXPECT_TRUE(module->ZisThirdPartyControlNameFree(0, "Lobby Gain"));
    EXPECT_TRUE(module->ZsetThirdPartyControl(address, 0, moduleId, "Lobby Gain"));
    EXPECT_EQ(site.requests().joinIntoString("|"), "|add 16909060 " + juce::String(moduleId) + " Lobby Gain||");
    EXPECT_EQ(site.listener.changes, 1);
    EXPECT_FALSE(module->ZisThirdPartyControlNameFree(0, "Lobby Gain"));
    EXPECT_EQ(module->ZgetThirdPartyControlCount(0), 1);
    EXPECT_TRUE(site.modules[0]->ZisThirdPartyControlNameFree(0, "Lobby Gain")); // names are per device

    EXPECT_TRUE(module->ZremoveThirdPartyControl(address, 0, 0));
    EXPECT_EQ(site.dsp[1]->requests[1], "drop 16909060 0");
    EXPECT_EQ(site.listener.changes, 2);

    // A device that refuses, and a device that is not a DSP device, tell nobody.
    site.dsp[1]->succeeds = false;
    EXPECT_FALSE(module->ZsetThirdPartyControl(address, 0, moduleId, "Lobby Gain"));
    EXPECT_FALSE(module->ZremoveThirdPartyControl(address, 0, moduleId));
    EXPECT_FALSE(site.modules[3]->ZsetThirdPartyControl(address, 0, site.modules[3]->ZgetCompID(), "Console Gain"));
    EXPECT_FALSE(site.modules[3]->ZremoveThirdPartyControl(address, 0, 0));
    EXPECT_EQ(site.notDSP->requests, juce::StringArray());
    EXPECT_EQ(site.listener.changes, 2);
}

TEST(ProjectDSPOperations, TheThirdPartyListingHoldsTheEntriesOfEveryDSPDevice)
{
    DSPProject site;
    auto give = [](TestDSPDevice* device, const char* name)
    { device->listingEntries.push_back(std::make_unique<ZDSP3rdPartyControlConfigEntry>(1, name)); };
    give(site.dsp[0], "A");
    give(site.dsp[2], "C");
    give(site.notDSP, "Console");

    ZDSP3rdPartyControlListing listing;
    site.project->ZcollectDSPDeviceData(listing);

    juce::StringArray names;
    for (auto* entry : listing)
        names.add(entry->ZgetName());
    EXPECT_EQ(names, juce::StringArray({ "A", "C" }));
    EXPECT_EQ(site.requests(), juce::StringArray({ "listing", "listing", "listing", "" }));
}
