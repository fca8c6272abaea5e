#pragma once

#include "ZTestSupport.h"
#include "app/ZAddressUtilities.h"
#include "dante/ZDanteBase.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTestUDPPeer.h"
#include "physical/devices/ZDeviceNetworkSequence.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyManagerTestSupport.h"
#include "proxies/ZProxyProcessorPool.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZIP232Service.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "services/ZTolvenServiceTestSupport.h"

#include <gtest/gtest.h>

#include <array>

/* The simulated device network of the proxy and setup-page tests: the three families' simulators,
   the real services and the managers that turn what they find into physical devices. */

/** Fresh network objects before and after a test, so no manager of another test takes part. */
struct ZFreshDeviceNetwork
{
    ZFreshDeviceNetwork() { reset(); }
    ~ZFreshDeviceNetwork() { reset(); }
    static void reset()
    {
        if (auto* dante = ZDanteDeviceProxyManager::ZgetInstance())
            dante->ZunregisterFromDanteBase();
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZIP232DeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZQuarvineDeviceProxyManager::ZdeleteInstance();
        ZTolvenDeviceProxyManager::ZdeleteInstance();
        // The network's deletion takes the Kelbrandor manager too; a later test in this process must
        // be able to make it again.
        ZKelbrandorDeviceProxyManager::ZdeleteInstance();
        for (auto allow : { &ZIP232DeviceProxyManager::ZallowRestart, &ZDanteDeviceProxyManager::ZallowRestart,
                            &ZQuarvineDeviceProxyManager::ZallowRestart, &ZTolvenDeviceProxyManager::ZallowRestart,
                            &ZKelbrandorDeviceProxyManager::ZallowRestart })
            allow();
        ZProxyProcessorPool::ZallowRestart();
        ZDSPProxyManager::ZallowRestart();
        ZDanteBase::ZdeleteInstance();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
    }
};

/** One simulated Tolven device, Quarvine device and bridge (more of each on demand), the three
    services on ports of their own, and a catalogue whose models make the Tolven device a Tolven DSP
    (300007) and the Quarvine device a Quarvine DSP (300002). Ticks come only by hand. */
struct ZDeviceNetworkFixture
{
    /** tolvenSimArguments: more arguments of the Tolven simulator (its WAN port, its MACs). */
    explicit ZDeviceNetworkFixture(int devicesPerFamily = 1, const juce::StringArray& tolvenSimArguments = {})
        : timing(quietTiming()), tolvenPort(ZTolvenServiceTest::freeUDPPort()),
          tolvenSim(tolvenPort, devicesPerFamily, tolvenSimArguments),
          quarvinePorts(ZTolvenServiceTest::threeFreeUDPPorts()), quarvineSim(quarvinePorts[0], devicesPerFamily),
          bridgeSim("ip232_bridge_sim.py", { "--bridges", juce::String(devicesPerFamily) }),
          own(ZNetworkTest::identityAt<ZQuarvineDeviceID>("00-AA-BB-CC-DD-03", ZNetworkTest::programAddress))
    {
        ZsetLogThreshold(ZLOG_WARNING); // the fall-back lines; the capture puts the threshold back
        catalogue.addNamedModel("ZT-4", { ZTolvenDSPDeviceProxy::definitionId, 400008, "", "" });
        catalogue.addBootModel(0x0102, { ZQuarvineDSPDeviceProxy::definitionId, 400002, "", "" });

        tolven.ZsetUDPPort(tolvenPort);
        quarvine.ZsetPorts(quarvinePorts, ZQuarvineService::defaultTCPPort);
        ZIP232Service::Timing bridgeTiming;
        bridgeTiming.discoveryIntervalMs = 60000; // one discovery at the start; replies come on command
        bridgeTiming.threadStopLimitMs = 2000;
        bridges.ZsetTiming(bridgeTiming);
        {
            const ZTestUDPPeer probe("0.0.0.0");
            bridgePort = probe.ZgetPort();
        }
        bridges.ZsetPorts(bridgePort, bridgeSim.ZgetPort());
    }

