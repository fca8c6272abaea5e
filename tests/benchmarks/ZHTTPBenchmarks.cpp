#include "net/ZNetworkTestSupport.h" // tests/net
#include "net/ZTestHTTPServer.h" // tests/net
#include "net/ZURLCurlClientConnection.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

// The HTTP benchmarks talk to the test server at the device's side of the test namespace; run
// them inside it:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=HTTP

namespace
{
constexpr int httpBenchLargeBody = 64 * 1024 * 1024;

/** The trusted HTTPS test server, made once for all HTTP benchmarks. Quiet: nobody reads its
    request lines here, and a full pipe would stop it after a few hundred requests. */
ZTestHTTPServer& httpBenchServer()
{
    static ZTestHTTPServer server(ZTestHTTPServer::Security::trustedDevice, { "--quiet" });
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
        if (status != 200 || reply.getNumBytesAsUTF8() != size_t(httpBenchLargeBody))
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

// 1,000 small synchronous requests on one kept HTTPS connection (the bound is 2 s).
static void BM_HTTPSThousandSmallRequestsOnOneKeptConnection(benchmark::State& state)
{
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    if (! httpBenchServer().ZisReady())
    {
        state.SkipWithError("no test server (run inside scripts/netns-run.sh)");
        return;
    }
    const auto url = httpBenchServer().ZgetURL("/json?body=%7B%22g%22%3A%5B-6.5%5D%7D");
    ZURLCurlClientConnection connection;
    int status = 0;
    connection.ZsendRequest(url, "GET", "", "", status); // the connection and its TLS session
    for (auto _ : state)
    {
        for (int i = 0; i < 1000; ++i)
        {
            const auto reply = connection.ZsendRequest(url, "GET", "", "", status);
            if (status != 200 || reply != "{\"g\":[-6.5]}")
            {
                state.SkipWithError("a request failed");
                return;
            }
        }
    }
}
BENCHMARK(BM_HTTPSThousandSmallRequestsOnOneKeptConnection)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The floor any reader that hands its caller a fresh 64 MiB text pays on this machine: the first
// touch of that much newly allocated memory (the curl command writes to /dev/null and pays none).
// Where a virtual machine makes page faults dear, this is most of the curl connection's time.
static void BM_FirstTouchOfAFresh64MiBBlock(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::unique_ptr<char[]> block(new char[size_t(httpBenchLargeBody)]);
        std::memset(block.get(), 1, size_t(httpBenchLargeBody));
        benchmark::DoNotOptimize(block.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * httpBenchLargeBody);
}
BENCHMARK(BM_FirstTouchOfAFresh64MiBBlock)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
