#include "../schematic/ZCompileDesigns.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZCopiedObjectList.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUILink.h"
#include "gui/ZGUISizableComponent.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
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
        editor.ZaddLentChild(views.back().get());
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

BENCHMARK(moveSelectionOneStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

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
            editor.ZaddLentChild(views.back().get());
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

//==============================================================================
namespace
{
/** A schematic of `count` two-channel gain modules in rows of 40, each output linked to the same
    input of the next module (the last feeds the first), so `2 * count` links: most run straight
    to the right, those at the end of a row go round both blocks to the start of the next. */
struct LinkedSchematic
{
    explicit LinkedSchematic(int count)
    {
        schematic = ZSchematicTest::makeEmptySchematic(1, 1);
        for (int i = 0; i < count && schematic != nullptr; ++i)
        {
            auto* module = ZSchematicTest::addCatalogueModule(*schematic, 5, 2, "Gain " + juce::String(i + 1));
            if (module == nullptr)
                break;
            module->ZsetBounds(20 + (i % 40) * 200, 20 + (i / 40) * 220, 110, 120);
            modules.push_back(module);
        }
        for (size_t i = 0; i < modules.size(); ++i)
            for (int channel = 0; channel < 2; ++channel)
                if (auto* point = modules[i]->ZgetOutputPoint(channel))
                {
                    auto* next = modules[(i + 1) % modules.size()];
                    if (auto* link =
                            point->ZcreateNewOutputLink(modules[i]->ZgetCompID(), channel, next->ZgetCompID(), channel))
                        links.push_back(link);
                }
    }

    /** Forgets every route, so that the next opening routes every link again. */
    void clearRoutes()
    {
        for (auto* link : links)
            link->ZsetRouteType(0);
    }

    std::unique_ptr<ZSchematicContainer> schematic;
    std::vector<ZDSPCompilableComponent*> modules;
    std::vector<ZLink*> links;
};

/** The schematic's editor view: block views created, initialised, shown and attached, then the
    links reconnected (and so routed and attached). */
struct OpenedSchematicView
{
    OpenedSchematicView(LinkedSchematic& design, int width, int height)
    {
        editor.ZgetCanvas().setSize(width, height);
        for (auto* module : design.modules)
        {
            views.push_back(std::make_unique<BenchmarkedBlockView>(module, &editor));
            views.back()->ZobjectInitialize();
            editor.ZaddLentChild(views.back().get());
            views.back()->ZattachGUI();
            views.back()->resized();
        }
        for (auto& view : views)
            view->ZreConnectGUIComponentLinks();
    }
    ~OpenedSchematicView()
    {
        for (auto& view : views)
        {
            view->ZdetachGUI();
            editor.ZremoveChild(view.get());
        }
        views.clear();
    }

    ZBaseEditor editor;
    std::vector<std::unique_ptr<BenchmarkedBlockView>> views;
};

int countRoutedLinks(const OpenedSchematicView& view)
{
    int routed = 0;
    for (auto* child : const_cast<OpenedSchematicView&>(view).editor.ZgetCanvas().getChildren())
        if (auto* link = dynamic_cast<ZGUILink*>(child))
            routed += link->ZgetRouteKind() != ZGUILink::notRouted && link->ZgetDestinationBlock() != nullptr ? 1 : 0;
    return routed;
}

/** Opening a schematic of `count` blocks and twice as many links in its editor view, every link
    routed afresh. */
void openLinkedSchematicView(benchmark::State& state)
{
    ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    ZloadSharedGUIResources();
    {
        LinkedSchematic design(static_cast<int>(state.range(0)));
        int routed = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            design.clearRoutes();
            state.ResumeTiming();
            OpenedSchematicView view(design, 8200, 5800);
            state.PauseTiming();
            routed = countRoutedLinks(view);
            state.ResumeTiming();
        }
        state.counters["blocks"] = static_cast<double>(design.modules.size());
        state.counters["links"] = static_cast<double>(design.links.size());
        state.counters["routedLinks"] = static_cast<double>(routed);
    }
    ZreleaseSharedGUIResources();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
}

/** A full repaint of a 1920 x 1080 window over the opened schematic's top-left corner. */
void repaintWindowOverLinkedSchematic(benchmark::State& state)
{
    ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    ZloadSharedGUIResources();
    {
        LinkedSchematic design(static_cast<int>(state.range(0)));
        OpenedSchematicView view(design, 8200, 5800);
        juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
        for (auto _ : state)
        {
            juce::Graphics g(window);
            g.fillAll(juce::Colours::white);
            view.editor.ZgetCanvas().paintEntireComponent(g, false);
        }
        state.counters["links"] = static_cast<double>(countRoutedLinks(view));
    }
    ZreleaseSharedGUIResources();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
}

/** One block of the opened schematic dragged by one filter step (one grid step, back and forth)
    through the editor's selection move, and the 1920 x 1080 window over it drawn again. The links that followed are counted: every model link's
    start is first set to a mark that only a link view writing its route back replaces. */
void dragOneBlockOfLinkedSchematic(benchmark::State& state)
{
    ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    ZloadSharedGUIResources();
    {
        LinkedSchematic design(static_cast<int>(state.range(0)));
        OpenedSchematicView view(design, 8200, 5800);
        auto* dragged = view.views[45].get(); // second row, inside the window
        view.editor.ZselectComponent(dragged);
        const juce::Point<int> untouched(-1, -1);
        for (auto* link : design.links)
            link->ZsetStartPoint(untouched);
        juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
        int direction = 1;
        for (auto _ : state)
        {
            view.editor.ZbeginSelectionMove();
            view.editor.ZmoveSelection(0, 10 * direction, 0, 0);
            view.editor.ZendSelectionMove();
            direction = -direction;
            juce::Graphics g(window);
            g.fillAll(juce::Colours::white);
            view.editor.ZgetCanvas().paintEntireComponent(g, false);
        }
        int followed = 0;
        for (auto* link : design.links)
            followed += link->ZgetStartPoint() != untouched ? 1 : 0;
        state.counters["linksFollowing"] = followed;
        state.counters["links"] = static_cast<double>(design.links.size());
        view.editor.ZclearSelection();
    }
    ZreleaseSharedGUIResources();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
}

/** Pasting `count` linked modules (the whole opened schematic copied) into their own editor: the
    modules built, placed and shown, their links rebuilt among the copies and routed, the pasted
    views selected. Each paste is undone again outside the timing. */
void pasteLinkedModules(benchmark::State& state)
{
    ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    ZloadSharedGUIResources();
    {
        LinkedSchematic design(static_cast<int>(state.range(0)));
        design.schematic->ZsetContainerSize(8200, 5800);
        ZBaseEditor editor(design.schematic.get());
        editor.ZinstantiateContainerGUIComponent();
        for (auto* module : design.modules)
            if (auto* view = editor.ZgetChildViewAs<ZGUIComponent>(module->ZgetCompID()))
                editor.ZguiComponentMultipleSelectRequestHandler(view);
        editor.ZcopySelection();
        design.schematic->ZclearUndoBuffer();
        const int before = design.schematic->ZgetNumChildren();
        int pasted = 0;
        for (auto _ : state)
        {
            editor.ZpasteClipboard();
            state.PauseTiming();
            pasted = design.schematic->ZgetNumChildren() - before;
            design.schematic->ZperformUndoAction();
            state.ResumeTiming();
        }
        state.counters["copies"] = ZCopiedObjectList::Zget().ZgetNumCopies();
        state.counters["pasted"] = pasted;
        ZCopiedObjectList::ZclearClipboard();
    }
    ZreleaseSharedGUIResources();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
}
} // namespace

BENCHMARK(pasteLinkedModules)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(openLinkedSchematicView)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(repaintWindowOverLinkedSchematic)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(dragOneBlockOfLinkedSchematic)->Arg(1000)->Unit(benchmark::kMillisecond);
