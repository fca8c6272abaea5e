#include "dante/layer/ZDanteConmonBody.h"

#include "app/ZXMLReader.h"

namespace ZDanteConmonBody
{
namespace
{
/** Reads big-endian values from a body; every read checks the bytes left first, and a failed read
    leaves the cursor failed for good, so a reader checks once at the end. */
class BodyCursor
{
public:
    BodyCursor(const std::uint8_t* bytes, std::size_t size) noexcept
        : data(bytes), length(bytes != nullptr && size <= maxBodySize ? size : 0)
    {
        failed = bytes == nullptr || size > maxBodySize;
    }

    bool ok() const noexcept { return ! failed; }
    bool atEnd() const noexcept { return ! failed && position == length; }
    std::size_t left() const noexcept { return failed ? 0 : length - position; }

    std::uint64_t unsignedValue(int bytes) noexcept
    {
        if (! take((std::size_t) bytes))
            return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | data[position - (std::size_t) bytes + (std::size_t) i];
        return value;
    }

    std::uint8_t u8() noexcept { return (std::uint8_t) unsignedValue(1); }
    std::uint16_t u16() noexcept { return (std::uint16_t) unsignedValue(2); }
    std::uint32_t u32() noexcept { return (std::uint32_t) unsignedValue(4); }
    juce::int64 i64() noexcept { return (juce::int64) unsignedValue(8); }

    MacAddress mac() noexcept
    {
        MacAddress bytes {};
        if (take(bytes.size()))
            std::copy(data + position - bytes.size(), data + position, bytes.begin());
        return bytes;
    }

    juce::String text() noexcept
    {
        const auto size = (std::size_t) u16();
        if (size > maxTextBytes || ! take(size))
        {
            failed = true;
            return {};
        }
        const auto* start = reinterpret_cast<const char*>(data + position - size);
        // Shortest forms only and no zero byte, so the text builds back to the same bytes.
        if (ZXMLReader::ZfindInvalidUTF8(start, size) != size)
        {
            failed = true;
            return {};
        }
        return juce::String::fromUTF8(start, (int) size);
    }

    /** A list count, refused when it is above the limit or its entries cannot fit in what is left. */
    std::size_t count(std::size_t limit, std::size_t entrySize) noexcept
    {
        const auto n = (std::size_t) u16();
        if (n > limit || n * entrySize > left())
        {
            failed = true;
            return 0;
        }
        return n;
    }

    void skip(std::size_t bytes) noexcept { take(bytes); }

private:
    bool take(std::size_t bytes) noexcept
    {
        if (failed || bytes > length - position)
        {
            failed = true;
            return false;
        }
        position += bytes;
        return true;
    }

    const std::uint8_t* data;
    std::size_t length;
    std::size_t position = 0;
    bool failed = false;
};

class BodyWriter
{
public:
    BodyWriter(std::uint16_t type, std::uint32_t parameter = 0, std::uint16_t formatVersion = currentFormatVersion)
    {
        u16(formatVersion);
        u16(type);
        u32(parameter);
    }

    BodyWriter& unsignedValue(std::uint64_t value, int bytes)
    {
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            bytes_.push_back((std::uint8_t)(value >> shift));
        return *this;
    }

    BodyWriter& u8(std::uint32_t value) { return unsignedValue(value, 1); }
    BodyWriter& u16(std::uint32_t value) { return unsignedValue(value, 2); }
    BodyWriter& u32(std::uint32_t value) { return unsignedValue(value, 4); }
    BodyWriter& i64(juce::int64 value) { return unsignedValue((std::uint64_t) value, 8); }
    BodyWriter& mac(const MacAddress& value)
    {
        bytes_.insert(bytes_.end(), value.begin(), value.end());
        return *this;
    }

