#include "ZSchematicBenchmarkSupport.h"
#include "gui/ZSelectableDisplay.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using ZSchematicBench::chainOfGains;
using ZSchematicBench::SharedCatalogue;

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
