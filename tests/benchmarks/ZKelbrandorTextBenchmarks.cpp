#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"

#include <benchmark/benchmark.h>

namespace
{
/** Control entries of a large design into a fresh Kelbrandor netlist: 16,384 is the count the
    design limits allow; the list must be written well within one message-thread pass. */
void writeKelbrandorControlList(benchmark::State& state)
{
    // The texts a compile hands over exist before the list is written.
    const auto count = (int) state.range(0);
    juce::StringArray resources, aliases, strings;
    for (int i = 0; i < count; ++i)
    {
        const juce::String number(i);
        resources.add("/D_B/" + number + "/3");
        aliases.add("Gain \"" + number + "\"");
        strings.add("Module_" + number + ".gain");
    }

    juce::int64 bytes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ZDSPKelbrandorNetlist::Ptr netlist = new ZDSPKelbrandorNetlist();
        netlist->ZinitializeNetlistHeader(1, 1);
        state.ResumeTiming();

        for (int i = 0; i < count; ++i)
            netlist->ZwriteControlJSON(resources[i], aliases[i], strings[i], i % 3, "-6.5", "-100", "12");

        state.PauseTiming();
        bytes += (juce::int64) netlist->ZgetControlListText().getNumBytesAsUTF8();
        netlist = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
}

/** The same count of values into one preset slot. */
void writeKelbrandorPresetText(benchmark::State& state)
{
    const auto count = (int) state.range(0);
    juce::StringArray paths, values;
    for (int i = 0; i < count; ++i)
    {
        paths.add("/D_B/" + juce::String(i) + "/3");
        values.add(juce::String(i % 2000 - 1000));
    }

    juce::int64 bytes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ZDSPKelbrandorPreset::Ptr presets = new ZDSPKelbrandorPreset();
        presets->ZinitializePresets(1);
        state.ResumeTiming();

        for (int i = 0; i < count; ++i)
            presets->ZwriteNextPresetText(1, paths[i], values[i]);

        state.PauseTiming();
        bytes += (juce::int64) presets->ZgetPresetText(1).getNumBytesAsUTF8();
        presets = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
}
} // namespace

BENCHMARK(writeKelbrandorControlList)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(writeKelbrandorPresetText)->Arg(16384)->Unit(benchmark::kMillisecond);
