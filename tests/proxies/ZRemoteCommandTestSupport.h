#pragma once

#include "ZTestSupport.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "services/ZTolvenServiceTestSupport.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <utility>

/** What the remote-command tests share: a proxy's action messages as they arrive, and a started
    Tolven or Quarvine service with one simulated device whose identity the proxy takes. */
namespace ZRemoteCommandTest
{
/** Ends a proxy's queued commands before the proxy goes, as its manager does: declared right after
    the proxy, it runs first, so no processor thread still reads the proxy while it is destroyed. */
struct CommandsEndFirst
{
    explicit CommandsEndFirst(ZBaseProxy& p) : proxy(p) {}
    ~CommandsEndFirst() { proxy.ZabortAndWaitForCommands(); }
    ZBaseProxy& proxy;
};

/** The action messages of a proxy, received on the message thread. */
struct ProxyMessages : juce::ActionListener
{
    explicit ProxyMessages(ZDeviceProxy& watched) : proxy(watched) { proxy.addActionListener(this); }
    ~ProxyMessages() override { proxy.removeActionListener(this); }

    void actionListenerCallback(const juce::String& message) override { messages.add(message); }

    /** What arrived, after waiting for expected messages (and a little longer for any more). */
    juce::StringArray receive(int expected)
    {
        ZpumpMessagesUntil([&] { return messages.size() >= expected; }, 5000);
        ZpumpMessages(30);
        return std::exchange(messages, {});
    }

    ZDeviceProxy& proxy;
    juce::StringArray messages;
};

/** No periodic KeepAlive among the requests a test reads back. */
inline ZNetworkTiming commandTiming()
{
    auto timing = ZNetworkTest::ZshortTiming();
    timing.tolvenPeriodicMs = 600000;
    return timing;
}

/** Hands the Tolven service's UDP test answers to one proxy, as its manager does. */
struct TolvenUDPAnswerForwarder final : ZTolvenServiceTest::QuietTolvenDeviceListener
{
    void ZDeviceUdpTestResponse(juce::uint64) override
    {
        if (auto* target = proxy.load())
            target->ZcountUDPTestAnswer();
    }

    std::atomic<ZQuarvineDeviceProxy*> proxy { nullptr };
};

/** Forwards a fixture's UDP test answers to the proxy while it lives: declare it after the proxy,
    so a late answer never reaches a proxy that is gone (leaving waits for a call in progress). */
template <typename Fixture>
struct ForwardedAnswers
{
    ForwardedAnswers(Fixture& f, ZQuarvineDeviceProxy& proxy) : fixture(f)
    {
        fixture.forwarder.proxy = &proxy;
        fixture.service.ZaddDeviceServiceListener(&fixture.forwarder);
    }
    ~ForwardedAnswers()
    {
        fixture.service.ZremoveDeviceServiceListener(&fixture.forwarder);
        fixture.forwarder.proxy = nullptr;
    }
    Fixture& fixture;
};

/** A started Tolven service and one simulated device. */
struct TolvenCommandFixture : ZTolvenServiceTest::ServiceFixture
{
    TolvenCommandFixture()
        : ServiceFixture(commandTiming()), started(start()), sim(port),
          device(sim.ZisReady() ? sim.identityFor() : nullptr)
    {
    }

    bool ready() const { return started && sim.ZisReady(); }
    /** A simulator command, handled before this returns. */
    bool set(const std::string& json) { return sim.command(json) && sim.sync(); }

    bool started;
    ZTolvenServiceTest::TolvenSim sim;
    ZTolvenDeviceID::Ptr device;
    TolvenUDPAnswerForwarder forwarder;
};

/** Hands the Quarvine service's UDP test answers to one proxy, as its manager does. */
struct QuarvineUDPAnswerForwarder final : ZQuarvineDeviceServiceListener
{
    void ZDeviceHeartBeatReceived(juce::uint64, std::uint16_t) override {}
    void ZDeviceLocalProgressUpdate(juce::uint64, bool, bool, const juce::String&, double) override {}
    void ZDeviceInfoReceived(juce::uint64, const ZQuarvineDeviceID::Ptr&, bool) override {}
    void ZDeviceDataChanged(juce::uint64) override {}
    void ZDeviceRecheckRequested(juce::uint64) override {}
    void ZPanelConfigReceived(juce::uint64) override {}
    void ZPanelFirmwareReceived(juce::uint64) override {}
    void ZDeviceIdentifyRequested(bool) override {}
    void ZDeviceUDPTestResponseReceived(juce::uint64) override
    {
        if (auto* target = proxy.load())
            target->ZcountUDPTestAnswer();
    }

    std::atomic<ZQuarvineDeviceProxy*> proxy { nullptr };
};

/** A started Quarvine service (its thread running) and one simulated device. */
struct QuarvineCommandFixture : ZQuarvineServiceTest::QuarvineFixture
{
    QuarvineCommandFixture() : sim(ports[0])
    {
        started = sim.ZisReady() && start(sim.tcpPort());
        if (started)
        {
            service.startThread();
            device = sim.identityFor(0);
        }
    }

    bool ready() const { return started; }
    bool set(const std::string& json) { return sim.command(json) && sim.sync(); }

    ZQuarvineServiceTest::QuarvineSim sim;
    bool started = false;
    ZQuarvineDeviceID::Ptr device;
    QuarvineUDPAnswerForwarder forwarder;
};
} // namespace ZRemoteCommandTest
