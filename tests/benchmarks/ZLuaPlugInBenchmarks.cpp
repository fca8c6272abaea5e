#include "lua/plugins/ZLuaPlugInTestSupport.h"
#include "proxies/ZDSPProxyManager.h"

#include <benchmark/benchmark.h>

// The framework's own wait for the next message, which its run loop uses.
namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

// One app-data value set for a plug-in that follows it, until the plug-in's LuaDataUpdatedCallback
// has run with it: the set on the live value, its change message on the message thread, the
// plug-in's watch taking ZLuaGlobalLock and the bounded call of the script, which keeps the value.
// Every live value a plug-in follows reaches it this way.
static void BM_LuaPlugInAppDataSetReachesCallback(benchmark::State& state)
{
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
    {
        ZLuaPlugInTest::PlugInRun run;
        run.write("Follower",
                  "function LuaInitialization(id) pid = id ZSubscribeAppData(id, 'level') end\n"
                  "function LuaDataUpdatedCallback(key, value) ZSetAppInstanceName(pid, value) end\n"
                  "function LuaCleanup() end\n");
        if (! ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Follower"))
        {
            state.SkipWithError("the plug-in did not start");
            return;
        }
        auto* plugIn = run.plugIn("Follower");
        int sets = 0;
        for (auto _ : state)
        {
            const juce::String value(++sets);
            {
                const ZScopedLock lock(ZLuaGlobalLock());
                if (! plugIn->ZAppDataSetStatus("level", value))
                {
                    state.SkipWithError("the set was refused");
                    break;
                }
            }
            const auto end = juce::Time::getMillisecondCounter() + 5000;
            while (plugIn->ZgetInstanceName() != value)
            {
                if (juce::Time::getMillisecondCounter() > end)
                {
                    state.SkipWithError("the callback did not come");
                    break;
                }
                if (! juce::dispatchNextMessageOnSystemQueue(true))
                    juce::Thread::yield();
            }
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["sets/s"] = benchmark::Counter((double) state.iterations(), benchmark::Counter::kIsRate);
        ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Follower");
    }
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
}
BENCHMARK(BM_LuaPlugInAppDataSetReachesCallback);
