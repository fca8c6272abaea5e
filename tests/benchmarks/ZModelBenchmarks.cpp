#include "ZModelTestSupport.h"

#include <benchmark/benchmark.h>

using namespace ZModelTest;

namespace
{
std::unique_ptr<TestDocument> newDocument()
{
    return make<TestDocument>(ZensureTestClasses().document);
}

void addBlocks(TestDocument& document, int count)
{
    const int blockType = ZensureTestClasses().block;
    for (int i = 0; i < count; ++i)
        document.ZaddChild(make<TestBlock>(blockType, &document).release());
}

/** Adding children through an undoable document (each addition is recorded). */
void addChildren(benchmark::State& state)
{
    const auto count = (int) state.range(0);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = newDocument();
        state.ResumeTiming();

        addBlocks(*document, count);

        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

/** Removing every child: each removal recorded, then the history dropped. */
void removeAllChildren(benchmark::State& state)
{
    const auto count = (int) state.range(0);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = newDocument();
        addBlocks(*document, count);
        state.ResumeTiming();

        document->ZremoveAllChildren();

        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

/** Undoing one group that added every child. */
void undoGroupOfAdditions(benchmark::State& state)
{
    const auto count = (int) state.range(0);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = newDocument();
        document->ZbeginUndoGroup();
        addBlocks(*document, count);
        document->ZendUndoGroup();
        state.ResumeTiming();

        document->ZperformUndoAction();

        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

//==============================================================================
constexpr int designModules = 2000;
constexpr int designLinks = 10000;

/** A module kind with eight audio inputs and eight audio outputs. */
void defineWideModule(ScopedDefinitions& definitions)
{
    definitions.define(ZensureTestClasses().module).points(0, audioKind, ZIO::input, 8).points(0, audioKind, ZIO::output, 8);
}

/** 2,000 modules and 10,000 links: link q * 2000 + s runs from output q of module s to input q of
    module s + 1 + q, so every input holds at most one link. */
std::string writtenDesign()
{
    auto document = newDocument();
    std::vector<TestModule*> modules;
    for (int i = 0; i < designModules; ++i)
        modules.push_back(addModule(*document, "Module " + juce::String(i)));

    for (int l = 0; l < designLinks; ++l)
    {
        const int q = l / designModules;
        const int s = l % designModules;
        auto* link = connect(*modules[(size_t) s], q, *modules[(size_t) ((s + 1 + q) % designModules)], q);
        if (link == nullptr)
            return {};
        link->ZsetStartPoint({ s, q });
    }

    return written(*document);
}

void saveDesign(benchmark::State& state)
{
    ScopedDefinitions definitions;
    defineWideModule(definitions);
    auto document = newDocument();
    const auto text = writtenDesign();
    auto element = parse(text);
    if (element == nullptr || ! document->ZloadXML(*element))
        state.SkipWithError("design did not load");

    size_t bytes = 0;
    for (auto _ : state)
    {
        juce::MemoryOutputStream stream;
        document->ZwriteXML(stream, 1, 0, 0);
        bytes = stream.getDataSize();
        benchmark::DoNotOptimize(stream.getData());
    }
    state.SetBytesProcessed((int64_t) (state.iterations() * bytes));
}

/** Parsing the text and loading the document, links attached. */
void loadDesign(benchmark::State& state)
{
    ScopedDefinitions definitions;
    defineWideModule(definitions);
    const auto text = juce::String::fromUTF8(writtenDesign().c_str());
    if (text.isEmpty())
        state.SkipWithError("the design could not be made");

    for (auto _ : state)
    {
        auto document = newDocument();
        auto element = juce::parseXML(text);
        if (element == nullptr || ! document->ZloadXML(*element))
            state.SkipWithError("design did not load");

        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed((int64_t) (state.iterations() * text.getNumBytesAsUTF8()));
}
} // namespace

BENCHMARK(addChildren)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(removeAllChildren)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(undoGroupOfAdditions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(loadDesign)->Unit(benchmark::kMillisecond);
