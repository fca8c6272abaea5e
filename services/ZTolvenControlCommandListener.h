#pragma once

#include <cstdint>

/** Receives the commands that reach the program as if it were a device, on a UDP processor thread
    of the Tolven service. Nothing in the program implements it: a program is not reconfigured from
    the network unless something chooses to listen. */
class ZTolvenControlCommandListener
{
public:
    virtual ~ZTolvenControlCommandListener() = default;

    /** The first Reset addressed to the program in this run. */
    virtual void ZresetRequested() = 0;

    /** A SetEthernet addressed to the program; addresses are four bytes, first octet first. */
    virtual void ZsetEthernetRequested(const std::uint8_t* address, const std::uint8_t* gateway,
                                       const std::uint8_t* subnet, bool dhcp, const std::uint8_t* dnsAddress) = 0;
};
