#include "platform/ZNetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>

std::vector<std::array<std::uint8_t, 4>> ZlistIPv4InterfaceAddresses()
{
    std::vector<std::array<std::uint8_t, 4>> addresses;

    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return addresses;

    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if ((entry->ifa_flags & IFF_UP) == 0)
            continue;

        sockaddr_in address {};
        std::memcpy(&address, entry->ifa_addr, sizeof(address));
        std::array<std::uint8_t, 4> bytes {};
        std::memcpy(bytes.data(), &address.sin_addr.s_addr, 4); // network order: first octet first
        addresses.push_back(bytes);
    }

    ::freeifaddrs(list);
    return addresses;
}
