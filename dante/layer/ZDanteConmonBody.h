#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

/** ConMon message types the program sends and reads. */
enum ZDanteConmonMessageType : std::uint16_t
{
    ZDANTE_MSG_INTERFACE_STATUS = 0x11,
    ZDANTE_MSG_INTERFACE_QUERY = 0x13,
    ZDANTE_MSG_CLOCKING_STATUS = 0x20,
    ZDANTE_MSG_CLOCKING_CONTROL = 0x21,
    ZDANTE_MSG_IFSTATS_STATUS = 0x40,
    ZDANTE_MSG_IFSTATS_QUERY = 0x41,
    ZDANTE_MSG_VERSIONS_STATUS = 0x60,
    ZDANTE_MSG_VERSIONS_QUERY = 0x61,
    ZDANTE_MSG_IDENTIFY_STATUS = 0x62,
    ZDANTE_MSG_IDENTIFY_QUERY = 0x63,
    ZDANTE_MSG_SRATE_STATUS = 0x80,
    ZDANTE_MSG_SRATE_CONTROL = 0x81,
    ZDANTE_MSG_ENC_STATUS = 0x82,
    ZDANTE_MSG_ENC_CONTROL = 0x83,
    ZDANTE_MSG_SYS_RESET = 0x90,
    ZDANTE_MSG_MANF_VERSIONS_STATUS = 0xC0,
    ZDANTE_MSG_MANF_VERSIONS_QUERY = 0xC1,
    ZDANTE_MSG_ROUTING_READY = 0x100,
    ZDANTE_MSG_TX_CHANNEL_CHANGE = 0x101,
    ZDANTE_MSG_RX_CHANNEL_CHANGE = 0x102,
    ZDANTE_MSG_TX_LABEL_CHANGE = 0x103,
    ZDANTE_MSG_RX_FLOW_CHANGE = 0x105,
    ZDANTE_MSG_PROPERTY_CHANGE = 0x106
};

/** The bodies of ConMon messages: what the builders write and the readers accept.

    Every body starts with a head of 8 bytes: format version (16-bit), message type (16-bit) and a
    32-bit parameter. Numbers are big-endian; IPv4 addresses are in network order in the body and
    first-octet-most-significant numbers outside it (see ZDanteLayer.h). Texts are a 16-bit byte
    count and that many bytes of UTF-8 (no zero byte, at most maxTextBytes). Lists are a 16-bit
    count followed by that many entries of fixed size.

    The readers check every count and length against the body before reading: a body that is too
    short, too long for what it says, of another type, or with a list longer than its limit is
    refused (false) and the output is left empty. They never read past `length`.

    Layouts after the head (offsets relative to its end):
    - INTERFACE_STATUS: count, then per interface: flags (16-bit: bit 0 link up, bit 1 set when the
      address is static), MAC (6 bytes), address, mask, gateway, DNS server, link speed (32-bit each).
    - CLOCKING_STATUS: clock state (16-bit), preferred leader (byte), one reserved byte, first and
      second clocking values (32-bit signed: the follower-only flags word and the leader's
      priority), third value (16-bit signed: the clock's domain number), then a count of ports and
      per port its state (16-bit).
    - IFSTATS_STATUS: count, then per interface transmit and receive utilisation (bytes per second),
      transmit and receive errors (32-bit each) and flags (16-bit).
    - VERSIONS_STATUS: software and firmware version, each major (byte), minor (byte), bugfix
      (16-bit), build (32-bit); from format version 0x200 the capability mask (32-bit); from 0x70C
      the model name (text).
    - SRATE_STATUS: current rate (32-bit), count, rates (32-bit each).
    - ENC_STATUS: current encoding (16-bit), count, encodings (16-bit each).
    - MANF_VERSIONS_STATUS: presence flags (16-bit: bit 0 name, bit 1 product type, bit 2
      manufacturer id, bit 3 model id), product version (32-bit), then the present ones in that
      order: name (text), product type (text), manufacturer id, model id (8 bytes each).
    - SRATE_CONTROL / ENC_CONTROL: set flag (byte), three reserved bytes, value (32-bit).
    - CLOCKING_CONTROL: which flags are set (byte: bit 0 follower-only, bit 1 preferred leader),
      follower-only (byte), preferred leader (byte), one reserved byte.
    - INTERFACE_QUERY: mode (byte: 0 query, 1 static, 2 dynamic), interface number (byte), two
      reserved bytes, then address, mask, DNS server, gateway (network order; 0 unless static).
    - IFSTATS_QUERY: clear-errors flag (byte).
    - SYS_RESET: reset mode (byte, 0 = soft reset).
    Any other body (a plain query, the routing change messages) is the head alone.
*/
namespace ZDanteConmonBody
{
constexpr std::uint16_t currentFormatVersion = 0x0710;
constexpr std::size_t headSize = 8;
constexpr std::size_t maxTextBytes = 256;
/** The longest body the readers accept. */
constexpr std::size_t maxBodySize = 4096;
/** List limits: interfaces, clock ports and supported values. */
constexpr std::size_t maxInterfaces = 8;
constexpr std::size_t maxPorts = 8;
constexpr std::size_t maxValues = 64;
/** The parameter of queries and of the reset. */
constexpr std::uint32_t queryParameter = 1000000;

using Bytes = std::vector<std::uint8_t>;
using MacAddress = std::array<std::uint8_t, 6>;

struct Head
{
    std::uint16_t formatVersion = 0;
    std::uint16_t type = 0;
    std::uint32_t parameter = 0;
};

struct InterfaceEntry
{
    std::uint16_t flags = 0;
    MacAddress mac {};
    std::uint32_t address = 0;
    std::uint32_t mask = 0;
    std::uint32_t gateway = 0;
    std::uint32_t dnsServer = 0;
    std::uint32_t linkSpeed = 0;

