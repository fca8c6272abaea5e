#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"

#include <benchmark/benchmark.h>

// One control-interface change delivered to a running driver: the wait for ZLuaGlobalLock, the
// lookup of the script's callback, the pushes and the bounded call of a script that stores the
// value. Every event of every driver takes this path.
static void BM_LuaDriverCallbackEntry(benchmark::State& state)
{
    auto& manager = *ZLuaDeviceDriverManager::ZgetInstance();
    ZLuaDeviceDriverDefinition driver;
    driver.ZsetID(4500001);
    driver.ZsetScript("last = nil\nfunction LuaDriverInitialization() end\n"
                      "function LuaUIUpdatedCallback(key, value) last = value end\n");
    juce::String error;
    if (! manager.ZstartLuaDriver("10.77.0.1", driver, nullptr, error))
    {
        state.SkipWithError(error.toRawUTF8());
        return;
    }
    auto processor = manager.ZgetLuaProcessorForIPAddress("10.77.0.1");
    ZDSPGenericParameterID parameter;
    parameter.ZaddTextValue("Level");
    const juce::var value(0.5);
    for (auto _ : state)
        processor->ZUIUpdated(&parameter, value);
    state.SetItemsProcessed(state.iterations());
    if (processor->ZgetLogText().contains("Error"))
        state.SkipWithError("the callback failed");
    manager.ZstopAllLuaDrivers();
}
BENCHMARK(BM_LuaDriverCallbackEntry);
