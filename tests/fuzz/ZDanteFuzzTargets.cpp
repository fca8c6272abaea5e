#include "ZDanteFuzzTargets.h"

#include "dante/ZDanteNetworkFixture.h"
#include "dante/layer/ZDanteConmonBody.h"
#include "dante/layer/ZDanteSimulatedNetwork.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace ZFuzz
{
namespace
{
using namespace ZDanteConmonBody;

/** Reads a body into its value and builds the value again; false when the reader refuses it. */
using StatusReading = std::function<bool(const std::uint8_t*, std::size_t, Bytes&)>;

template <typename Value, typename Reader, typename Builder>
StatusReading statusReading(Reader reader, Builder builder)
{
    return [reader, builder](const std::uint8_t* data, std::size_t size, Bytes& built)
    {
        Value value {};
        if (! reader(data, size, value))
            return false;
        built = builder(value);
        return true;
    };
}

const std::vector<std::pair<const char*, StatusReading>>& danteStatusReadings()
{
    static const std::vector<std::pair<const char*, StatusReading>> readings {
        { "interface", statusReading<std::vector<InterfaceEntry>>(ZreadInterfaceStatus, ZbuildInterfaceStatus) },
        { "clocking", statusReading<ClockingStatus>(ZreadClockingStatus, ZbuildClockingStatus) },
        { "statistics",
          statusReading<std::vector<InterfaceStatistics>>(ZreadInterfaceStatistics, ZbuildInterfaceStatistics) },
        { "versions", statusReading<VersionsStatus>(ZreadVersionsStatus, ZbuildVersionsStatus) },
        { "rates", statusReading<ValuesStatus>(ZreadSamplingRateStatus, ZbuildSamplingRateStatus) },
        { "encodings", statusReading<ValuesStatus>(ZreadEncodingStatus, ZbuildEncodingStatus) },
        { "manufacturer", statusReading<ManufacturerStatus>(ZreadManufacturerStatus, ZbuildManufacturerStatus) },
        { "control", statusReading<ControlRequest>(ZreadControl, ZbuildControl) },
    };
    return readings;
}
} // namespace

std::string ZrunDanteStatusTarget(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return {};

    // An exact copy on the heap, so a read past the input is caught.
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[std::max<std::size_t>(size, 1)]);
    std::memcpy(bytes.get(), data, size);

    Head head;
    ZreadHead(bytes.get(), size, head);
    for (const auto& [kind, reading] : danteStatusReadings())
    {
        Bytes built;
        if (! reading(bytes.get(), size, built))
            continue;
        Bytes again;
        if (! reading(built.data(), built.size(), again))
            return std::string("a built ") + kind + " body is refused by its reader";
        if (again != built)
            return std::string("a ") + kind + " body does not build to the same bytes twice";
    }
    return {};
}

void ZwriteDanteStatusSeeds(const juce::File& folder)
{
    auto write = [&folder](const char* name, const Bytes& body)
    { folder.getChildFile(name).replaceWithData(body.data(), body.size()); };

    InterfaceEntry entry;
    entry.flags = 0x1;
    entry.mac = { 0x00, 0x1D, 0xC1, 0x0A, 0x0B, 0x0C };
    entry.address = 0x0A4D0002;
    entry.mask = 0xFFFFFF00;
    entry.gateway = 0x0A4D0001;
    entry.linkSpeed = 1000;
    write("interface", ZbuildInterfaceStatus({ entry, entry }));

    ClockingStatus clocking;
    clocking.clockState = 3;
    clocking.preferredLeader = true;
    clocking.portStates = { 9, 6 };
    write("clocking", ZbuildClockingStatus(clocking));
    write("statistics", ZbuildInterfaceStatistics({ { 1000, 2000, 3, 4, 1 }, { 5, 6, 7, 8, 0 } }));

    VersionsStatus versions;
    versions.formatVersion = currentFormatVersion;
    versions.software = { 4, 2, 13, 7 };
    versions.capabilityMask = 2;
    versions.modelName = "Stage Box 16";
    write("versions", ZbuildVersionsStatus(versions));
    write("rates", ZbuildSamplingRateStatus({ 48000, { 44100, 48000, 96000 } }));
    write("encodings", ZbuildEncodingStatus({ 24, { 16, 24, 32 } }));

    ManufacturerStatus maker;
    maker.hasName = maker.hasProductType = true;
    maker.name = "Zanvor";
    maker.productType = "DSP-8";
    maker.productVersion = 0x0102000A;
    maker.manufacturerId = 0x5A616E766F720000;
    write("manufacturer", ZbuildManufacturerStatus(maker));
    write("query", ZbuildQuery(ZDANTE_MSG_VERSIONS_QUERY));
    write("static", ZbuildInterfaceStatic(1, 0x0A4D0002, 0xFFFFFF00, 0x0A4D0001, 0x0A4D00FE));
    write("clocking-control", ZbuildClockingFollowerOnly(true));
}

std::string ZrunDanteNetworkTarget(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return {};
    ZDanteSimulatedNetwork network;
    if (! ZDanteSimulatedNetwork::ZloadBytes(data, size, "fuzz input", network))
        return {};
    juce::StringArray names;
    for (const auto& device : network.devices)
    {
        if (device.name.isEmpty() || names.contains(device.name))
            return "a device without a name or with a name used twice";
        names.add(device.name);
        if (device.transmit.size() > (std::size_t) ZDanteSimulatedNetwork::maxChannels
            || device.receive.size() > (std::size_t) ZDanteSimulatedNetwork::maxChannels)
            return "more than 128 channel slots";
        if (device.interfaceCount < 0 || device.interfaceCount > ZDanteSimulatedNetwork::maxInterfaces)
            return "an interface count outside 0..2";
        if (device.samplingRates.supported.size() > maxValues || device.clocking.portStates.size() > maxPorts)
            return "a list over its limit";
    }
    return {};
}

void ZwriteDanteNetworkSeeds(const juce::File& folder)
{
    folder.getChildFile("network.xml").replaceWithText(twoDeviceNetwork);
}
} // namespace ZFuzz