    ~ZDeviceNetworkFixture()
    {
        // The managers leave the services and go before the services do, also after a failed
        // test: deleting a manager waits for its proxies' commands (a device's reads on coming on
        // line among them), which still use the services.
        ZstopDeviceNetwork(services());
        ZdeleteDeviceNetworkObjects();
        stopServices();
    }

    bool simulatorsReady() const { return tolvenSim.ZisReady() && quarvineSim.ZisReady() && bridgeSim.ZisReady(); }

    bool startServices()
    {
        juce::Array<int> failed;
        tolven.ZstartTCPClients();
        bool ok = tolven.ZstartService(own.get(), failed);
        quarvine.ZsetPorts(quarvinePorts, quarvineSim.tcpPort());
        quarvine.ZcreateClients();
        ok = quarvine.ZstartService(own.get(), failed) && ok;
        bridges.ZcreateUDPClient();
        ok = bridges.ZstartUDPServer(ZNetworkTest::programAddress) && ok;
        bridges.startThread();
        return ok && failed.isEmpty();
    }

    void stopServices()
    {
        if (stopped)
            return;
        stopped = true;
        quarvine.ZstopService();
        quarvine.ZstopClients();
        tolven.ZstopService();
        tolven.ZstopTCPClients();
        bridges.ZstopService();
    }

    ZDeviceServices services() { return { &bridges, &quarvine, &tolven, true }; }

    /** One heartbeat of each family's device index (the bridge answers the discovery on its own). */
    void heartbeats(int index = 0)
    {
        tolvenSim.command("{\"cmd\": \"heartbeat\", \"device\": " + std::to_string(index) + "}");
        quarvineSim.command("{\"cmd\": \"heartbeat\", \"device\": " + std::to_string(index) + "}");
    }

    /** A bridge's reply to the program's port, as if it answered a discovery. */
    void bridgeReply(int index = 0)
    {
        bridgeSim.ZwriteLine("{\"cmd\": \"reply\", \"bridge\": " + std::to_string(index)
                             + ", \"port\": " + std::to_string(bridgePort) + "}");
    }

    juce::int64 tolvenId(int index = 0) const { return (juce::int64) tolvenSim.device(index).deviceId; }
    juce::int64 quarvineId(int index = 0) const { return (juce::int64) quarvineSim.device(index).deviceId; }
    juce::int64 bridgeId(int index = 0)
    {
        const auto line = bridgeSim.ZwaitForLine("BRIDGE " + std::to_string(index) + " ");
        const auto mac = juce::StringArray::fromTokens(juce::String(line), " ", "")[2];
        std::uint8_t bytes[6] {};
        ZparseMACText(mac, bytes);
        return ZmacToInt64(bytes);
    }

    /** Short timings, but a Tolven KeepAlive only when a connection opens: every KeepAlive answer
        brings the device on line again, which would race the silence the tests make. */
    static ZNetworkTiming quietTiming()
    {
        auto timing = ZNetworkTest::ZshortTiming();
        timing.tolvenPeriodicMs = 600000;
        return timing;
    }

    ZFreshDeviceNetwork fresh;
    ZScopedNetworkTiming timing;
    ZScopedHandTicksOnly handTicks;
    ZScopedTestInterfaces interfaces;
    ZLogCapture log;
    ZTestDeviceCatalogue catalogue;
    int tolvenPort = 0;
    ZTolvenServiceTest::TolvenSim tolvenSim;
    std::array<int, 3> quarvinePorts {};
    ZQuarvineServiceTest::QuarvineSim quarvineSim;
    ZSimulatorProcess bridgeSim;
    int bridgePort = 0;
    ZQuarvineDeviceID::Ptr own;
    ZTolvenService tolven;
    ZQuarvineService quarvine;
    ZIP232Service bridges;
    bool stopped = false;
};
