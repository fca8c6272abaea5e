#include "net/ZNetworkTestSupport.h" // tests/net
#include "net/ZTestHTTPServer.h" // tests/net
#include "net/ZURLCurlClientConnection.h"

#include <benchmark/benchmark.h>

// The HTTP benchmarks talk to the test server at the device's side of the test namespace; run
// them inside it:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=HTTP

namespace
{
constexpr int httpBenchLargeBody = 64 * 1024 * 1024;

/** The trusted HTTPS test server, made once for all HTTP benchmarks. */
ZTestHTTPServer& httpBenchServer()
{
    static ZTestHTTPServer server(ZTestHTTPServer::Security::trustedDevice);
    return server;
}

juce::String httpBenchLargeURL()
{
    return httpBenchServer().ZgetURL("/big?size=" + juce::String(httpBenchLargeBody));
}
} // namespace

// A 64 MiB reply body over HTTPS through a curl connection (compare with the next one: within 2x).
static void BM_HTTPSReplyOf64MiBThroughTheCurlConnection(benchmark::State& state)
{
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    if (! httpBenchServer().ZisReady())
    {
        state.SkipWithError("no test server (run inside scripts/netns-run.sh)");
        return;
    }
    ZURLCurlClientConnection connection;
    for (auto _ : state)
    {
        int status = 0;
        const auto reply = connection.ZsendRequest(httpBenchLargeURL(), "GET", "", "", status);
        if (status != 200 || reply.length() != httpBenchLargeBody)
            state.SkipWithError("the reply did not come whole");
    }
    state.SetBytesProcessed(state.iterations() * httpBenchLargeBody);
}
BENCHMARK(BM_HTTPSReplyOf64MiBThroughTheCurlConnection)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same body fetched by the curl command with the same TLS checks, process start included.
static void BM_HTTPSReplyOf64MiBByTheCurlCommand(benchmark::State& state)
{
    const auto authority = ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName();
    if (! httpBenchServer().ZisReady())
    {
        state.SkipWithError("no test server (run inside scripts/netns-run.sh)");
        return;
    }
    for (auto _ : state)
    {
        juce::String output;
        if (ZrunProcess({ "curl", "--silent", "--show-error", "--fail", "--cacert", authority, "--output", "/dev/null",
                          httpBenchLargeURL() },
                        output)
            != 0)
            state.SkipWithError(output.toRawUTF8());
    }
    state.SetBytesProcessed(state.iterations() * httpBenchLargeBody);
}
BENCHMARK(BM_HTTPSReplyOf64MiBByTheCurlCommand)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