    bool isLinkUp() const noexcept { return (flags & 0x1) != 0; }
    bool isDHCP() const noexcept { return (flags & 0x2) == 0; }
};

struct ClockingStatus
{
    std::uint16_t clockState = 0;
    bool preferredLeader = false;
    std::int32_t firstValue = 0;
    std::int32_t secondValue = 0;
    std::int16_t thirdValue = 0;
    std::vector<std::uint16_t> portStates;
};

struct InterfaceStatistics
{
    std::uint32_t txUtilisation = 0;
    std::uint32_t rxUtilisation = 0;
    std::uint32_t txErrors = 0;
    std::uint32_t rxErrors = 0;
    std::uint16_t flags = 0;
};

struct Version
{
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    std::uint16_t bugfix = 0;
    std::uint32_t build = 0;
};

struct VersionsStatus
{
    std::uint16_t formatVersion = 0;
    Version software;
    Version firmware;
    std::uint32_t capabilityMask = 0;
    juce::String modelName;
};

struct ValuesStatus
{
    juce::int64 current = 0;
    std::vector<juce::int64> supported;
};

struct ManufacturerStatus
{
    bool hasName = false;
    juce::String name;
    bool hasProductType = false;
    juce::String productType;
    std::uint32_t productVersion = 0;
    juce::int64 manufacturerId = 0;
    juce::int64 modelId = 0;
};

//==================================================================================================
// Readers of outside bytes.

bool ZreadHead(const std::uint8_t* body, std::size_t length, Head& head);
bool ZreadInterfaceStatus(const std::uint8_t* body, std::size_t length, std::vector<InterfaceEntry>& entries);
bool ZreadClockingStatus(const std::uint8_t* body, std::size_t length, ClockingStatus& status);
bool ZreadInterfaceStatistics(const std::uint8_t* body, std::size_t length, std::vector<InterfaceStatistics>& entries);
bool ZreadVersionsStatus(const std::uint8_t* body, std::size_t length, VersionsStatus& status);
bool ZreadSamplingRateStatus(const std::uint8_t* body, std::size_t length, ValuesStatus& status);
bool ZreadEncodingStatus(const std::uint8_t* body, std::size_t length, ValuesStatus& status);
bool ZreadManufacturerStatus(const std::uint8_t* body, std::size_t length, ManufacturerStatus& status);

/** What a control message asks of a device, as the device reads it. A body of the head alone is a
    plain query of its type (`isQuery`). Which fields count depends on the type:
    SRATE_CONTROL / ENC_CONTROL: `set` and `value`; CLOCKING_CONTROL: `clockingFlags` (bit 0
    follower-only, bit 1 preferred leader), `followerOnly`, `preferredLeader`; INTERFACE_QUERY:
    `interfaceMode` (0 query, 1 static, 2 dynamic), `interfaceNumber` and the four addresses
    (first octet most significant); IFSTATS_QUERY: `set` = clear the error counters; SYS_RESET:
    `resetMode`. */
struct ControlRequest
{
    Head head;
    bool isQuery = false;
    bool set = false;
    std::uint32_t value = 0;
    std::uint8_t clockingFlags = 0;
    bool followerOnly = false;
    std::uint8_t preferredLeader = 0;
    std::uint8_t interfaceMode = 0;
    int interfaceNumber = 0;
    std::uint32_t address = 0;
    std::uint32_t mask = 0;
    std::uint32_t dnsServer = 0;
    std::uint32_t gateway = 0;
    std::uint8_t resetMode = 0;
};

/** Reads a control message of any type the program sends; false for a body too short for its
    type's layout. */
bool ZreadControl(const std::uint8_t* body, std::size_t length, ControlRequest& request);
/** Builds the body that ZreadControl reads back as `request`. */
Bytes ZbuildControl(const ControlRequest& request);

//==================================================================================================
// Builders of the control messages the program sends.

Bytes ZbuildSamplingRateControl(std::uint32_t rate);
Bytes ZbuildSamplingRateQuery();
Bytes ZbuildEncodingControl(std::uint16_t encoding);
Bytes ZbuildEncodingQuery();
Bytes ZbuildClockingFollowerOnly(bool followerOnly);
Bytes ZbuildClockingPreferredLeader(std::uint8_t preferred);
Bytes ZbuildClockingQuery();
/** Addresses as first-octet-most-significant numbers; they go into the body in network order. */
Bytes ZbuildInterfaceStatic(int interfaceNumber, std::uint32_t address, std::uint32_t mask, std::uint32_t dnsServer,
                            std::uint32_t gateway);
Bytes ZbuildInterfaceDynamic(int interfaceNumber);
Bytes ZbuildInterfaceStatisticsClearErrors();
Bytes ZbuildInterfaceStatisticsQuery();
Bytes ZbuildSystemReset();
Bytes ZbuildQuery(std::uint16_t type);

//==================================================================================================
// Builders of the status messages devices send (for the simulated network and the tests).

Bytes ZbuildInterfaceStatus(const std::vector<InterfaceEntry>& entries);
Bytes ZbuildClockingStatus(const ClockingStatus& status);
Bytes ZbuildInterfaceStatistics(const std::vector<InterfaceStatistics>& entries);
Bytes ZbuildVersionsStatus(const VersionsStatus& status);
Bytes ZbuildSamplingRateStatus(const ValuesStatus& status);
Bytes ZbuildEncodingStatus(const ValuesStatus& status);
Bytes ZbuildManufacturerStatus(const ManufacturerStatus& status);
} // namespace ZDanteConmonBody
