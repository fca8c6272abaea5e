#pragma once

#include "ZModelTestSupport.h"

#include "model/ZDSPBaseDevice.h"
#include "model/ZProjectContainer.h"
#include "schematic/ZDSP3rdPartyControlList.h"

#include <memory>
#include <set>
#include <vector>

namespace ZModelTest
{
/** A project device carrying DSP schematics as the project sees it, with answers a test sets and
    a record of every DSP request it got, one line each ("recall 1 3 Stage", "remove 4", ...).
    Its children stand for the modules of its schematic: their names and parameters answer the
    module look-ups. Like the real DSP devices it sends its modules' 3rd-party requests up with its
    own component id. */
class TestDSPDevice : public TestPanel, public TestDeviceFace, public ZDSPBaseDevice
{
public:
    TestDSPDevice() { dsp = true; }

    /** What the factory does for a device made under the project: the parent that the requests of
        the device's modules travel up to. */
    void placeUnder(ZBaseObject* project) noexcept { zsetParent(project); }

    /** The answer of every preset and 3rd-party change. */
    bool succeeds = true;
    std::set<int> heldPresets;
    juce::Array<int> presetsAsked;
    juce::StringArray requests;
    std::set<juce::String> thirdPartyNames;
    /** What ZwriteThirdPartyConfigData inserts. */
    std::vector<std::unique_ptr<ZDSP3rdPartyControlConfigEntry>> listingEntries;

    //==============================================================================
    bool ZisThirdPartyControlNameFree(juce::uint16, const juce::String& name) override
    {
        return TestPanel::ZisThirdPartyControlNameFree(ZgetCompID(), name);
    }
    int ZgetThirdPartyControlCount(juce::uint16) override
    {
        return TestPanel::ZgetThirdPartyControlCount(ZgetCompID());
    }
    bool ZsetThirdPartyControl(int address, juce::uint16, juce::uint16 moduleCompId, const juce::String& name) override
    {
        return TestPanel::ZsetThirdPartyControl(address, ZgetCompID(), moduleCompId, name);
    }
    bool ZremoveThirdPartyControl(int address, juce::uint16, juce::uint16 moduleCompId) override
    {
        return TestPanel::ZremoveThirdPartyControl(address, ZgetCompID(), moduleCompId);
    }

    //==============================================================================
    bool ZexportSchematic(const juce::File&) override { return false; }
    bool ZimportSchematic(const juce::File&, juce::String&) override { return false; }
    juce::String ZgetModuleName(juce::uint16 moduleCompId) override { return ZgetChildName(moduleCompId); }
    juce::String ZgetParameterName(juce::uint16 moduleCompId, int parameter) override
    {
        return ZgetChild(moduleCompId) != nullptr ? "Parameter " + juce::String(parameter) : juce::String();
    }
    void ZgetParameterRange(juce::uint16 moduleCompId, int parameter, double& minimum, double& maximum,
                            double& rawMinimum, double& rawMaximum, juce::String& unit) override
    {
        if (ZgetChild(moduleCompId) == nullptr)
            return;
        minimum = -parameter;
        maximum = parameter;
        rawMinimum = 0;
        rawMaximum = 2 * parameter;
        unit = "dB";
    }
    bool ZrecallPreset(bool onDevice, int presetNumber, const juce::String& presetName) override
    {
        return record("recall " + juce::String((int) onDevice) + " " + juce::String(presetNumber) + " " + presetName);
    }
    bool ZhasPreset(int presetNumber) override
    {
        presetsAsked.add(presetNumber);
        return heldPresets.count(presetNumber) != 0;
    }
    bool ZhasThirdPartyConfig() override { return ! thirdPartyNames.empty(); }
    bool ZstoreCurrentValuesAsPreset(int presetNumber) override { return record("store " + juce::String(presetNumber)); }
    bool ZcopyPreset(int fromPreset, int toPreset) override
    {
        return record("copy " + juce::String(fromPreset) + " " + juce::String(toPreset));
    }
    bool ZremovePreset(int presetNumber) override { return record("remove " + juce::String(presetNumber)); }
    bool ZisThirdPartyConfigNameFree(const juce::String& name) override { return thirdPartyNames.count(name) == 0; }
    void ZcountThirdPartyConfigs(int& count) override { count += (int) thirdPartyNames.size(); }
    void ZcollectThirdPartyConfigNames() override {}
    void ZwriteThirdPartyConfigData(ZDSP3rdPartyControlListing& listing) override
    {
        requests.add("listing");
        for (auto& entry : listingEntries)
            listing.add(entry.get());
    }
    void ZwritePresetData(ZDSPZanvorPreset&, int) override {}
    int ZgetThirdPartyConfigCount() override { return (int) thirdPartyNames.size(); }
    bool ZaddThirdPartyConfig(int entryKey, juce::uint16 moduleCompId, const juce::String& entry) override
    {
        if (! record("add " + juce::String(entryKey) + " " + juce::String(moduleCompId) + " " + entry))
            return false;
        thirdPartyNames.insert(entry);
        return true;
    }
    bool ZremoveThirdPartyConfig(int entryKey, juce::uint16 moduleCompId) override
    {
        if (! record("drop " + juce::String(entryKey) + " " + juce::String(moduleCompId)))
            return false;
        thirdPartyNames.clear();
        return true;
    }

private:
    bool record(const juce::String& request)
    {
        requests.add(request);
        return succeeds;
    }
};

/** Counts the project's news of changed 3rd-party entries. */
struct CountingThirdPartyListener : ZProject3rdPartyConfigListener
{
    int changes = 0;
    void ZthirdPartyConfigChanged() override { ++changes; }
};

/** A new device of the class added to the project, which owns it. */
template <typename Device>
Device* addDevice(ZBaseContainer& project)
{
    auto* device = new Device();
    device->ZobjectInitialize();
    project.ZaddChild(device);
    return device;
}
} // namespace ZModelTest
