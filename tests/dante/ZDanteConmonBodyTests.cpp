#include "ZTestSupport.h"
#include "dante/layer/ZDanteConmonBody.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZDanteConmonBody;

namespace
{
std::vector<InterfaceEntry> twoInterfaces()
{
    InterfaceEntry primary;
    primary.flags = 0x1; // link up, DHCP
    primary.mac = { 0x00, 0x1D, 0xC1, 0x0A, 0x0B, 0x0C };
    primary.address = 0x0A4D0002;
    primary.mask = 0xFFFFFF00;
    primary.gateway = 0x0A4D0001;
    primary.dnsServer = 0x0A4D0001;
    primary.linkSpeed = 1000;
    InterfaceEntry secondary = primary;
    secondary.flags = 0x2; // link down, static
    secondary.mac[5] = 0x0D;
    secondary.address = 0xC0A80102;
    return { primary, secondary };
}

ClockingStatus clocking()
{
    ClockingStatus status;
    status.clockState = 3;
    status.preferredLeader = true;
    status.firstValue = -2;
    status.secondValue = 0x01020304;
    status.thirdValue = -7;
    status.portStates = { 9, 6 };
    return status;
}

VersionsStatus versions(std::uint16_t formatVersion)
{
    VersionsStatus status;
    status.formatVersion = formatVersion;
    status.software = { 4, 2, 13, 7 };
    status.firmware = { 1, 0, 300, 99 };
    status.capabilityMask = formatVersion >= 0x200 ? 0x2 : 0;
    status.modelName =
        formatVersion >= 0x70C ? juce::String(juce::CharPointer_UTF8("Wand-Pl\xc3\xa4tte 8")) : juce::String();
    return status;
}

ManufacturerStatus manufacturer(bool withName)
{
    ManufacturerStatus status;
    status.hasName = withName;
    status.name = withName ? "Zanvor" : "";
    status.hasProductType = true;
    status.productType = "DSP-8";
    status.productVersion = 0x0102000A;
    status.manufacturerId = 0x5A616E766F720000;
    status.modelId = 42;
    return status;
}

/** A built body, and a reader that says whether it takes the body and re-builds what it read. */
struct BodyCase
{
    const char* name;
    Bytes body;
    std::function<bool(const Bytes&, Bytes&)> readAndRebuild;
};

std::vector<BodyCase> statusCases()
{
    auto interfaces = [](const Bytes& b, Bytes& again)
    {
        std::vector<InterfaceEntry> read;
        const bool ok = ZreadInterfaceStatus(b.data(), b.size(), read);
        again = ZbuildInterfaceStatus(read);
        return ok;
    };
    auto clock = [](const Bytes& b, Bytes& again)
    {
        ClockingStatus read;
        const bool ok = ZreadClockingStatus(b.data(), b.size(), read);
        again = ZbuildClockingStatus(read);
        return ok;
    };
    auto statistics = [](const Bytes& b, Bytes& again)
    {
        std::vector<InterfaceStatistics> read;
        const bool ok = ZreadInterfaceStatistics(b.data(), b.size(), read);
        again = ZbuildInterfaceStatistics(read);
        return ok;
    };
    auto version = [](const Bytes& b, Bytes& again)
    {
        VersionsStatus read;
        const bool ok = ZreadVersionsStatus(b.data(), b.size(), read);
        again = ZbuildVersionsStatus(read);
        return ok;
    };
    auto rates = [](const Bytes& b, Bytes& again)
    {
        ValuesStatus read;
        const bool ok = ZreadSamplingRateStatus(b.data(), b.size(), read);
        again = ZbuildSamplingRateStatus(read);
        return ok;
    };
    auto encodings = [](const Bytes& b, Bytes& again)
    {
        ValuesStatus read;
        const bool ok = ZreadEncodingStatus(b.data(), b.size(), read);
        again = ZbuildEncodingStatus(read);
        return ok;
    };
    auto maker = [](const Bytes& b, Bytes& again)
    {
        ManufacturerStatus read;
        const bool ok = ZreadManufacturerStatus(b.data(), b.size(), read);
        again = ZbuildManufacturerStatus(read);
        return ok;
    };
    return {
        { "interface", ZbuildInterfaceStatus(twoInterfaces()), interfaces },
        { "clocking", ZbuildClockingStatus(clocking()), clock },
        { "statistics", ZbuildInterfaceStatistics({ { 1000, 2000, 3, 4, 0x8001 }, { 5, 6, 7, 8, 9 } }), statistics },
        { "versions 0x710", ZbuildVersionsStatus(versions(0x710)), version },
        { "versions 0x700", ZbuildVersionsStatus(versions(0x700)), version },
        { "versions 0x100", ZbuildVersionsStatus(versions(0x100)), version },
        { "rates", ZbuildSamplingRateStatus({ 48000, { 44100, 48000, 88200, 96000 } }), rates },
        { "encodings", ZbuildEncodingStatus({ 24, { 16, 24, 32 } }), encodings },
        { "manufacturer", ZbuildManufacturerStatus(manufacturer(true)), maker },
        { "manufacturer without name", ZbuildManufacturerStatus(manufacturer(false)), maker },
    };
}
} // namespace

