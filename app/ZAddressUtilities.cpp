#include "app/ZAddressUtilities.h"

#include "app/ZTextUtilities.h"
#include "platform/ZNetworkInterfaces.h"
#include "text/ZTextLookup.h"

#include <cstring>

namespace
{
constexpr int messageAddressIsZero = 351;
constexpr int messageGatewayOutsideSubnet = 352;

/** One field of a dotted address: digits, an optional leading "-", at least one digit, 0..255. */
bool parseAddressField(const juce::String& field, std::uint8_t& byte)
{
    if (field.isEmpty())
        return false;

    int value = 0;
    bool negative = false;
    bool anyDigit = false;
    int index = 0;
    for (auto p = field.getCharPointer(); ! p.isEmpty(); ++p, ++index)
    {
        const auto c = *p;
        if (c == '-' && index == 0)
        {
            negative = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        anyDigit = true;
        value = value * 10 + (c - '0');
        if (value > 255)
            return false; // also keeps the running value from overflowing
    }

    if (! anyDigit || (negative && value != 0))
        return false;

    byte = static_cast<std::uint8_t>(value);
    return true;
}

bool isZeroAddress(const std::uint8_t* address) noexcept
{
    return address == nullptr || (address[0] == 0 && address[1] == 0 && address[2] == 0 && address[3] == 0);
}
} // namespace

juce::String ZipToText(const std::uint8_t* address)
{
    if (address == nullptr)
        return {};

    return juce::String(address[0]) + "." + juce::String(address[1]) + "." + juce::String(address[2]) + "."
           + juce::String(address[3]);
}

bool ZparseIPText(const juce::String& text, std::uint8_t* address)
{
    std::uint8_t bytes[4] = {};
    bool ok = true;
    int start = 0;

    for (int field = 0; field < 3 && ok; ++field)
    {
        const int dot = text.indexOfChar(start, '.');
        ok = dot > start && parseAddressField(text.substring(start, dot), bytes[field]);
        start = dot + 1;
    }

    ok = ok && parseAddressField(text.substring(start), bytes[3]);

    if (! ok)
        std::memset(bytes, 0, sizeof(bytes));

    if (address != nullptr)
        std::memcpy(address, bytes, sizeof(bytes));

    return ok && address != nullptr;
}

std::uint32_t ZparseIPToInt(const juce::String& text)
{
    std::uint8_t bytes[4] = {};
    return ZparseIPText(text, bytes) ? ZipBytesToInt(bytes) : 0u;
}

std::uint32_t ZipBytesToInt(const std::uint8_t* address) noexcept
{
    if (address == nullptr)
        return 0;

    return (std::uint32_t(address[0]) << 24) | (std::uint32_t(address[1]) << 16) | (std::uint32_t(address[2]) << 8)
           | std::uint32_t(address[3]);
}

juce::String ZipIntToText(std::uint32_t address)
{
    std::uint8_t bytes[4];
    ZwriteUInt32BigEndian(address, bytes);
    return ZipToText(bytes);
}

bool ZisSameIPAddress(const std::uint8_t* first, const std::uint8_t* second) noexcept
{
    if (first == nullptr || second == nullptr)
        return first == second;
    return std::memcmp(first, second, 4) == 0;
}

bool ZisSameSubnet(const std::uint8_t* first, const std::uint8_t* second, const std::uint8_t* mask) noexcept
{
    if (first == nullptr || second == nullptr || mask == nullptr)
        return false;

    for (int i = 0; i < 4; ++i)
        if ((first[i] & mask[i]) != (second[i] & mask[i]))
            return false;
    return true;
}

bool ZisInSameSubnetAsAny(const std::uint8_t* address, const std::uint8_t* mask, const juce::StringArray& addresses)
{
    for (const auto& text : addresses)
    {
        std::uint8_t other[4];
        if (ZparseIPText(text, other) && ZisSameSubnet(address, other, mask))
            return true;
    }
    return false;
}

bool ZcheckIPSettings(const std::uint8_t* ip, const std::uint8_t* gateway, const std::uint8_t* subnetMask, bool dhcp,
                      juce::String& messageText)
{
    if (dhcp)
        return true;

    if (isZeroAddress(ip) || isZeroAddress(gateway) || isZeroAddress(subnetMask))
    {
        messageText = ZgetMessageText(messageAddressIsZero);
        return false;
    }

    if (! ZisSameSubnet(ip, gateway, subnetMask))
    {
        messageText = ZgetMessageText(messageGatewayOutsideSubnet);
        return false;
    }

    return true;
}

bool ZisUsableInterfaceAddress(const std::uint8_t* address) noexcept
{
    if (address == nullptr || isZeroAddress(address))
        return false;
    if (address[0] == 127 && address[1] == 0 && address[2] == 0 && address[3] == 1)
        return false;
    return ! (address[0] >= 224 && address[0] <= 239);
}

void ZfindNetworkInterfaces(juce::StringArray& addresses)
{
    addresses.clear();
    for (const auto& address : ZlistIPv4InterfaceAddresses())
        if (ZisUsableInterfaceAddress(address.data()))
            addresses.add(ZipToText(address.data()));
}

//==============================================================================
bool ZparseMACText(const juce::String& text, std::uint8_t* mac)
{
    std::uint8_t bytes[6] = {};
    bool ok = true;
    auto p = text.getCharPointer();

    for (int pair = 0; pair < 6 && ok; ++pair)
    {
        const int high = ZhexDigitValue(*p);
        if (high < 0)
        {
            ok = false;
            break;
        }
        ++p;
        const int low = ZhexDigitValue(*p);
        if (low < 0)
        {
            ok = false;
            break;
        }
        ++p;
        bytes[pair] = static_cast<std::uint8_t>((high << 4) | low);

        if (pair < 5)
        {
            const auto separator = *p;
            if (separator != ':' && separator != '-')
                ok = false;
            else
                ++p;
        }
    }

    if (! ok)
        std::memset(bytes, 0, sizeof(bytes));

    if (mac != nullptr)
        std::memcpy(mac, bytes, sizeof(bytes));

    return ok && mac != nullptr;
}

juce::String ZmacToText(const std::uint8_t* mac)
{
    if (mac == nullptr)
        return {};

    juce::String text;
    for (int i = 0; i < 6; ++i)
    {
        if (i > 0)
            text << "-";
        text << juce::String::toHexString(mac[i]).paddedLeft('0', 2).toUpperCase();
    }
    return text;
}

juce::String ZmacToPlainText(const std::uint8_t* mac)
{
    return ZmacToText(mac).removeCharacters("-");
}

juce::int64 ZmacToInt64(const std::uint8_t* mac) noexcept
{
    if (mac == nullptr)
        return 0;

    juce::int64 value = 0;
    for (int i = 0; i < 6; ++i)
        value = (value << 8) | mac[i];
    return value;
}

void Zint64ToMac(juce::int64 value, std::uint8_t* mac) noexcept
{
    if (mac == nullptr)
        return;

    for (int i = 5; i >= 0; --i)
    {
        mac[i] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

bool ZisMACTextShape(const juce::String& text)
{
    if (text.length() != 17)
        return false;

    for (int position : { 2, 5, 8, 11, 14 })
        if (text[position] != '-')
            return false;
    return true;
}

//==============================================================================
void ZwriteUInt32LittleEndian(std::uint32_t value, std::uint8_t* bytes) noexcept
{
    if (bytes == nullptr)
        return;
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void ZwriteUInt32BigEndian(std::uint32_t value, std::uint8_t* bytes) noexcept
{
    if (bytes == nullptr)
        return;
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * (3 - i)));
}

void ZwriteUInt48BigEndian(std::uint32_t low, std::uint16_t high, std::uint8_t* bytes) noexcept
{
    if (bytes == nullptr)
        return;
    bytes[0] = static_cast<std::uint8_t>(high >> 8);
    bytes[1] = static_cast<std::uint8_t>(high);
    ZwriteUInt32BigEndian(low, bytes + 2);
}

void ZreverseBytes32(std::uint8_t* bytes) noexcept
{
    if (bytes == nullptr)
        return;
    std::swap(bytes[0], bytes[3]);
    std::swap(bytes[1], bytes[2]);
}