    /** Cut to maxTextBytes at a character boundary, so the reader takes back what was written. */
    BodyWriter& text(const juce::String& value)
    {
        const auto utf8 = value.toStdString();
        std::size_t size = std::min(utf8.size(), maxTextBytes);
        while (size > 0 && size < utf8.size() && (((std::uint8_t) utf8[size]) & 0xC0) == 0x80)
            --size;
        u16((std::uint32_t) size);
        bytes_.insert(bytes_.end(), utf8.begin(), utf8.begin() + (std::ptrdiff_t) size);
        return *this;
    }

    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

/** The head, checked for the expected type. */
bool readTypedHead(BodyCursor& cursor, std::uint16_t type, Head* head = nullptr)
{
    Head read;
    read.formatVersion = cursor.u16();
    read.type = cursor.u16();
    read.parameter = cursor.u32();
    if (head != nullptr)
        *head = read;
    return cursor.ok() && read.type == type;
}

template <typename Output>
bool finishReading(const BodyCursor& cursor, Output& output, Output&& read)
{
    // Trailing bytes are allowed (a newer format may add fields); a failed read is not.
    if (! cursor.ok())
    {
        output = Output {};
        return false;
    }
    output = std::move(read);
    return true;
}

bool readValues(const std::uint8_t* body, std::size_t length, std::uint16_t type, int valueBytes, ValuesStatus& status)
{
    BodyCursor cursor(body, length);
    ValuesStatus read;
    if (readTypedHead(cursor, type))
    {
        read.current = (juce::int64) cursor.unsignedValue(valueBytes);
        const auto n = cursor.count(maxValues, (std::size_t) valueBytes);
        for (std::size_t i = 0; i < n; ++i)
            read.supported.push_back((juce::int64) cursor.unsignedValue(valueBytes));
    }
    else
        cursor.skip(maxBodySize + 1);
    return finishReading(cursor, status, std::move(read));
}

Bytes buildValues(std::uint16_t type, int valueBytes, const ValuesStatus& status)
{
    BodyWriter writer(type);
    writer.unsignedValue((std::uint64_t) status.current, valueBytes);
    const auto n = std::min(status.supported.size(), maxValues);
    writer.u16((std::uint32_t) n);
    for (std::size_t i = 0; i < n; ++i)
        writer.unsignedValue((std::uint64_t) status.supported[i], valueBytes);
    return writer.take();
}

Bytes buildSetValue(std::uint16_t type, bool set, std::uint32_t value)
{
    return BodyWriter(type).u8(set ? 1 : 0).u8(0).u16(0).u32(value).take();
}

Bytes buildClocking(std::uint8_t which, std::uint8_t followerOnly, std::uint8_t preferred)
{
    return BodyWriter(ZDANTE_MSG_CLOCKING_CONTROL).u8(which).u8(followerOnly).u8(preferred).u8(0).take();
}

Bytes buildInterface(std::uint8_t mode, int interfaceNumber, std::uint32_t address, std::uint32_t mask,
                     std::uint32_t dnsServer, std::uint32_t gateway)
{
    // The writer puts the most significant byte first, which is network order for these numbers.
    return BodyWriter(ZDANTE_MSG_INTERFACE_QUERY)
        .u8(mode)
        .u8((std::uint32_t) juce::jlimit(0, 255, interfaceNumber))
        .u16(0)
        .u32(address)
        .u32(mask)
        .u32(dnsServer)
        .u32(gateway)
        .take();
}

constexpr std::size_t interfaceEntrySize = 2 + 6 + 5 * 4;
constexpr std::size_t statisticsEntrySize = 4 * 4 + 2;
} // namespace

bool ZreadHead(const std::uint8_t* body, std::size_t length, Head& head)
{
    BodyCursor cursor(body, length);
    Head read;
    read.formatVersion = cursor.u16();
    read.type = cursor.u16();
    read.parameter = cursor.u32();
    return finishReading(cursor, head, std::move(read));
}

bool ZreadInterfaceStatus(const std::uint8_t* body, std::size_t length, std::vector<InterfaceEntry>& entries)
{
    BodyCursor cursor(body, length);
    std::vector<InterfaceEntry> read;
    if (! readTypedHead(cursor, ZDANTE_MSG_INTERFACE_STATUS))
        cursor.skip(maxBodySize + 1);
    const auto n = cursor.count(maxInterfaces, interfaceEntrySize);
    for (std::size_t i = 0; i < n; ++i)
    {
        InterfaceEntry entry;
        entry.flags = cursor.u16();
        entry.mac = cursor.mac();
        entry.address = cursor.u32();
        entry.mask = cursor.u32();
        entry.gateway = cursor.u32();
        entry.dnsServer = cursor.u32();
        entry.linkSpeed = cursor.u32();
        read.push_back(entry);
    }
    return finishReading(cursor, entries, std::move(read));
}

bool ZreadClockingStatus(const std::uint8_t* body, std::size_t length, ClockingStatus& status)
{
    BodyCursor cursor(body, length);
    ClockingStatus read;
    if (! readTypedHead(cursor, ZDANTE_MSG_CLOCKING_STATUS))
        cursor.skip(maxBodySize + 1);
    read.clockState = cursor.u16();
    read.preferredLeader = cursor.u8() != 0;
    cursor.skip(1);
    read.firstValue = (std::int32_t) cursor.u32();
    read.secondValue = (std::int32_t) cursor.u32();
    read.thirdValue = (std::int16_t) cursor.u16();
    const auto n = cursor.count(maxPorts, 2);
    for (std::size_t i = 0; i < n; ++i)
        read.portStates.push_back(cursor.u16());
    return finishReading(cursor, status, std::move(read));
}

bool ZreadInterfaceStatistics(const std::uint8_t* body, std::size_t length, std::vector<InterfaceStatistics>& entries)
{
    BodyCursor cursor(body, length);
    std::vector<InterfaceStatistics> read;
    if (! readTypedHead(cursor, ZDANTE_MSG_IFSTATS_STATUS))
        cursor.skip(maxBodySize + 1);
    const auto n = cursor.count(maxInterfaces, statisticsEntrySize);
    for (std::size_t i = 0; i < n; ++i)
    {
        InterfaceStatistics entry;
        entry.txUtilisation = cursor.u32();
        entry.rxUtilisation = cursor.u32();
        entry.txErrors = cursor.u32();
        entry.rxErrors = cursor.u32();
        entry.flags = cursor.u16();
        read.push_back(entry);
    }
    return finishReading(cursor, entries, std::move(read));
}

bool ZreadVersionsStatus(const std::uint8_t* body, std::size_t length, VersionsStatus& status)
{
    BodyCursor cursor(body, length);
    VersionsStatus read;
    Head head;
    if (! readTypedHead(cursor, ZDANTE_MSG_VERSIONS_STATUS, &head))
        cursor.skip(maxBodySize + 1);
    read.formatVersion = head.formatVersion;
    for (auto* version : { &read.software, &read.firmware })
    {
        version->major = cursor.u8();
        version->minor = cursor.u8();
        version->bugfix = cursor.u16();
        version->build = cursor.u32();
    }
    if (head.formatVersion >= 0x200)
        read.capabilityMask = cursor.u32();
    if (head.formatVersion >= 0x70C)
        read.modelName = cursor.text();
    return finishReading(cursor, status, std::move(read));
}

bool ZreadSamplingRateStatus(const std::uint8_t* body, std::size_t length, ValuesStatus& status)
{
    return readValues(body, length, ZDANTE_MSG_SRATE_STATUS, 4, status);
}

bool ZreadEncodingStatus(const std::uint8_t* body, std::size_t length, ValuesStatus& status)
{
    return readValues(body, length, ZDANTE_MSG_ENC_STATUS, 2, status);
}

bool ZreadManufacturerStatus(const std::uint8_t* body, std::size_t length, ManufacturerStatus& status)
{
    BodyCursor cursor(body, length);
    ManufacturerStatus read;
    if (! readTypedHead(cursor, ZDANTE_MSG_MANF_VERSIONS_STATUS))
        cursor.skip(maxBodySize + 1);
    const auto present = cursor.u16();
    read.productVersion = cursor.u32();
    read.hasName = (present & 0x1) != 0;
    read.hasProductType = (present & 0x2) != 0;
    if (read.hasName)
        read.name = cursor.text();
    if (read.hasProductType)
        read.productType = cursor.text();
    if ((present & 0x4) != 0)
        read.manufacturerId = cursor.i64();
    if ((present & 0x8) != 0)
        read.modelId = cursor.i64();
    return finishReading(cursor, status, std::move(read));
}

bool ZreadControl(const std::uint8_t* body, std::size_t length, ControlRequest& request)
{
    BodyCursor cursor(body, length);
    ControlRequest read;
    read.head.formatVersion = cursor.u16();
    read.head.type = cursor.u16();
    read.head.parameter = cursor.u32();
    read.isQuery = cursor.atEnd();
    if (read.isQuery)
        return finishReading(cursor, request, std::move(read));
    switch (read.head.type)
    {
        case ZDANTE_MSG_SRATE_CONTROL:
        case ZDANTE_MSG_ENC_CONTROL:
            read.set = cursor.u8() != 0;
            cursor.skip(3);
            read.value = cursor.u32();
            break;
        case ZDANTE_MSG_CLOCKING_CONTROL:
            read.clockingFlags = cursor.u8();
            read.followerOnly = cursor.u8() != 0;
            read.preferredLeader = cursor.u8();
            cursor.skip(1);
            break;
        case ZDANTE_MSG_INTERFACE_QUERY:
            read.interfaceMode = cursor.u8();
            read.interfaceNumber = cursor.u8();
            cursor.skip(2);
            read.address = cursor.u32();
            read.mask = cursor.u32();
            read.dnsServer = cursor.u32();
            read.gateway = cursor.u32();
            break;
        case ZDANTE_MSG_IFSTATS_QUERY:
            read.set = cursor.u8() != 0;
            break;
        case ZDANTE_MSG_SYS_RESET:
            read.resetMode = cursor.u8();
            break;
        default:
            break;
    }
    return finishReading(cursor, request, std::move(read));
}

Bytes ZbuildControl(const ControlRequest& request)
{
    BodyWriter writer(request.head.type, request.head.parameter, request.head.formatVersion);
    if (request.isQuery)
        return writer.take();
    switch (request.head.type)
    {
        case ZDANTE_MSG_SRATE_CONTROL:
        case ZDANTE_MSG_ENC_CONTROL:
            writer.u8(request.set ? 1 : 0).u8(0).u16(0).u32(request.value);
            break;
        case ZDANTE_MSG_CLOCKING_CONTROL:
            writer.u8(request.clockingFlags).u8(request.followerOnly ? 1 : 0).u8(request.preferredLeader).u8(0);
            break;
        case ZDANTE_MSG_INTERFACE_QUERY:
            writer.u8(request.interfaceMode)
                .u8((std::uint32_t) juce::jlimit(0, 255, request.interfaceNumber))
                .u16(0)
                .u32(request.address)
                .u32(request.mask)
                .u32(request.dnsServer)
                .u32(request.gateway);
            break;
        case ZDANTE_MSG_IFSTATS_QUERY:
            writer.u8(request.set ? 1 : 0);
            break;
        case ZDANTE_MSG_SYS_RESET:
            writer.u8(request.resetMode);
            break;
        default:
            break;
    }
    return writer.take();
}

//==================================================================================================

Bytes ZbuildSamplingRateControl(std::uint32_t rate)
{
    return buildSetValue(ZDANTE_MSG_SRATE_CONTROL, true, rate);
}
Bytes ZbuildSamplingRateQuery()
{
    return buildSetValue(ZDANTE_MSG_SRATE_CONTROL, false, 0);
}
Bytes ZbuildEncodingControl(std::uint16_t encoding)
{
    return buildSetValue(ZDANTE_MSG_ENC_CONTROL, true, encoding);
}
Bytes ZbuildEncodingQuery()
{
    return buildSetValue(ZDANTE_MSG_ENC_CONTROL, false, 0);
}
Bytes ZbuildClockingFollowerOnly(bool followerOnly)
{
    return buildClocking(0x1, followerOnly ? 1 : 0, 0);
}
Bytes ZbuildClockingPreferredLeader(std::uint8_t preferred)
{
    return buildClocking(0x2, 0, preferred);
}
Bytes ZbuildClockingQuery()
{
    return buildClocking(0, 0, 0);
}

Bytes ZbuildInterfaceStatic(int interfaceNumber, std::uint32_t address, std::uint32_t mask, std::uint32_t dnsServer,
                            std::uint32_t gateway)
{
    return buildInterface(1, interfaceNumber, address, mask, dnsServer, gateway);
}

Bytes ZbuildInterfaceDynamic(int interfaceNumber)
{
    return buildInterface(2, interfaceNumber, 0, 0, 0, 0);
}
Bytes ZbuildInterfaceStatisticsClearErrors()
{
    return BodyWriter(ZDANTE_MSG_IFSTATS_QUERY).u8(1).take();
}
Bytes ZbuildInterfaceStatisticsQuery()
{
    return BodyWriter(ZDANTE_MSG_IFSTATS_QUERY).u8(0).take();
}
Bytes ZbuildSystemReset()
{
    return BodyWriter(ZDANTE_MSG_SYS_RESET, queryParameter).u8(0).take();
}
Bytes ZbuildQuery(std::uint16_t type)
{
    return BodyWriter(type, queryParameter).take();
}

Bytes ZbuildInterfaceStatus(const std::vector<InterfaceEntry>& entries)
{
    BodyWriter writer(ZDANTE_MSG_INTERFACE_STATUS);
    const auto n = std::min(entries.size(), maxInterfaces);
    writer.u16((std::uint32_t) n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto& entry = entries[i];
        writer.u16(entry.flags)
            .mac(entry.mac)
            .u32(entry.address)
            .u32(entry.mask)
            .u32(entry.gateway)
            .u32(entry.dnsServer)
            .u32(entry.linkSpeed);
    }
    return writer.take();
}

Bytes ZbuildClockingStatus(const ClockingStatus& status)
{
    BodyWriter writer(ZDANTE_MSG_CLOCKING_STATUS);
    writer.u16(status.clockState)
        .u8(status.preferredLeader ? 1 : 0)
        .u8(0)
        .u32((std::uint32_t) status.firstValue)
        .u32((std::uint32_t) status.secondValue)
        .u16((std::uint16_t) status.thirdValue);
    const auto n = std::min(status.portStates.size(), maxPorts);
    writer.u16((std::uint32_t) n);
    for (std::size_t i = 0; i < n; ++i)
        writer.u16(status.portStates[i]);
    return writer.take();
}

Bytes ZbuildInterfaceStatistics(const std::vector<InterfaceStatistics>& entries)
{
    BodyWriter writer(ZDANTE_MSG_IFSTATS_STATUS);
    const auto n = std::min(entries.size(), maxInterfaces);
    writer.u16((std::uint32_t) n);
    for (std::size_t i = 0; i < n; ++i)
        writer.u32(entries[i].txUtilisation)
            .u32(entries[i].rxUtilisation)
            .u32(entries[i].txErrors)
            .u32(entries[i].rxErrors)
            .u16(entries[i].flags);
    return writer.take();
}

Bytes ZbuildVersionsStatus(const VersionsStatus& status)
{
    BodyWriter writer(ZDANTE_MSG_VERSIONS_STATUS, 0, status.formatVersion);
    for (const auto* version : { &status.software, &status.firmware })
        writer.u8(version->major).u8(version->minor).u16(version->bugfix).u32(version->build);
    if (status.formatVersion >= 0x200)
        writer.u32(status.capabilityMask);
    if (status.formatVersion >= 0x70C)
        writer.text(status.modelName);
    return writer.take();
}

Bytes ZbuildSamplingRateStatus(const ValuesStatus& status)
{
    return buildValues(ZDANTE_MSG_SRATE_STATUS, 4, status);
}
Bytes ZbuildEncodingStatus(const ValuesStatus& status)
{
    return buildValues(ZDANTE_MSG_ENC_STATUS, 2, status);
}

Bytes ZbuildManufacturerStatus(const ManufacturerStatus& status)
{
    BodyWriter writer(ZDANTE_MSG_MANF_VERSIONS_STATUS);
    const std::uint32_t present = (status.hasName ? 0x1u : 0u) | (status.hasProductType ? 0x2u : 0u) | 0x4u | 0x8u;
    writer.u16(present).u32(status.productVersion);
    if (status.hasName)
        writer.text(status.name);
    if (status.hasProductType)
        writer.text(status.productType);
    writer.i64(status.manufacturerId).i64(status.modelId);
    return writer.take();
}
} // namespace ZDanteConmonBody
