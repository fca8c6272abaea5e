#include "services/ZQuarvineCPUEthernetInfoMessage.h"

#include <cstring>

ZQuarvineCPUEthernetInfoMessage::ZQuarvineCPUEthernetInfoMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUEthernetInfoPayload>());
}

void ZQuarvineCPUEthernetInfoMessage::loadGroup(int group, const std::uint8_t* ip, const std::uint8_t* gateway,
                                                const std::uint8_t* subnet, bool dhcp)
{
    const auto* payload = zpayloadOfClass<ZQuarvineCPUEthernetInfoPayload>();
    if (payload == nullptr)
        return;
    auto* at = payload->ZgetBody() + group * ZQuarvineCPUEthernetInfoPayload::groupBytes;
    int position = 0;
    for (const auto* address : { ip, gateway, subnet })
    {
        if (address != nullptr)
            std::memcpy(at + position, address, 4);
        position += 4;
    }
    at[12] = dhcp ? 1 : 0;
}

void ZQuarvineCPUEthernetInfoMessage::ZloadNetworkSettings(const std::uint8_t* ip, const std::uint8_t* gateway,
                                                           const std::uint8_t* subnet, bool dhcp)
{
    loadGroup(ZQuarvineCPUEthernetInfoPayload::networkGroup, ip, gateway, subnet, dhcp);
}

void ZQuarvineCPUEthernetInfoMessage::ZloadDante1Settings(const std::uint8_t* ip, const std::uint8_t* gateway,
                                                          const std::uint8_t* subnet, bool dhcp)
{
    loadGroup(ZQuarvineCPUEthernetInfoPayload::dante1Group, ip, gateway, subnet, dhcp);
}

void ZQuarvineCPUEthernetInfoMessage::ZloadDante2Settings(const std::uint8_t* ip, const std::uint8_t* gateway,
                                                          const std::uint8_t* subnet, bool dhcp)
{
    loadGroup(ZQuarvineCPUEthernetInfoPayload::dante2Group, ip, gateway, subnet, dhcp);
}
