#pragma once

#include <array>
#include <cstdint>
#include <vector>

/** The IPv4 addresses of the computer's network interfaces that are up, in the order the
    operating system lists them, each as four bytes (first octet first). Loopback, 0.0.0.0 and
    multicast addresses are included; callers filter what they do not want. Any thread. */
std::vector<std::array<std::uint8_t, 4>> ZlistIPv4InterfaceAddresses();