TEST(ZDanteConmonBody, statusBodiesReadBackAsBuilt)
{
    for (const auto& c : statusCases())
    {
        Bytes again;
        EXPECT_TRUE(c.readAndRebuild(c.body, again)) << c.name;
        EXPECT_EQ(again, c.body) << c.name;
    }

    std::vector<InterfaceEntry> read;
    const auto body = ZbuildInterfaceStatus(twoInterfaces());
    ASSERT_TRUE(ZreadInterfaceStatus(body.data(), body.size(), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0].isLinkUp() && read[0].isDHCP());
    EXPECT_FALSE(read[1].isLinkUp() || read[1].isDHCP());
    EXPECT_EQ(read[1].address, 0xC0A80102u);

    VersionsStatus old;
    const auto oldBody = ZbuildVersionsStatus(versions(0x100));
    ASSERT_TRUE(ZreadVersionsStatus(oldBody.data(), oldBody.size(), old));
    EXPECT_EQ(old.capabilityMask, 0u) << "no capability mask before format 0x200";
    EXPECT_TRUE(old.modelName.isEmpty());
}

TEST(ZDanteConmonBody, everyCutBodyIsRefusedAndLeavesTheOutputEmpty)
{
    // Each status body cut short at every length, read from an exact-size heap copy so that a read
    // past the end is caught by the sanitizer.
    for (const auto& c : statusCases())
        for (std::size_t cut = 0; cut < c.body.size(); ++cut)
        {
            const Bytes shorter(c.body.begin(), c.body.begin() + (std::ptrdiff_t) cut);
            Bytes again;
            EXPECT_FALSE(c.readAndRebuild(shorter, again)) << c.name << " cut at " << cut;
        }

    std::vector<InterfaceEntry> entries { InterfaceEntry {} };
    const auto body = ZbuildInterfaceStatus(twoInterfaces());
    EXPECT_FALSE(ZreadInterfaceStatus(body.data(), body.size() - 1, entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(ZreadInterfaceStatus(nullptr, 12, entries));
}

TEST(ZDanteConmonBody, hostileCountsTypesAndTextsAreRefused)
{
    auto withByte = [](Bytes body, std::size_t at, std::uint8_t value)
    {
        body[at] = value;
        return body;
    };
    const auto interfaces = ZbuildInterfaceStatus(twoInterfaces());
    const auto rates = ZbuildSamplingRateStatus({ 48000, { 44100, 48000 } });
    const auto maker = ZbuildManufacturerStatus(manufacturer(true));
    // The manufacturer name's length sits after the head, the flags and the product version.
    const std::size_t nameLength = headSize + 2 + 4;

    std::vector<InterfaceEntry> entries;
    ValuesStatus values;
    ManufacturerStatus status;
    EXPECT_FALSE(ZreadInterfaceStatus(withByte(interfaces, headSize + 1, 3).data(), interfaces.size(), entries))
        << "three entries in two";
    EXPECT_FALSE(ZreadInterfaceStatus(withByte(interfaces, headSize, 0xFF).data(), interfaces.size(), entries))
        << "65282 entries";
    EXPECT_FALSE(ZreadInterfaceStatus(withByte(interfaces, 3, 0x20).data(), interfaces.size(), entries))
        << "another type";
    EXPECT_FALSE(ZreadSamplingRateStatus(withByte(rates, headSize + 4 + 1, 65).data(), rates.size(), values))
        << "over the value limit";
    EXPECT_FALSE(ZreadManufacturerStatus(withByte(maker, nameLength + 1, 200).data(), maker.size(), status))
        << "a name past the end";
    EXPECT_FALSE(ZreadManufacturerStatus(withByte(maker, nameLength + 2, 0xFF).data(), maker.size(), status))
        << "not UTF-8";
    EXPECT_FALSE(ZreadManufacturerStatus(withByte(maker, nameLength + 2, 0).data(), maker.size(), status))
        << "a zero byte";
    EXPECT_FALSE(status.hasName);

    Bytes huge(maxBodySize + 1, 0);
    Head head;
    EXPECT_FALSE(ZreadHead(huge.data(), huge.size(), head));
}

TEST(ZDanteConmonBody, controlBodiesCarryTheirValuesAndAddressesInNetworkOrder)
{
    const auto staticBody = ZbuildInterfaceStatic(1, 0x0A4D0002, 0xFFFFFF00, 0x0A4D0001, 0x0A4D00FE);
    const std::vector<std::pair<Bytes, Bytes>> cases {
        { ZbuildSamplingRateControl(96000),
          { 0x07, 0x10, 0x00, 0x81, 0, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x01, 0x77, 0x00 } },
        { ZbuildSamplingRateQuery(), { 0x07, 0x10, 0x00, 0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { ZbuildEncodingControl(24), { 0x07, 0x10, 0x00, 0x83, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 24 } },
        { ZbuildClockingFollowerOnly(true), { 0x07, 0x10, 0x00, 0x21, 0, 0, 0, 0, 1, 1, 0, 0 } },
        { ZbuildClockingPreferredLeader(1), { 0x07, 0x10, 0x00, 0x21, 0, 0, 0, 0, 2, 0, 1, 0 } },
        { ZbuildSystemReset(), { 0x07, 0x10, 0x00, 0x90, 0x00, 0x0F, 0x42, 0x40, 0 } },
        { ZbuildQuery(ZDANTE_MSG_IDENTIFY_QUERY), { 0x07, 0x10, 0x00, 0x63, 0x00, 0x0F, 0x42, 0x40 } },
        { staticBody, { 0x07, 0x10, 0x00, 0x13, 0,   0, 0,  0,  1, 1, 0,  0,  10, 77,
                        0,    2,    255,  255,  255, 0, 10, 77, 0, 1, 10, 77, 0,  254 } },
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first, cases[i].second) << i;

    // An outside reading of the static-address body: the address octets in order, network order.
    juce::String hex;
    for (const auto byte : staticBody)
        hex << juce::String::toHexString((int) byte).paddedLeft('0', 2);
    juce::uint32 exitCode = 1;
    const auto output =
        ZrunPython("import ipaddress, struct\n"
                   "b = bytes.fromhex('"
                       + hex
                       + "')\n"
                         "version, kind, parameter, mode, number = struct.unpack('>HHIBB', b[:10])\n"
                         "print(kind, mode, number, *(ipaddress.IPv4Address(b[o:o+4]) for o in (12, 16, 20, 24)))\n",
                   exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(output, "19 1 1 10.77.0.2 255.255.255.0 10.77.0.1 10.77.0.254");
}

TEST(ZDanteConmonBody, aDeviceReadsEveryControlBodyAsItWasMeant)
{
    struct Case
    {
        const char* name;
        Bytes body;
        std::function<void(const ControlRequest&)> check;
    };
    const std::vector<Case> cases {
        { "rate", ZbuildSamplingRateControl(96000),
          [](const ControlRequest& c) { EXPECT_TRUE(c.set && c.value == 96000 && ! c.isQuery); } },
        { "rate query", ZbuildSamplingRateQuery(), [](const ControlRequest& c) { EXPECT_FALSE(c.set); } },
        { "encoding", ZbuildEncodingControl(24), [](const ControlRequest& c) { EXPECT_TRUE(c.set && c.value == 24); } },
        { "follower only", ZbuildClockingFollowerOnly(true),
          [](const ControlRequest& c) { EXPECT_TRUE(c.clockingFlags == 1 && c.followerOnly); } },
        { "preferred leader", ZbuildClockingPreferredLeader(1),
          [](const ControlRequest& c) { EXPECT_TRUE(c.clockingFlags == 2 && c.preferredLeader == 1); } },
        { "static", ZbuildInterfaceStatic(1, 0x0A4D0002, 0xFFFFFF00, 0x0A4D0001, 0x0A4D00FE),
          [](const ControlRequest& c)
          {
              EXPECT_TRUE(c.interfaceMode == 1 && c.interfaceNumber == 1);
              EXPECT_EQ(c.address, 0x0A4D0002u);
              EXPECT_EQ(c.mask, 0xFFFFFF00u);
              EXPECT_EQ(c.dnsServer, 0x0A4D0001u);
              EXPECT_EQ(c.gateway, 0x0A4D00FEu);
          } },
        { "dynamic", ZbuildInterfaceDynamic(0), [](const ControlRequest& c) { EXPECT_EQ(c.interfaceMode, 2); } },
        { "clear errors", ZbuildInterfaceStatisticsClearErrors(), [](const ControlRequest& c) { EXPECT_TRUE(c.set); } },
        { "reset", ZbuildSystemReset(),
          [](const ControlRequest& c) { EXPECT_TRUE(c.head.type == ZDANTE_MSG_SYS_RESET && c.resetMode == 0); } },
        { "plain interface query", ZbuildQuery(ZDANTE_MSG_INTERFACE_QUERY),
          [](const ControlRequest& c) { EXPECT_TRUE(c.isQuery && c.head.parameter == queryParameter); } },
    };
    for (const auto& c : cases)
    {
        ControlRequest read;
        ASSERT_TRUE(ZreadControl(c.body.data(), c.body.size(), read)) << c.name;
        c.check(read);
        EXPECT_EQ(ZbuildControl(read), c.body) << c.name;
        // Every cut that leaves more than the head but less than the layout is refused.
        for (std::size_t cut = headSize + 1; cut < c.body.size(); ++cut)
        {
            const Bytes shorter(c.body.begin(), c.body.begin() + (std::ptrdiff_t) cut);
            EXPECT_FALSE(ZreadControl(shorter.data(), shorter.size(), read)) << c.name << " cut at " << cut;
        }
    }
}
