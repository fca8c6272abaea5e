#include "../schematic/ZCompileDesigns.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZSelectableDisplay.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZIO.h"
#include "schematic/ZDSPCompilableComponent.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
/** A schematic of `count` two-channel gain modules of the seed catalogue laid out as a user places
    them, each feeding both inputs of the next: about two links per block. */
std::unique_ptr<ZSchematicContainer> chainOfGains(int count)
{
    auto schematic = ZSchematicTest::makeEmptySchematic(1, 1);
    if (schematic == nullptr)
        return nullptr;
    ZDSPCompilableComponent* previous = nullptr;
    for (int i = 0; i < count; ++i)
    {
        auto* module = ZSchematicTest::addCatalogueModule(*schematic, 5, 2, "Gain " + juce::String(i + 1));
        if (module == nullptr)
            return nullptr;
        module->ZsetBounds(20 + (i % 40) * 130, 20 + (i / 40) * 150, 110, 120);
        if (previous != nullptr)
            for (int channel = 0; channel < 2; ++channel)
                previous->ZgetOutputPoint(channel)->ZcreateNewOutputLink(previous->ZgetCompID(), channel,
                                                                         module->ZgetCompID(), channel);
        previous = module;
    }
    schematic->ZsetContainerSize(5400, 20 + (count / 40 + 1) * 150);
    return schematic;
}

struct SharedCatalogue
{
    SharedCatalogue()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZloadSharedGUIResources();
    }
    ~SharedCatalogue()
    {
        ZreleaseSharedGUIResources();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }
};

/** The chain for the benchmark, or null with the benchmark skipped. */
std::unique_ptr<ZSchematicContainer> chainOrSkip(benchmark::State& state)
{
    auto schematic = chainOfGains(static_cast<int>(state.range(0)));
    if (schematic == nullptr)
        state.SkipWithError("the catalogue cannot make the gain module");
    return schematic;
}

/** Opening a schematic: the display builds a view per block, their point views and a view per
    link, and connects the links; the display's end (its views with it) is left out of the time. */
void buildViewsOfSchematic(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    SharedCatalogue catalogue;
    auto schematic = chainOrSkip(state);
    if (schematic == nullptr)
        return;
    for (auto _ : state)
    {
        auto display = std::make_unique<ZSelectableDisplay>(schematic.get());
        display->ZinstantiateContainerGUIComponent();
        benchmark::DoNotOptimize(display->getNumChildComponents());
        state.PauseTiming();
        display.reset();
        state.ResumeTiming();
    }
    state.counters["blocks"] = count;
    state.SetComplexityN(count);
}

/** A full repaint of a 1920 x 1080 window onto the display with its grid, over `count` blocks and
    their links (the window shows the canvas's top-left corner; the rest is clipped away). */
void repaintWindowOverDisplay(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    SharedCatalogue catalogue;
    auto schematic = chainOrSkip(state);
    if (schematic == nullptr)
        return;
    ZSelectableDisplay display(schematic.get());
    display.ZinstantiateContainerGUIComponent();
    display.ZsetGridShown(true);
    juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g(window);
        display.paintEntireComponent(g, false);
    }
    state.counters["blocks"] = count;
}
} // namespace

BENCHMARK(buildViewsOfSchematic)->Arg(1000)->Arg(2000)->Arg(5000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(repaintWindowOverDisplay)->Arg(1000)->Unit(benchmark::kMillisecond);
