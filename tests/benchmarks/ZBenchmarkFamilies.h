#pragma once

#include "net/ZNetworkTestSupport.h"
#include "physical/ZQuarvineDeviceID.h"
#include "services/ZQuarvineService.h"
#include "services/ZQuarvineServiceTestSupport.h" // tests/services
#include "services/ZTolvenService.h"
#include "services/ZTolvenServiceTestSupport.h" // tests/services

#include <juce_core/juce_core.h>

#include <array>

namespace ZBenchmarkFamilies
{
/** The program's own identity with the MAC, at the program's address of the test namespace. */
inline ZQuarvineDeviceID::Ptr ownIdentity(const char* macText)
{
    return ZNetworkTest::identityAt<ZQuarvineDeviceID>(macText, ZNetworkTest::programAddress);
}

/** Simulated devices of both families, each family in a simulator process of its own at the
    device's side of the test namespace, and the program's Tolven and Quarvine services on free
    ports of their own. The services are stopped by stopServices, which the owner calls once what
    it built on them has gone. */
struct TwoFamilies
{
    TwoFamilies(int devicesPerFamily, const juce::StringArray& tolvenArguments,
                const juce::StringArray& quarvineArguments)
        : tolvenPort(ZTolvenServiceTest::freeUDPPort()), quarvinePorts(ZTolvenServiceTest::threeFreeUDPPorts()),
          tolvenSim(tolvenPort, devicesPerFamily, tolvenArguments),
          quarvineSim(quarvinePorts[0], devicesPerFamily, quarvineArguments)
    {
        tolven.ZsetUDPPort(tolvenPort);
        quarvine.ZsetPorts(quarvinePorts, quarvineSim.tcpPort());
    }

    /** Both services with their clients, under the own identity; false when a simulator did not
        start or a service failed (both are started all the same). */
    bool startServices(ZQuarvineDeviceID* own)
    {
        if (! tolvenSim.ZisReady() || ! quarvineSim.ZisReady())
            return false;
        juce::Array<int> failed;
        tolven.ZstartTCPClients();
        const bool tolvenStarted = tolven.ZstartService(own, failed);
        quarvine.ZcreateClients();
        return quarvine.ZstartService(own, failed) && tolvenStarted;
    }

    void stopServices()
    {
        quarvine.ZstopService();
        quarvine.ZstopClients();
        tolven.ZstopService();
        tolven.ZstopTCPClients();
    }

    /** Reads what the simulators printed: a full pipe would stop them answering. */
    void drainSimulators()
    {
        tolvenSim.linesStartingWith("-");
        quarvineSim.linesStartingWith("-");
    }

    int tolvenPort = 0;
    std::array<int, 3> quarvinePorts {};
    ZTolvenServiceTest::TolvenSim tolvenSim;
    ZQuarvineServiceTest::QuarvineSim quarvineSim;
    ZTolvenService tolven;
    ZQuarvineService quarvine;
};
} // namespace ZBenchmarkFamilies
