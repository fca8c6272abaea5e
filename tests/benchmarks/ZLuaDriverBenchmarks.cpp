#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "net/ZTestTCPClientPeer.h" // tests/net
#include "net/ZTestTCPPeer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

/** The script starts on the driver's own thread; a benchmark measures its events after that. */
static void waitForScriptStart(const ZLuaDeviceDriverProcessor& processor)
{
    for (int waited = 0; ! processor.ZisScriptStarted() && waited < 10000; ++waited)
        juce::Thread::sleep(1);
}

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
    waitForScriptStart(*processor);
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

// A driver that answers every 64-byte message of a device at once through ZTCPServerReplyMessage,
// one message at a time: each answered message is one read of the server's connection, one
// callback entry under ZLuaGlobalLock and one write. Run inside the test namespace (the device at
// 10.77.0.2, the driver's server at 10.77.0.1):
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=LuaDriverTCPEcho
// Outside it both ends fall back to loopback.
static void BM_LuaDriverTCPEcho(benchmark::State& state)
{
    auto& manager = *ZLuaDeviceDriverManager::ZgetInstance();
    int port = ZTestTCPPeer::ZfindClosedPort("10.77.0.1");
    const bool inNamespace = port > 0;
    if (! inNamespace)
        port = ZTestTCPPeer::ZfindClosedPort("127.0.0.1");
    ZLuaDeviceDriverDefinition driver;
    driver.ZsetID(4500002);
    driver.ZsetScript(
        "function LuaDriverInitialization(id) pid = id ZTCPServerSetup(pid, " + juce::String(port)
        + ", 0) end\n"
          "function LuaTCPServerMessageReceivedCallback(s, c, m) ZTCPServerReplyMessage(pid, s, c, m) end\n");
    juce::String error;
    if (! manager.ZstartLuaDriver("10.77.0.1", driver, nullptr, error))
    {
        state.SkipWithError(error.toRawUTF8());
        return;
    }
    auto processor = manager.ZgetLuaProcessorForIPAddress("10.77.0.1");
    waitForScriptStart(*processor);
    auto client = inNamespace ? std::make_unique<ZTestTCPClientPeer>(port)
                              : std::make_unique<ZTestTCPClientPeer>(port, "127.0.0.1", "127.0.0.1");
    if (! client->ZisConnected())
    {
        state.SkipWithError("the driver's server did not take the connection");
        manager.ZstopAllLuaDrivers();
        return;
    }
    std::string message(64, '\0');
    for (int i = 0; i < 64; ++i)
        message[size_t(i)] = char(i * 4);
    for (auto _ : state)
    {
        client->Zsend(message);
        if (client->ZreadExactly(message.size(), 5000) != message)
        {
            state.SkipWithError("the answer was not the message");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    if (processor->ZgetLogText().contains("Error"))
        state.SkipWithError("a callback failed");
    client.reset();
    manager.ZstopAllLuaDrivers();
}
BENCHMARK(BM_LuaDriverTCPEcho)->UseRealTime();
