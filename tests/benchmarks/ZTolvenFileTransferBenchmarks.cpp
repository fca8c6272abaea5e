#include "ZBenchmarkPeer.h"
#include "net/ZTolvenMessage.h"
#include "services/ZTolvenServiceTestSupport.h" // tests/services

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <vector>

// A 64 MiB file up and down in 1 MiB pieces through the Tolven service, against a plain socket
// copy of the same frames with the same answers between the same two ends. Run inside the test
// namespace:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=TolvenFile

using namespace ZTolvenServiceTest;
namespace Req = ZTolvenDeviceRequests;

namespace
{
constexpr int fileBytes = 64 * 1024 * 1024;
constexpr const char* filePath = "/root/tmp/Firmware.zip";

/** The device's side: answers each UploadFile with a bare Ok and each DownloadFile with its
    piece, from frames built before the clock starts, as the simulator answers them. */
struct FileAnswers
{
    explicit FileAnswers(const juce::MemoryBlock& file)
    {
        for (juce::int64 i = 0; i < Req::ZcountFilePieces(fileBytes); ++i)
        {
            const auto path = Req::ZpiecePath(filePath, i, fileBytes);
            const auto start = size_t(i * Req::filePieceBytes);
            const int length = int(juce::jmin(Req::filePieceBytes, juce::int64(fileBytes) - juce::int64(start)));
            downloadReplies[path.toStdString()] = ZtolvenSegmentFrame(
                ZTolvenMessage::okCommand, path, static_cast<const char*>(file.getData()) + start, length);
        }
    }

    void serve(int fd) const
    {
        std::string pending;
        size_t scanned = 0; // no stop byte before here
        std::vector<char> chunk(1 << 16);
        for (;;)
        {
            const auto stop = pending.find('\r', scanned);
            if (stop == std::string::npos)
            {
                scanned = pending.size();
                const auto n = ::recv(fd, chunk.data(), chunk.size(), 0);
                if (n <= 0)
                    return;
                pending.append(chunk.data(), size_t(n));
                continue;
            }
            scanned = 0;
            std::string answer = "\x1bOk \r";
            if (pending.rfind("\x1bKeepAlive", 0) == 0)
                answer = "\x1bKeepAlive /Sys/Status:0\r";
            else if (pending.rfind("\x1b"
                                   "DownloadFile ",
                                   0)
                     == 0)
            {
                const auto colon = pending.find(':');
                const auto it = downloadReplies.find(pending.substr(14, colon - 14));
                answer = it != downloadReplies.end() ? it->second
                                                     : std::string("\x1b"
                                                                   "Error \r");
            }
            pending.erase(0, stop + 1);
            if (! ZBenchmarkPeer::ZsendAll(fd, answer))
                return;
        }
    }

    std::map<std::string, std::string> downloadReplies;
};
} // namespace

static void BM_NetworkTolvenFileTransfer64MiB(benchmark::State& state)
{
    juce::MemoryBlock file(fileBytes);
    juce::Random(76).fillBitsRandomly(file.getData(), file.getSize());
    const FileAnswers answers(file);
    ZBenchmarkPeer device([&answers](int fd) { answers.serve(fd); });
    if (! device.ZisListening())
        return state.SkipWithError("the peer did not listen at 10.77.0.2 (run inside the test namespace)");

    // The same frames the program sends, built before the clock starts.
    std::vector<std::string> uploads, downloads;
    for (juce::int64 i = 0; i < Req::ZcountFilePieces(fileBytes); ++i)
    {
        const auto path = Req::ZpiecePath(filePath, i, fileBytes);
        const auto start = size_t(i * Req::filePieceBytes);
        uploads.push_back(ZtolvenSegmentFrame(ZTolvenMessage::uploadFileCommand, path,
                                              static_cast<const char*>(file.getData()) + start,
                                              int(Req::filePieceBytes)));
        downloads.push_back(ZtolvenSegmentFrame(ZTolvenMessage::downloadFileCommand, path, nullptr, 0));
    }

    ServiceFixture f(ZNetworkTiming {});
    if (! f.start())
        return state.SkipWithError("the service did not start");
    const auto identity = ZbenchmarkTolvenIdentity(0x001B2C760001, device.ZgetPort());

    double programSeconds = 0, plainSeconds = 0, uploadSeconds = 0, plainUploadSeconds = 0;
    juce::MemoryBlock back(fileBytes);
    // A caller's buffer is in use before it is read into: its pages are not the transfer's cost.
    back.fillWith(0);
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        if (! f.service.ZloadDeviceFile(identity.get(), filePath, file.getData(), fileBytes))
            return state.SkipWithError("the upload through the service failed");
        uploadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (! f.service.ZreadDeviceFile(identity.get(), filePath, back.getData(), fileBytes))
            return state.SkipWithError("the download through the service failed");
        programSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (back != file)
            return state.SkipWithError("the file came back changed");

        const int fd = ZbenchmarkConnect("10.77.0.2", device.ZgetPort());
        if (fd < 0)
            return state.SkipWithError("the plain client could not connect");
        std::vector<char> reply;
        reply.reserve(size_t(2 * Req::filePieceBytes));
        start = std::chrono::steady_clock::now();
        bool ok = true;
        for (const auto& frame : uploads)
            ok = ok && ZBenchmarkPeer::ZsendAll(fd, frame) && ZbenchmarkReadTolvenAnswer(fd, reply);
        plainUploadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const auto& frame : downloads)
            ok = ok && ZBenchmarkPeer::ZsendAll(fd, frame) && ZbenchmarkReadTolvenAnswer(fd, reply);
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::close(fd);
        if (! ok)
            return state.SkipWithError("the plain copy failed");
    }
    const auto n = double(state.iterations());
    state.counters["program_ms"] = 1000.0 * programSeconds / n;
    state.counters["plain_ms"] = 1000.0 * plainSeconds / n;
    state.counters["ratio"] = programSeconds / plainSeconds;
    state.counters["upload_ms"] = 1000.0 * uploadSeconds / n;
    state.counters["plain_upload_ms"] = 1000.0 * plainUploadSeconds / n;
    if (programSeconds > 2.0 * plainSeconds)
    {
        const auto text = "the service took more than twice the plain copy: "
            + std::to_string(1000.0 * programSeconds / n) + " ms against " + std::to_string(1000.0 * plainSeconds / n)
            + " ms (uploads " + std::to_string(1000.0 * uploadSeconds / n) + " against "
            + std::to_string(1000.0 * plainUploadSeconds / n) + " ms)";
        state.SkipWithError(text.c_str());
    }
}
BENCHMARK(BM_NetworkTolvenFileTransfer64MiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
