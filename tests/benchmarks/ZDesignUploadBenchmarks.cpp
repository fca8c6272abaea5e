#include "ZBenchmarkPeer.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "net/ZTolvenStringMessage.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZTolvenServiceTestSupport.h" // tests/services

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

// A Tolven DSP design of 32 MiB (netlist, schematic, 200 used preset slots, 3rd-party
// configuration) pushed through the proxy's design upload, against a plain socket copy of the
// same frames with the same answers; then a second push of the unchanged design, which the hashes
// skip. Run inside the test namespace:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=DesignUpload

using namespace ZTolvenServiceTest;

namespace
{
constexpr int presetSlots = 200;
constexpr int presetValueBytes = 164 * 1024;
constexpr int schematicBytes = 512 * 1024;

/** The device's side: every request gets a bare Ok, as the simulator answers uploads,
    descriptions and runs. */
void answerOk(int fd)
{
    std::vector<char> chunk(1 << 16);
    for (;;)
    {
        // Frames end at their stop byte, which their bodies never hold.
        const auto n = ::recv(fd, chunk.data(), chunk.size(), 0);
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i)
            if (chunk[size_t(i)] == '\r')
            {
                const auto* answer = chunk[0] == 0x1b && std::string(chunk.data(), 10) == "\x1bKeepAlive"
                    ? "\x1bKeepAlive /Sys/Status:0\r"
                    : "\x1bOk \r";
                if (! ZBenchmarkPeer::ZsendAll(fd, answer, std::strlen(answer)))
                    return;
            }
    }
}

std::string stringFrame(int command, const juce::StringArray& paths, const juce::StringArray& values)
{
    ZTolvenStringMessage message;
    message.ZinitializeMessage(command);
    for (int i = 0; i < paths.size(); ++i)
        message.ZaddSegment(command, paths[i], values[i]);
    return std::string(message.ZgetBuffer(), size_t(message.ZgetLength()));
}

void fill(void* data, size_t size, int seed)
{
    juce::Random(seed).fillBitsRandomly(data, size);
}
} // namespace

