#include "gui/ZBaseEditor.h"
#include "gui/ZGUIDSPModuleComponent.h"
#include "gui/ZObjectPropertyDisplay.h"
#include "gui/ZSharedGUIResources.h"

#include "../schematic/ZCompileDesigns.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace
{
constexpr int gainModuleType = 5;

/** A schematic of `count` catalogue gain modules, their views on an editor's canvas and a sheet
    laid out as the side panel lays it out. */
class SelectedModules
{
public:
    explicit SelectedModules(int count)
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZloadSharedGUIResources();
        schematic = ZSchematicTest::makeEmptySchematic(1, 1);
        editor = std::make_unique<ZBaseEditor>();
        editor->ZgetCanvas().setSize(20000, 20000);
        for (int i = 0; i < count; ++i)
        {
            auto* module = ZSchematicTest::addCatalogueModule(*schematic, gainModuleType, 2, "Gain " + juce::String(i));
            module->ZsetBounds((i % 40) * 150, (i / 40) * 160, 120, 140);
            auto view =
                ZBaseObject::ZcreateObjectAs<ZGUIDSPModuleComponent>(module->ZgetGUITypeID(), editor.get(), module);
            editor->ZaddLentChild(view.get());
            view->ZattachGUI();
            selection.add(view.get());
            views.push_back(std::move(view));
        }
        sheet = std::make_unique<ZObjectPropertyDisplay>();
        sheet->ZsetDisplaySize(300, 800);
    }

    ~SelectedModules()
    {
        sheet.reset();
        for (auto& view : views)
        {
            view->ZdetachGUI();
            editor->ZremoveChild(view.get());
        }
        views.clear();
        editor.reset();
        schematic.reset();
        ZreleaseSharedGUIResources();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** Delivers what the boxes posted, as the message loop would before the next frame. */
    static void deliverPostedMessages()
    {
        auto reached = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([reached] { *reached = true; });
        while (! *reached)
            juce::dispatchNextMessageOnSystemQueue(false);
    }

    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<ZBaseEditor> editor;
    std::vector<std::unique_ptr<ZGUIDSPModuleComponent>> views;
    juce::Array<ZGUIComponent*> selection;
    std::unique_ptr<ZObjectPropertyDisplay> sheet;
};

/** The sheet shows 500 selected DSP modules: every module fills the set, the merged rows are fed
    to their boxes and laid out. Two selections of the same modules in turn, as after every change
    of the selection; a sheet that made a box or label here would show in the child count. */
void refreshPropertySheetFor500Modules(benchmark::State& state)
{
    SelectedModules scene(static_cast<int>(state.range(0)));
    const int children = scene.sheet->getNumChildComponents();
    juce::Array<ZGUIComponent*> one;
    one.add(scene.selection.getFirst());
    for (auto _ : state)
    {
        scene.sheet->ZshowComponentProperties(scene.schematic.get(), scene.selection, true, true);
        SelectedModules::deliverPostedMessages();
        state.PauseTiming();
        scene.sheet->ZshowComponentProperties(scene.schematic.get(), one, true, true);
        SelectedModules::deliverPostedMessages();
        state.ResumeTiming();
    }
    if (scene.sheet->getNumChildComponents() != children)
        state.SkipWithError("the sheet made components after its construction");
}

/** An edit of X applied to 500 selected modules: a snapshot of each for the undo step, the value,
    the refill from every module and the refresh. */
void editXOf500Modules(benchmark::State& state)
{
    SelectedModules scene(static_cast<int>(state.range(0)));
    scene.sheet->ZshowComponentProperties(scene.schematic.get(), scene.selection, true, true);
    int x = 0;
    for (auto _ : state)
    {
        juce::var value((x += 10) % 1000);
        scene.sheet->ZpropertyDataChangedHandler(3, value);
        SelectedModules::deliverPostedMessages();
        state.PauseTiming();
        scene.schematic->ZclearUndoBuffer();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(refreshPropertySheetFor500Modules)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(editXOf500Modules)->Arg(500)->Unit(benchmark::kMillisecond);
