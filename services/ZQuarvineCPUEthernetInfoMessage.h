#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** Three network groups of 13 bytes (address, gateway, subnet mask, DHCP flag): the device's own
    interface, then its first and second Dante interface. Sent with 0x000C. */
class ZQuarvineCPUEthernetInfoPayload : public ZQuarvineCPUFixedPayload<39>
{
public:
    static constexpr int groupBytes = 13;
    enum Group : int
    {
        networkGroup = 0,
        dante1Group = 1,
        dante2Group = 2
    };
};

class ZQuarvineCPUEthernetInfoMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUEthernetInfoMessage();

    /** Each fills one group; a null address leaves its four bytes as they are, the flag byte is
        always written (1 or 0). */
    void ZloadNetworkSettings(const std::uint8_t* ip, const std::uint8_t* gateway, const std::uint8_t* subnet,
                              bool dhcp);
    void ZloadDante1Settings(const std::uint8_t* ip, const std::uint8_t* gateway, const std::uint8_t* subnet,
                             bool dhcp);
    void ZloadDante2Settings(const std::uint8_t* ip, const std::uint8_t* gateway, const std::uint8_t* subnet,
                             bool dhcp);

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUEthernetInfoMessage"; }

private:
    void loadGroup(int group, const std::uint8_t* ip, const std::uint8_t* gateway, const std::uint8_t* subnet,
                   bool dhcp);
};
