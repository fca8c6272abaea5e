#include "ZSyntheticProject.h"

#include "ZModelTestSupport.h"

#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"

using namespace ZModelTest;

namespace ZSyntheticProject
{
namespace
{
constexpr int modulesPerDevice = 20;
constexpr int blocksPerDevice = 20;
constexpr int linkedOutputs = 4;
constexpr int blocksPerModuleInTheLargeDevice = 4;

/** Adds a module and links outputs 0..3 of the previous module to its inputs 0..3. */
TestModule* addLinkedModule(TestPanel& device, TestModule* previous, const juce::String& name)
{
    auto* module = addModule(device, name);
    if (module != nullptr && previous != nullptr)
        for (int q = 0; q < linkedOutputs; ++q)
            if (auto* link = connect(*previous, q, *module, q))
                link->ZsetStartPoint({ q * 10, q * 20 });
    return module;
}

void addBlock(TestPanel& device, const juce::String& name)
{
    auto block = make<TestBlock>(ZensureTestClasses().block, &device);
    block->ZsetName(name);
    device.ZaddChild(block.release());
}

std::unique_ptr<TestPanel> newDevice(ZProjectContainer& project, const juce::String& name)
{
    auto device = make<TestPanel>(ZensureTestClasses().panel, &project);
    device->ZsetName(name);
    return device;
}
} // namespace

void ZprepareSyntheticClasses()
{
    // Modules with eight audio inputs and eight audio outputs, installed for the whole run.
    static ScopedDefinitions definitions;
    static const bool defined = []
    {
        definitions.define(ZensureTestClasses().module)
            .points(0, audioKind, ZIO::input, 8)
            .points(0, audioKind, ZIO::output, 8);
        return true;
    }();
    juce::ignoreUnused(defined);
}

bool ZwriteSyntheticProject(const juce::File& file, int megabytes)
{
    ZprepareSyntheticClasses();
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    project->ZsetName("Synthetic & \"large\"");
    for (int preset = 0; preset < ZProjectPreset::presetCount; ++preset)
        project->ZgetPresetContainer()->ZaddProjectPresetData((juce::uint16) preset,
                                                              "Preset " + juce::String(preset + 1), true);
    for (int event = 0; event < 100; ++event)
    {
        auto* schedule = project->ZgetScheduleContainer();
        schedule->ZadoptChild(ZBaseObject::ZcreateObject(ZProjectScheduleComponent::definitionId, schedule));
    }

    const juce::int64 target = (juce::int64) megabytes * 1024 * 1024;
    juce::int64 size = 0;

    auto large = newDevice(*project, "Large device");
    TestModule* previous = nullptr;
    for (int group = 0; size < target / 4; ++group)
    {
        previous = addLinkedModule(*large, previous, "Module " + juce::String(group) + " & co");
        for (int b = 0; b < blocksPerModuleInTheLargeDevice; ++b)
            addBlock(*large, "B" + juce::String(group) + "." + juce::String(b));
        if (group % 500 == 499 || group == 0)
            size = (juce::int64) written(*large).size();
    }
    project->ZaddChild(large.release());

    for (int d = 0; size < target; ++d)
    {
        auto device = newDevice(*project, "Device <" + juce::String(d) + ">");
        previous = nullptr;
        for (int m = 0; m < modulesPerDevice; ++m)
            previous = addLinkedModule(*device, previous, "Module " + juce::String(m));
        for (int b = 0; b < blocksPerDevice; ++b)
            addBlock(*device, "Block " + juce::String(b) + " of device " + juce::String(d) + " & friends");
        size += (juce::int64) written(*device).size();
        project->ZaddChild(device.release());
    }

    return project->ZsaveProjectXML(file);
}

bool ZwriteEscapedNameProject(const juce::File& file, int devices, int blocks)
{
    ZprepareSyntheticClasses();
    const char* const marks[] = { " & co", " <main>", " \"quoted\"", " 'left'" };
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    project->ZsetName("Escaped & \"names\"");
    for (int d = 0; d < devices; ++d)
    {
        auto device = newDevice(*project, "Rack <" + juce::String(d) + ">");
        for (int b = 0; b < blocks; ++b)
            addBlock(*device, "Block " + juce::String(b) + marks[(d + b) % 4] + " of rack " + juce::String(d));
        project->ZaddChild(device.release());
    }
    return project->ZsaveProjectXML(file);
}

bool ZwriteShortComponentProject(const juce::File& file, int count)
{
    ZprepareSyntheticClasses();
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto device = newDevice(*project, "Device");
    for (int b = 0; b < count; ++b)
        addBlock(*device, "B" + juce::String(b));
    project->ZaddChild(device.release());
    return project->ZsaveProjectXML(file);
}
} // namespace ZSyntheticProject
