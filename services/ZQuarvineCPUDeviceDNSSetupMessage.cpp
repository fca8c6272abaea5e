#include "services/ZQuarvineCPUDeviceDNSSetupMessage.h"

#include <cstring>

ZQuarvineCPUDeviceDNSSetupMessage::ZQuarvineCPUDeviceDNSSetupMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUDeviceDNSSetupPayload>());
}

void ZQuarvineCPUDeviceDNSSetupMessage::ZloadDNSIP(const std::uint8_t* fourBytes)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUDeviceDNSSetupPayload>();
        payload != nullptr && fourBytes != nullptr)
        std::memcpy(payload->ZgetBody(), fourBytes, 4);
}
