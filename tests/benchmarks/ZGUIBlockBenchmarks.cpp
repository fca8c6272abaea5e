#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZGUIDSPModuleComponent.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "schematic/ZDSPCompilableComponent.h"

#include <benchmark/benchmark.h>

namespace
{
/** Building the popup menu of a DSP module in a project with 200 named presets, the module in
    every second one: the submenu of 200 items is the most a module's menu holds. */
void buildModulePopupWith200Presets(benchmark::State& state)
{
    ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    ZloadSharedGUIResources();
    {
        auto project = ZBaseObject::ZcreateObjectAs<ZProjectContainer>(ZProjectContainer::definitionId, nullptr);
        for (int n = 0; n < 200; ++n)
            project->ZgetPresetContainer()->ZaddProjectPresetData(static_cast<juce::uint16>(n),
                                                                  "Preset number " + juce::String(n + 1), false);
        project->ZsetCurrentPreset(4);
        auto module = ZBaseObject::ZcreateObjectAs<ZDSPCompilableComponent>(1001, project.get());
        module->ZsetDSPType(1);
        module->ZreConstructIOPointsFromDefinition();
        module->ZsetBounds(20, 20, 160, 100);
        for (int n = 0; n < 200; n += 2)
            module->zcreateEmptyPreset(n);

        ZBaseEditor editor;
        editor.ZgetCanvas().setSize(1000, 800);
        auto view = ZBaseObject::ZcreateObjectAs<ZGUIDSPModuleComponent>(500000, &editor, module.get());
        editor.ZaddLentChild(view.get());
        view->ZattachGUI();
        editor.ZselectComponent(view.get());

        for (auto _ : state)
        {
            juce::PopupMenu menu;
            view->ZfillPopupMenu(menu);
            benchmark::DoNotOptimize(menu.getNumItems());
        }
        view->ZdetachGUI();
        editor.ZremoveChild(view.get());
    }
    ZreleaseSharedGUIResources();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
}
} // namespace

BENCHMARK(buildModulePopupWith200Presets)->Unit(benchmark::kMillisecond);
