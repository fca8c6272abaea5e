#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"

#include <benchmark/benchmark.h>

namespace
{
/** Control entries of a large design into a fresh Kelbrandor netlist: 16,384 is the count the
    design limits allow; the list must be written well within one message-thread pass. */
void writeKelbrandorControlList(benchmark::State& state)
{
    const auto count = (int) state.range(0);
    juce::int64 bytes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ZDSPKelbrandorNetlist::Ptr netlist = new ZDSPKelbrandorNetlist();
        netlist->ZinitializeNetlistHeader(1, 1);
        state.ResumeTiming();

        for (int i = 0; i < count; ++i)
        {
            const juce::String number(i);
            netlist->ZwriteControlJSON("/D_B/" + number + "/3", "Gain \"" + number + "\"", "Module_" + number + ".gain",
                                       i % 3, "-6.5", "-100", "12");
        }
        bytes += (juce::int64) netlist->ZgetControlListText().getNumBytesAsUTF8();

        state.PauseTiming();
        netlist = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
}

/** The same count of values into one preset slot. */
void writeKelbrandorPresetText(benchmark::State& state)
{
    const auto count = (int) state.range(0);
    juce::int64 bytes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ZDSPKelbrandorPreset::Ptr presets = new ZDSPKelbrandorPreset();
        presets->ZinitializePresets(1);
        state.ResumeTiming();

        for (int i = 0; i < count; ++i)
            presets->ZwriteNextPresetText(1, "/D_B/" + juce::String(i) + "/3", juce::String(i % 2000 - 1000));
        bytes += (juce::int64) presets->ZgetPresetText(1).getNumBytesAsUTF8();

        state.PauseTiming();
        presets = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
}
} // namespace

BENCHMARK(writeKelbrandorControlList)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(writeKelbrandorPresetText)->Arg(16384)->Unit(benchmark::kMillisecond);
