#include "editors/ZLuaDriverScriptEditor.h"
#include "mainwindow/ZLuaDriverEditorPanel.h"
#include "model/ZBaseObject.h"
#include "model/ZLuaDriverContainer.h"
#include "platform/ZPlatformTime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace
{
/** A driver's log of about 256 KB in lines of 64 characters. Logs of two marks differ from their first
    line on, as a log does that lost its start to the trim, so the console replaces the whole text. */
juce::String bigDriverLog(int mark)
{
    juce::String text;
    text.preallocateBytes(270000);
    for (int i = 0; i < 4096; ++i)
    {
        juce::String line = juce::String(mark) + " driver log line " + juce::String(i) + " ";
        while (line.length() < 63)
            line << "x";
        text << line << "\n";
    }
    return text;
}
} // namespace

// What one console update costs the message thread while a driver logs a 256 KB log 100 times a
// second: the driver's report (the pending text replaced under the log lock), the 10 ms timer's
// replacement of the console's whole text and a paint of the script page with its console. The
// counter maxUpdateMs is the longest single update, in thread CPU time; one frame is 16 ms.
static void BM_LuaDriverConsoleUpdateWith256KBLog(benchmark::State& state)
{
    auto container = ZBaseObject::ZcreateObjectAs<ZLuaDriverContainer>(ZLuaDriverContainer::definitionId, nullptr);
    if (container == nullptr)
    {
        state.SkipWithError("no driver document");
        return;
    }
    container->ZsetDriverID(4500001);
    auto panel = std::make_unique<ZLuaDriverEditorPanel>();
    panel->setSize(1000, 900);
    int panelType = 0;
    juce::OwnedArray<ZBaseObject> editors;
    container->ZcreateObjectEditor(nullptr, panelType, editors);
    panel->ZsetEditors(editors, container.get());
    panel->ZtabSelected(ZLuaDriverEditorPanel::scriptTab);
    auto* script = panel->ZgetScriptEditor();
    if (script == nullptr)
    {
        state.SkipWithError("no script editor");
        return;
    }
    const juce::String logs[] = { bigDriverLog(1), bigDriverLog(2) };
    juce::Image frame(juce::Image::ARGB, script->getWidth(), script->getHeight(), true);
    double longest = 0.0;
    int turn = 0;
    for (auto _ : state)
    {
        const double start = ZthreadCPUMilliseconds();
        const auto& text = logs[turn++ % 2];
        panel->ZLuaDeviceDriverLogUpdated(text);
        script->zsetConsoleText(text);
        {
            juce::Graphics g(frame);
            script->paintEntireComponent(g, false);
        }
        longest = std::max(longest, ZthreadCPUMilliseconds() - start);
    }
    state.counters["maxUpdateMs"] = longest;
    state.counters["logBytes"] = (double) logs[0].getNumBytesAsUTF8();
    panel.reset();
    container.reset();
}
BENCHMARK(BM_LuaDriverConsoleUpdateWith256KBLog)->Unit(benchmark::kMillisecond);
