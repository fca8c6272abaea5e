#include "ZModelTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZTolvenBaseDevice.h"
#include "editors/ZProjectEditor.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZIO.h"
#include "model/ZProjectContainer.h"
#include "platform/ZPlatformTime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
/** A project of `count` catalogue processors (TD-1616) in rows of 25, side by side as a user
    places them (20 pixels apart, none over another), shown by its editor as the project editor
    panel shows it, with two cables from each device to the next (the last feeds the first):
    outputs 0 and 1 to inputs 0 and 1. */
struct BenchProjectCanvas
{
    explicit BenchProjectCanvas(int count)
    {
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        if (project == nullptr)
            return;
        project->ZsetProjectType(1);
        // The canvas is sized for the block's default size first; the first block placed, with
        // all its points, gives the pitch.
        project->ZsetContainerSize(25 * 270 + 40, (count / 25 + 1) * 460 + 40);
        editor = std::make_unique<ZProjectEditor>(project.get());
        editor->ZinstantiateContainerGUIComponent();
        editor->setSize(project->ZgetContainerWidth(), project->ZgetContainerHeight());
        for (int i = 0; i < count; ++i)
        {
            auto made = ZModelTest::make<ZTolvenBaseDevice>(processorModel, project->ZasObject());
            if (made == nullptr)
                return;
            made->ZsetPosition(20 + (i % 25) * columnPitch, 20 + (i / 25) * rowPitch);
            auto* raw = made.release();
            if (! editor->ZdropOrPasteComponentToContainer(raw))
                return;
            devices.push_back(raw);
            if (i == 0)
            {
                columnPitch = raw->ZgetWidth() + 20;
                rowPitch = raw->ZgetHeight() + 20;
            }
        }
        for (size_t i = 0; i < devices.size(); ++i)
            for (int channel = 0; channel < 2; ++channel)
                if (ZModelTest::connect(*devices[i], channel, *devices[(i + 1) % devices.size()], channel) != nullptr)
                    ++cables;
    }

    ~BenchProjectCanvas()
    {
        editor.reset();
        project.reset();
    }

    static constexpr int processorModel = 700700;
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZProjectEditor> editor;
    std::vector<ZTolvenBaseDevice*> devices;
    int cables = 0, columnPitch = 270, rowPitch = 460;
};

/** One full repaint of a 1920 x 1080 window onto the project canvas of `count` device blocks and
    twice as many cables (the window shows the canvas's top-left corner; blocks outside it are
    clipped away), and one of the whole canvas, after a first paint reported apart. Goal: a window
    repaint within 16 ms. CPU is the message thread's. */
void repaintWindowOverProjectCanvas(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const bool whole = state.range(1) != 0;
    ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    ZloadSharedGUIResources();
    {
        BenchProjectCanvas canvas(count);
        if (canvas.editor == nullptr || (int) canvas.devices.size() != count)
            state.SkipWithError("the catalogue processor could not be placed");
        else
        {
            const auto area = whole ? canvas.editor->getLocalBounds() : juce::Rectangle<int>(0, 0, 1920, 1080);
            juce::Image window(juce::Image::RGB, area.getWidth(), area.getHeight(), true, juce::SoftwareImageType());
            // The first paint lays every label out; the repaints after it are what the goal is about.
            {
                const double start = ZthreadCPUMilliseconds();
                juce::Graphics g(window);
                g.fillAll(juce::Colours::white);
                canvas.editor->paintEntireComponent(g, false);
                state.counters["first_paint_cpu_ms"] = ZthreadCPUMilliseconds() - start;
            }
            for (auto _ : state)
            {
                juce::Graphics g(window);
                g.fillAll(juce::Colours::white);
                canvas.editor->paintEntireComponent(g, false);
            }
            state.counters["blocks"] = static_cast<double>(canvas.devices.size());
            state.counters["cables"] = static_cast<double>(canvas.cables);
            state.counters["block_height"] = static_cast<double>(canvas.rowPitch - 20);
        }
    }
    ZreleaseSharedGUIResources();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
}
} // namespace

BENCHMARK(repaintWindowOverProjectCanvas)
    ->Args({ 1000, 0 })
    ->Args({ 1000, 1 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
