#include "ZTestSupport.h"
#include "app/ZAddressUtilities.h"
#include "dante/ZDanteDeviceProxy.h"
#include "model/ZLogCapture.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "proxies/ZQuarvineDeviceProxies.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const std::uint8_t* quarvineDanteDotted(const char* text)
{
    static std::vector<std::array<std::uint8_t, 4>> kept;
    kept.emplace_back();
    EXPECT_TRUE(ZparseIPText(text, kept.back().data())) << text;
    return kept.back().data();
}

juce::String quarvineDanteText(const std::uint8_t* address)
{
    return address != nullptr ? ZipToText(address) : juce::String("null");
}

/** A Quarvine identity whose record holds both Dante interfaces. */
ZQuarvineDeviceID* identityWithDanteRecord()
{
    auto* identity = new ZQuarvineDeviceID();
    identity->ZsetDanteIP(1, quarvineDanteDotted("10.77.0.5"));
    identity->ZsetDanteSubnet(1, quarvineDanteDotted("255.255.255.0"));
    identity->ZsetDanteGateway(1, quarvineDanteDotted("10.77.0.1"));
    identity->ZsetDanteDHCP(1, true);
    identity->ZsetDanteIP(2, quarvineDanteDotted("10.77.0.6"));
    identity->ZsetDanteSubnet(2, quarvineDanteDotted("255.255.0.0"));
    identity->ZsetDanteGateway(2, quarvineDanteDotted("10.77.0.254"));
    identity->ZsetDanteDHCP(2, false);
    return identity;
}

/** The Dante part as the Dante layer reports it: other addresses than the identity's record. */
std::unique_ptr<ZDanteDeviceProxy> danteAddressPart()
{
    auto* identity = new ZDanteDeviceID();
    identity->ZsetDeviceName("Box-Q");
    identity->ZsetDanteNumInterface(2);
    identity->ZsetDanteDeviceIP(0, quarvineDanteDotted("10.77.0.7"));
    identity->ZsetDanteDeviceSubnetMask(0, quarvineDanteDotted("255.0.0.0"));
    identity->ZsetDanteDeviceGateway(0, quarvineDanteDotted("10.77.0.8"));
    identity->ZsetDanteDeviceDHCP(0, false);
    identity->ZsetDanteDeviceIP(1, quarvineDanteDotted("10.77.0.9"));
    identity->ZsetDanteDeviceSubnetMask(1, quarvineDanteDotted("255.255.255.128"));
    identity->ZsetDanteDeviceGateway(1, quarvineDanteDotted("10.77.0.10"));
    identity->ZsetDanteDeviceDHCP(1, true);
    return std::make_unique<ZDanteDeviceProxy>(identity);
}

juce::String quarvineDanteAddressesOf(const ZPhysicalDevice& device, int interfaceNumber)
{
    return quarvineDanteText(device.ZgetDanteDeviceIp(interfaceNumber)) + " "
        + quarvineDanteText(device.ZgetDanteDeviceSubnetMask(interfaceNumber)) + " "
        + quarvineDanteText(device.ZgetDanteDeviceGateway(interfaceNumber)) + " "
        + juce::String((int) device.ZgetDanteDeviceDHCP(interfaceNumber));
}
} // namespace

TEST(ZQuarvineDanteAddresses, withoutADantePartTheIdentityAnswersInterfaceOneAndTwoForZeroAndOne)
{
    ZQuarvineDeviceProxy familyProxy(identityWithDanteRecord());
    ZQuarvinePhysicalDevice withoutPart(&familyProxy);
    ZQuarvineDeviceProxy otherProxy(identityWithDanteRecord());
    ZQuarvinePhysicalDevice withPart(&otherProxy);
    auto part = danteAddressPart();
    withPart.ZsetDanteProxy(part.get());
    ZQuarvinePhysicalDevice withoutProxy(nullptr);

    const struct
    {
        const char* name;
        const ZPhysicalDevice& device;
        int interfaceNumber;
        const char* expected;
        bool logged;
    } rows[] = {
        { "no Dante part, interface 0", withoutPart, 0, "10.77.0.5 255.255.255.0 10.77.0.1 1", false },
        { "no Dante part, interface 1", withoutPart, 1, "10.77.0.6 255.255.0.0 10.77.0.254 0", false },
        { "no Dante part, interface 2", withoutPart, 2, "null null null 0", true },
        { "Dante part, interface 0", withPart, 0, "10.77.0.7 255.0.0.0 10.77.0.8 0", false },
        { "Dante part, interface 1", withPart, 1, "10.77.0.9 255.255.255.128 10.77.0.10 1", false },
        { "Dante part, interface 2", withPart, 2, "null null null 0", true },
        { "no proxy at all", withoutProxy, 0, "null null null 0", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ZLogCapture log;
        EXPECT_EQ(quarvineDanteAddressesOf(row.device, row.interfaceNumber), row.expected);
        const auto lines = log.lines();
        const auto invalid = std::count_if(lines.begin(), lines.end(),
                                           [](const std::string& line)
                                           { return line.find(": Invalid interface Number 2") != std::string::npos; });
        EXPECT_EQ(invalid, row.logged ? 4 : 0);
    }

    // The answers are the record's own bytes: a later report shows through the same pointer.
    const auto* ip = withoutPart.ZgetDanteDeviceIp(0);
    dynamic_cast<ZQuarvineDeviceID*>(familyProxy.ZgetDeviceIdentity())
        ->ZsetDanteIP(1, quarvineDanteDotted("10.77.0.11"));
    EXPECT_EQ(quarvineDanteText(ip), "10.77.0.11");
    withPart.ZsetDanteProxy(nullptr);
}
