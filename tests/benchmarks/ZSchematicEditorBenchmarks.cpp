#include "ZSchematicBenchmarkSupport.h"
#include "editors/ZSchematicEditor.h"
#include "gui/ZGUIDSPModuleComponent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using ZSchematicBench::SharedCatalogue;

/** 1,000 gain modules and 1,998 links. */
constexpr int modules = 1000;

std::unique_ptr<ZSchematicContainer> largeSchematic()
{
    return ZSchematicBench::chainOfGains(modules);
}

/** Opening the schematic in its editor, as the hosting panel does: the editor, a view per block,
    their points and the link views, then the device's names. The editor's end is left out. */
void openLargeSchematicInEditor(benchmark::State& state)
{
    SharedCatalogue catalogue;
    auto schematic = largeSchematic();
    if (schematic == nullptr)
    {
        state.SkipWithError("the catalogue cannot make the gain module");
        return;
    }
    for (auto _ : state)
    {
        auto editor = std::make_unique<ZSchematicEditor>(schematic.get());
        editor->ZinstantiateContainerGUIComponent();
        editor->ZsetDefinitionNames("TST-MODEL", "TOLVEN_DSP_3C");
        benchmark::DoNotOptimize(editor->getNumChildComponents());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.counters["blocks"] = modules;
}

/** The editor over the large schematic with the module at row 5, column 7 selected: inside a
    1920 x 1080 window, linked to its neighbours on both sides. */
struct DragScene
{
    explicit DragScene(benchmark::State& state)
    {
        schematic = largeSchematic();
        if (schematic == nullptr)
        {
            state.SkipWithError("the catalogue cannot make the gain module");
            return;
        }
        editor = std::make_unique<ZSchematicEditor>(schematic.get());
        editor->ZinstantiateContainerGUIComponent();
        editor->ZsetDefinitionNames("TST-MODEL", "TOLVEN_DSP_3C");
        const auto children = schematic->ZgetChildrenOfType<ZDSPCompilableComponent>();
        for (int i : { draggedIndex - 1, draggedIndex, draggedIndex + 1 })
            views.push_back(editor->ZgetChildViewAs<ZGUIDSPModuleComponent>(children[i]->ZgetCompID()));
        if (std::find(views.begin(), views.end(), nullptr) != views.end())
        {
            state.SkipWithError("no view of the module");
            editor.reset();
            return;
        }
        editor->ZselectComponent(views[1]);
    }

    ~DragScene() { editor.reset(); }

    /** One step there or back: begin, move, end (its undo step and the document's fitting). */
    void drag()
    {
        editor->ZbeginSelectionMove();
        editor->ZmoveSelection(step, 0, 0, 0);
        editor->ZendSelectionMove();
        step = -step;
    }

    /** What a step changes on screen: the module and its links to both neighbours. */
    juce::Rectangle<int> dirtyArea() const
    {
        return views[0]->getBounds().getUnion(views[2]->getBounds()).expanded(ZSelectableDisplay::gridStep);
    }

    static constexpr int draggedIndex = 5 * 40 + 7;
    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<ZSchematicEditor> editor;
    std::vector<ZGUIDSPModuleComponent*> views;
    int step = ZSelectableDisplay::gridStep;
};

/** One module of the large schematic dragged by one grid step, then the repaint of what the step
    changed (the module and its links), as the window's repaint after a mouse move does; with the
    argument 1 the whole 1920 x 1080 window is repainted instead, the upper bound. */
void dragOneModuleOneGridStep(benchmark::State& state)
{
    SharedCatalogue catalogue;
    DragScene scene(state);
    if (scene.editor == nullptr)
        return;
    const bool wholeWindow = state.range(0) != 0;
    juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        scene.drag();
        juce::Graphics g(window);
        if (! wholeWindow)
            g.reduceClipRegion(scene.dirtyArea());
        scene.editor->paintEntireComponent(g, false);
    }
}
} // namespace

BENCHMARK(openLargeSchematicInEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(dragOneModuleOneGridStep)->ArgName("wholeWindow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
