#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** The DNS server address, as stored (0x004C). */
class ZQuarvineCPUDeviceDNSSetupPayload : public ZQuarvineCPUFixedPayload<4>
{
};

class ZQuarvineCPUDeviceDNSSetupMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUDeviceDNSSetupMessage();

    /** A null pointer leaves the four bytes as they are. */
    void ZloadDNSIP(const std::uint8_t* fourBytes);

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUDeviceDNSSetupMessage"; }
};
