#include "net/ZTolvenBinaryMessage.h"
#include "services/ZTolvenServiceTestSupport.h" // tests/services

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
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

std::string frameOf(int command, const juce::String& path, const void* data, int size)
{
    ZTolvenBinaryMessage message;
    message.ZinitializeMessage(command);
    message.ZaddSegment(command, path, data, size);
    return std::string(message.ZgetBuffer(), size_t(message.ZgetLength()));
}

/** The device's side, on the system's socket calls: answers each UploadFile with a bare Ok and
    each DownloadFile with its piece, from frames built before the clock starts, as the simulator
    answers them. One thread per connection. */
struct FilePeer
{
    explicit FilePeer(const juce::MemoryBlock& file)
    {
        for (juce::int64 i = 0; i < Req::ZcountFilePieces(fileBytes); ++i)
        {
            const auto path = Req::ZpiecePath(filePath, i, fileBytes);
            const auto start = size_t(i * Req::filePieceBytes);
            const int length = int(juce::jmin(Req::filePieceBytes, juce::int64(fileBytes) - juce::int64(start)));
            downloadReplies[path.toStdString()] =
                frameOf(ZTolvenMessage::okCommand, path, static_cast<const char*>(file.getData()) + start, length);
        }
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where {};
        where.sin_family = AF_INET;
        ::inet_pton(AF_INET, "10.77.0.2", &where.sin_addr);
        socklen_t size = sizeof(where);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0 || ::listen(listener, 4) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &size) != 0)
        {
            ::close(listener);
            listener = -1;
            return;
        }
        port = ntohs(where.sin_port);
        acceptor = std::thread(
            [this]
            {
                for (;;)
                {
                    const int fd = ::accept(listener, nullptr, nullptr);
                    if (fd < 0)
                        return;
                    const int on = 1;
                    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
                    const std::lock_guard<std::mutex> guard(lock);
                    connections.push_back(fd);
                    servers.emplace_back([this, fd] { serve(fd); });
                }
            });
    }

    ~FilePeer()
    {
        if (listener >= 0)
        {
            ::shutdown(listener, SHUT_RDWR);
            ::close(listener);
        }
        if (acceptor.joinable())
            acceptor.join();
        const std::lock_guard<std::mutex> guard(lock);
        for (const int fd : connections)
            ::shutdown(fd, SHUT_RDWR);
        for (auto& server : servers)
            server.join();
        for (const int fd : connections)
            ::close(fd);
    }

    void serve(int fd)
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
            if (! sendAll(fd, answer))
                return;
        }
    }

    static bool sendAll(int fd, const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            const auto n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }

    std::map<std::string, std::string> downloadReplies;
    int listener = -1;
    int port = 0;
    std::mutex lock;
    std::vector<int> connections;
    std::vector<std::thread> servers;
    std::thread acceptor;
};

/** A plain client socket from the program's side to the peer. */
int connectTo(const std::string& address, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where {};
    where.sin_family = AF_INET;
    where.sin_port = htons(std::uint16_t(port));
    ::inet_pton(AF_INET, address.c_str(), &where.sin_addr);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

/** Reads one frame (up to its stop byte) into buffer; the bytes read past it are dropped, which
    the exchange of one request and one answer never leaves. */
bool readFrame(int fd, std::vector<char>& buffer)
{
    buffer.clear();
    char chunk[1 << 16];
    for (;;)
    {
        const auto n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n <= 0)
            return false;
        buffer.insert(buffer.end(), chunk, chunk + n);
        if (chunk[n - 1] == '\r')
            return true;
    }
}
} // namespace

static void BM_NetworkTolvenFileTransfer64MiB(benchmark::State& state)
{
    juce::MemoryBlock file(fileBytes);
    juce::Random(76).fillBitsRandomly(file.getData(), file.getSize());
    FilePeer device(file);
    if (device.listener < 0)
        return state.SkipWithError("the peer did not listen at 10.77.0.2 (run inside the test namespace)");

    // The same frames the program sends, built before the clock starts.
    std::vector<std::string> uploads, downloads;
    for (juce::int64 i = 0; i < Req::ZcountFilePieces(fileBytes); ++i)
    {
        const auto path = Req::ZpiecePath(filePath, i, fileBytes);
        const auto start = size_t(i * Req::filePieceBytes);
        uploads.push_back(frameOf(ZTolvenMessage::uploadFileCommand, path,
                                  static_cast<const char*>(file.getData()) + start, int(Req::filePieceBytes)));
        downloads.push_back(frameOf(ZTolvenMessage::downloadFileCommand, path, nullptr, 0));
    }

    ServiceFixture f(ZNetworkTiming {});
    if (! f.start())
        return state.SkipWithError("the service did not start");
    ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
    const std::uint8_t mac[6] { 0x00, 0x1B, 0x2C, 0x76, 0x00, 0x01 }, address[4] { 10, 77, 0, 2 };
    identity->ZsetMacAddress(mac);
    identity->ZsetDeviceID64(0x001B2C760001);
    identity->ZsetIPAddress(address);
    identity->ZsetControlTCPPort(device.port);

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

        const int fd = connectTo("10.77.0.2", device.port);
        if (fd < 0)
            return state.SkipWithError("the plain client could not connect");
        std::vector<char> reply;
        reply.reserve(size_t(2 * Req::filePieceBytes));
        start = std::chrono::steady_clock::now();
        bool ok = true;
        for (const auto& frame : uploads)
            ok = ok && FilePeer::sendAll(fd, frame) && readFrame(fd, reply);
        plainUploadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const auto& frame : downloads)
            ok = ok && FilePeer::sendAll(fd, frame) && readFrame(fd, reply);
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
