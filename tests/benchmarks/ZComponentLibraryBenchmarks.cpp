#include "ZTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZComponentSelectionDisplay.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
/** The seed catalogue, loaded once for the process. */
ZDefinitionLibraryManager& seedCatalogue()
{
    static auto manager = []
    {
        auto loaded = std::make_unique<ZDefinitionLibraryManager>();
        loaded->ZloadDefinitionLibraries();
        return loaded;
    }();
    return *manager;
}

/** A library made from the whole seed catalogue: every tree built, sorted and opened. */
void buildAllLibraryTreesFromSeedCatalogue(benchmark::State& state)
{
    auto& catalogue = seedCatalogue();
    for (auto _ : state)
    {
        ZComponentSelectionDisplay library(catalogue);
        benchmark::DoNotOptimize(library.ZgetTree(ZComponentSelectionDisplay::quarvineBrandTree).getNumSubItems());
    }
}

/** The rebuild of the four device trees that follows a change of the device definitions. */
void rebuildDeviceTreesFromSeedCatalogue(benchmark::State& state)
{
    ZComponentSelectionDisplay library(seedCatalogue());
    for (auto _ : state)
        library.ZbuildLibraryTrees(true);
}

/** One keystroke of a search over the device search list of 2,000 entries, alternating between
    a text that matches most entries and one that matches a few. */
void searchKeystrokeOver2000Entries(benchmark::State& state)
{
    ZDefinitionLibraryManager catalogue;
    auto* devices = catalogue.ZgetLibraryOfKind(ZComponentSelectionDisplay::deviceLibraryKind);
    const char* const types[] = { "PROCESSOR", "AMPLIFIER", "SPEAKER", "MIC", "CONTROL", "NETWORK" };
    const char* const makers[] = { "Zanvor", "Halvoran", "Quellam", "Mirelle", "Rendal" };
    for (int i = 0; i < 2000; ++i)
    {
        const auto element =
            juce::parseXML("<DEFINITION ID=\"" + juce::String(710000 + i) + "\" NAME=\"D" + juce::String(i)
                           + "\" DESC=\"Device model " + juce::String(i) + " with " + juce::String(i % 64)
                           + " channels\" CAT1=\"" + makers[i % 5] + "\" CAT2=\"" + types[i % 6] + "\" MANUFACTURER=\""
                           + makers[i % 5] + "\" DISPLAY_ORDER=\"" + juce::String((i * 7919) % 2000) + "\"/>");
        devices->zloadComponentDefinition(*element);
    }
    ZComponentSelectionDisplay library(catalogue);
    library.setSize(280, 1000);
    library.ZsetLibraryKind(ZComponentSelectionDisplay::deviceLibrary);
    auto& box = library.ZgetSearchBox();
    const juce::String texts[] = { "e", "model 1" };
    int step = 0;
    for (auto _ : state)
    {
        // What one typed character does: the box's text changes and the library filters.
        box.setText(texts[step++ % 2], false);
        library.textEditorTextChanged(box);
    }
    state.counters["entries"] =
        (double) library.ZgetSearchList(ZComponentSelectionDisplay::quarvineDeviceSearch).size();
}
} // namespace

BENCHMARK(buildAllLibraryTreesFromSeedCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(rebuildDeviceTreesFromSeedCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(searchKeystrokeOver2000Entries)->Unit(benchmark::kMillisecond);
