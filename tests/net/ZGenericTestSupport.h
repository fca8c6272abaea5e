#pragma once

#include "net/ZGenericProtocolListener.h"
#include "net/ZLuaNetworkListener.h"

#include "ZNetworkTestSupport.h"
#include "model/ZLogCapture.h"

#include <juce_core/juce_core.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

/** One message as a generic or Lua listener saw it: where from ("1 10.77.0.2:5000" for transport,
    address and port; "lua 7" for a Lua client's id) and its bytes. */
struct GenericDelivery
{
    std::string origin;
    std::string bytes;
};

/** Records what reaches it as a generic protocol listener or as a Lua listener (TCP client messages). */
class GenericRecorder final : public ZGenericProtocolListener, public ZLuaNetworkListener
{
public:
    void ZgenericMessageHandler(int transport, const juce::String& address, int port, const void* data,
                                int length) override
    {
        record(std::to_string(transport) + " " + address.toStdString() + ":" + std::to_string(port), data, length);
    }

    void ZtcpClientMessageHandler(juce::uint32 clientId, const void* data, int length) override
    {
        record("lua " + std::to_string(clientId), data, length);
    }
    void ZtcpServerConnectionCreatedHandler(juce::uint32, int, ZTCPProcessor*, int) override {}
    void ZtcpServerConnectionClosedHandler(juce::uint32, int, ZTCPProcessor*, int) override {}
    void ZtcpServerMessageHandler(juce::uint32, int, const juce::MemoryBlock&, int) override {}
    void ZudpServerMessageHandler(juce::uint32, const void*, int) override {}

    std::vector<GenericDelivery> deliveries()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return received;
    }

    /** The bytes of what came, once count messages came (or the time ran out) and a short while
        after it, in which no further message may come. */
    std::vector<std::string> waitForMessages(size_t count, int timeoutMs = 5000)
    {
        ZwaitFor([&] { return deliveries().size() >= count; }, timeoutMs);
        juce::Thread::sleep(count == 0 ? 400 : 200);
        std::vector<std::string> bytes;
        for (const auto& delivery : deliveries())
            bytes.push_back(delivery.bytes);
        return bytes;
    }

private:
    void record(std::string origin, const void* data, int length)
    {
        const std::lock_guard<std::mutex> guard(lock);
        received.push_back({ std::move(origin), std::string(static_cast<const char*>(data), size_t(length)) });
    }

    std::mutex lock;
    std::vector<GenericDelivery> received;
};

/** Short timings (a reply budget of 500 ms), ticks by hand, the log from WARNING on read back,
    and a message capture when a test starts one. */
struct GenericFixture
{
    static ZNetworkTiming timingForGenericTests()
    {
        auto timing = ZNetworkTest::ZshortTiming();
        timing.genericReplyBudgetMs = 500;
        return timing;
    }

    GenericFixture() { ZsetLogThreshold(ZLOG_WARNING); }

    ZScopedNetworkTiming timing { timingForGenericTests() };
    ZScopedHandTicksOnly handTicks;
    ZScopedTestInterfaces interfaces;
    ZLogCapture log;
    std::optional<ZTraceCapture> capture;

    int countLines(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : log.lines())
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::string allLines() const
    {
        std::string all;
        for (const auto& line : log.lines())
            all += line + "\n";
        return all;
    }
};

/** CPU time the thread has used so far, in milliseconds; 0 when it does not run. */
double ZcpuMillisecondsOf(const juce::Thread& thread);
