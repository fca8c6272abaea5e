#pragma once

#include <string>

namespace ZGenericDSPTest
{
/** What one load run saw: the answers the simulated devices sent, the reports that reached the
    listener, and what the service's own threads cost over the measured time. */
struct UDPLoadResult
{
    int answered = -1;
    int reports = 0;
    double cpuPercentOfOneCore = 0.0;
    double wakeUpsPerSecond = 0.0;
    std::string error; // empty when the run could be made
};

/** Registers that many UDP devices at the device address of the test namespace, each with a
    server port of its own and a query every second that the simulator answers, then measures for
    the given seconds. Uses the network timing and ticks in force; run inside the namespace. */
UDPLoadResult ZrunUDPDevicesQueriedEverySecond(int devices, int seconds);
} // namespace ZGenericDSPTest