static void BM_NetworkTolvenDesignUpload32MiB(benchmark::State& state)
{
    ZBenchmarkPeer device(answerOk);
    if (! device.ZisListening())
        return state.SkipWithError("the peer did not listen at 10.77.0.2 (run inside the test namespace)");

    ServiceFixture f(ZNetworkTiming {});
    if (! f.start())
        return state.SkipWithError("the service did not start");
    const auto identity = ZbenchmarkTolvenIdentity(0x001B2C790001, device.ZgetPort());
    const auto id = (juce::uint64) identity->ZgetDeviceID64();

    // The design as a compile leaves it.
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(id, 3);
    for (int word = 0; word < 6000; ++word)
        netlist->ZwriteBinaryDataArray((unsigned int) (word % 3), juce::uint16(word * 7));
    netlist->ZgenerateHash();
    ZDSPZanvorSchematic::Ptr schematic = new ZDSPZanvorSchematic();
    schematic->ZallocateData(schematicBytes);
    int size = 0;
    fill(schematic->ZgetData(size), schematicBytes, 1);
    schematic->ZgenerateHash();
    juce::ReferenceCountedObjectPtr<ZDSPTolvenPreset> preset = new ZDSPTolvenPreset();
    preset->ZinitializePresets(id);
    for (int n = 0; n < presetSlots; ++n)
    {
        preset->ZenablePreset(n, "Preset " + juce::String(n + 1), true);
        juce::uint32 slotBytes = 0;
        auto* slot = preset->ZgetEntirePresetBuffer(n, slotBytes);
        fill(slot + ZDSPSegmentPreset::headerSize, (size_t) presetValueBytes, 100 + n);
        preset->ZupdatePresetDataSize(n, presetValueBytes);
        preset->ZgenerateHash(n);
    }
    juce::ReferenceCountedObjectPtr<ZDSPTolven3rdPartyControlConfig> config = new ZDSPTolven3rdPartyControlConfig();
    config->ZsetDeviceID(id);
    config->ZallocateConfigData();
    config->ZwriteTolvenNextConfigValue("Gain", 1, 0, 1, 10, -80, 12, "/D_B/1");
    const juce::Array<juce::var> arguments { juce::var(netlist.get()),
                                             juce::var(schematic.get()),
                                             juce::var(preset.get()),
                                             juce::var(config.get()),
                                             false,
                                             "Rack",
                                             "project" };

    // The same frames, built before the clock starts.
    std::vector<std::string> frames;
    size_t designBytes = 0;
    juce::uint32 netlistSize = 0;
    const auto* netlistData = netlist->ZgetNetlistData(netlistSize);
    frames.push_back(
        ZtolvenSegmentFrame(ZTolvenMessage::uploadCommand, "/Dev/Netlist", netlistData, (int) netlistSize));
    // The netlist's network tables go with it (this design has no cards and no generic protocols).
    juce::uint32 tableSize = 0;
    const auto* logicTable = netlist->ZgetNetworkLogicConfig(tableSize);
    frames.push_back(
        ZtolvenSegmentFrame(ZTolvenMessage::uploadCommand, "/Dev/GPIO/Logic", logicTable, (int) tableSize));
    const auto* voltageTable = netlist->ZgetNetworkVoltageConfig(tableSize);
    frames.push_back(
        ZtolvenSegmentFrame(ZTolvenMessage::uploadCommand, "/Dev/GPIO/Voltage", voltageTable, (int) tableSize));
    frames.push_back(ZtolvenSegmentFrame(ZTolvenMessage::uploadCommand, "/Dev/Schematic", schematic->ZgetData(size),
                                         schematicBytes));
    designBytes += netlistSize + schematicBytes;
    for (int n = 0; n < presetSlots; ++n)
    {
        juce::uint32 bytes = 0;
        const auto* data = preset->ZgetFilledPresetBuffer(n, bytes);
        frames.push_back(ZtolvenSegmentFrame(ZTolvenMessage::uploadCommand, "/Dev/Preset/" + juce::String(n + 1), data,
                                             (int) bytes));
        designBytes += bytes;
    }
    int configSize = 0;
    const auto* configData = config->ZgetData(configSize);
    frames.push_back(ZtolvenSegmentFrame(ZTolvenMessage::uploadCommand, "/Dev/3rdPartyConfig", configData, configSize));
    designBytes += (size_t) configSize;
    frames.push_back(stringFrame(
        ZTolvenMessage::setStrCommand,
        { "/Dev/ProjectID", "/Dev/Netlist/Hash", "/Dev/Netlist/Size", "/Dev/Schematic/Hash", "/Dev/Schematic/Size" },
        { "project", netlist->ZgetHash(), juce::String(netlistSize), schematic->ZgetHash(),
          juce::String(schematicBytes) }));
    frames.push_back(stringFrame(ZTolvenMessage::runCommand, { "/Dev/NetlistRun" }, { "1" }));

    double programSeconds = 0, plainSeconds = 0, skipSeconds = 0;
    std::vector<char> answer;
    for (auto _ : state)
    {
        // A fresh proxy each time: nothing remembered, and the identity reports another design.
        identity->ZsetNetlistHash({});
        for (int n = 0; n < presetSlots; ++n)
            identity->ZsetNumberedText(n, {});
        ZTolvenDSPDeviceProxy proxy(identity.get());
        proxy.ZsetTolvenService(&f.service);

        auto start = std::chrono::steady_clock::now();
        if (! proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, ZRemoteCommand::loadDesign, arguments))
            return state.SkipWithError("the upload through the proxy failed");
        programSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        start = std::chrono::steady_clock::now();
        if (! proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, ZRemoteCommand::loadDesign, arguments))
            return state.SkipWithError("the second push failed");
        skipSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        proxy.ZabortAndWaitForCommands();

        const int fd = ZbenchmarkConnect("10.77.0.2", device.ZgetPort());
        if (fd < 0)
            return state.SkipWithError("the plain client could not connect");
        start = std::chrono::steady_clock::now();
        bool ok = true;
        for (const auto& frame : frames)
            ok = ok && ZBenchmarkPeer::ZsendAll(fd, frame) && ZbenchmarkReadTolvenAnswer(fd, answer);
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::close(fd);
        if (! ok)
            return state.SkipWithError("the plain copy failed");
    }
    const auto n = double(state.iterations());
    state.counters["design_MiB"] = double(designBytes) / (1024.0 * 1024.0);
    state.counters["program_ms"] = 1000.0 * programSeconds / n;
    state.counters["plain_ms"] = 1000.0 * plainSeconds / n;
    state.counters["ratio"] = programSeconds / plainSeconds;
    state.counters["unchanged_push_ms"] = 1000.0 * skipSeconds / n;
    if (designBytes < size_t(32) * 1024 * 1024)
        state.SkipWithError("the design is smaller than 32 MiB");
    else if (programSeconds > 2.0 * plainSeconds)
        state.SkipWithError(
            ("the upload took more than twice the plain copy: " + std::to_string(1000.0 * programSeconds / n)
             + " ms against " + std::to_string(1000.0 * plainSeconds / n) + " ms")
                .c_str());
    else if (skipSeconds / n > 0.050)
        state.SkipWithError(("the unchanged push took " + std::to_string(1000.0 * skipSeconds / n) + " ms").c_str());
}
BENCHMARK(BM_NetworkTolvenDesignUpload32MiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
