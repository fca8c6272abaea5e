#include "../schematic/ZCompileDesigns.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUISizableComponent.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZSizableComponent.h"

#include <benchmark/benchmark.h>

namespace
{
class BenchmarkedView : public ZGUISizableComponent
{
public:
    BenchmarkedView(ZComponent* model, ZBaseObject* editor) : ZGUISizableComponent(model) { zsetParent(editor); }
};

/** One step of a group move as the filter delivers it: the whole selection of `count` views, with
    their thumbs on the canvas, moved by one grid step and the move ended (models written and
    marked). Alternating directions keep every step a real change. */
void moveSelectionOneStep(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    ZBaseEditor editor;
    editor.ZgetCanvas().setSize(3000, 3000);
    std::vector<std::unique_ptr<ZSizableComponent>> models;
    std::vector<std::unique_ptr<BenchmarkedView>> views;
    for (int i = 0; i < count; ++i)
    {
        models.push_back(std::make_unique<ZSizableComponent>());
        models.back()->ZobjectInitialize();
        models.back()->ZsetBounds(100 + (i % 20) * 80, 100 + (i / 20) * 60, 60, 40);
        views.push_back(std::make_unique<BenchmarkedView>(models.back().get(), &editor));
        views.back()->ZobjectInitialize();
        views.back()->ZattachGUI();
        editor.ZaddChild(views.back().get());
        editor.ZguiComponentMultipleSelectRequestHandler(views.back().get());
    }

    int direction = 1;
    for (auto _ : state)
    {
        editor.ZbeginSelectionMove();
        editor.ZmoveSelection(10 * direction, 10 * direction, 0, 0);
        editor.ZendSelectionMove();
        direction = -direction;
    }
    benchmark::DoNotOptimize(models.front()->ZgetX());

    for (auto& view : views)
        editor.ZremoveChild(view.get());
}
} // namespace

BENCHMARK(moveSelectionOneStep)->Arg(200)->Unit(benchmark::kMillisecond);

//==============================================================================
namespace
{
/** A block as the schematic editor shows one, with the editor as its parent object. */
class BenchmarkedBlockView : public ZGUIModuleConnectivityComponent
{
public:
    BenchmarkedBlockView(ZComponent* model, ZBaseObject* editor) : ZGUIModuleConnectivityComponent(model)
    {
        zsetParent(editor);
    }
};

/** A full repaint of a 1920 x 1080 window onto a canvas of `count` two-channel gain modules of
    the seed catalogue, each with its point views, glyphs and labels, laid out as a user places
    them (the window shows the canvas's top-left corner; blocks outside it are clipped away). */
void repaintWindowOverBlockCanvas(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    ZloadSharedGUIResources();
    {
        auto schematic = ZSchematicTest::makeEmptySchematic(1, 1);
        ZBaseEditor editor;
        editor.ZgetCanvas().setSize(5200, 4000);
        std::vector<std::unique_ptr<BenchmarkedBlockView>> views;
        for (int i = 0; i < count && schematic != nullptr; ++i)
        {
            auto* module = ZSchematicTest::addCatalogueModule(*schematic, 5, 2, "Gain " + juce::String(i + 1));
            if (module == nullptr)
                break;
            module->ZsetBounds(20 + (i % 40) * 130, 20 + (i / 40) * 150, 110, 120);
            views.push_back(std::make_unique<BenchmarkedBlockView>(module, &editor));
            views.back()->ZobjectInitialize();
            editor.ZaddChild(views.back().get());
            views.back()->ZattachGUI();
            views.back()->resized();
        }

        juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
        for (auto _ : state)
        {
            juce::Graphics g(window);
            g.fillAll(juce::Colours::white);
            editor.ZgetCanvas().paintEntireComponent(g, false);
        }
        state.counters["blocks"] = static_cast<double>(views.size());
        state.counters["pointViews"] = static_cast<double>(views.size() * 4);

        for (auto& view : views)
        {
            view->ZdetachGUI();
            editor.ZremoveChild(view.get());
        }
    }
    ZreleaseSharedGUIResources();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
}
} // namespace

BENCHMARK(repaintWindowOverBlockCanvas)->Arg(1000)->Unit(benchmark::kMillisecond);
