#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** A new address setting for a device: what it uses now and what each of its two network
    interfaces is to use. The physical device fills it from the proxy's current values and what the
    user entered; the proxy hands each field to the device service. Addresses are four bytes, first
    octet first; every field is zero after construction. */
class ZZanvorNetworkConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZZanvorNetworkConfig>;
    using Address = std::array<std::uint8_t, 4>;
    static constexpr int numInterfaces = 2;

    Address currentIPAddress {};
    Address currentSubnetMask {};
    Address currentGateway {};
    std::uint8_t currentDHCP = 0;
    /** The name server the device is to use. */
    Address dnsAddress {};

    /** Per interface: index 0 the first, 1 the second. */
    std::array<Address, numInterfaces> newIPAddress {};
    std::array<Address, numInterfaces> newSubnetMask {};
    std::array<Address, numInterfaces> newGateway {};
    std::array<std::uint8_t, numInterfaces> newDHCP {};
};
