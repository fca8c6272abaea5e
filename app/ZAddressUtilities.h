#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** IPv4 and MAC address texts and numbers, the static network-settings check, the list of the
    computer's own addresses, and byte writers for fixed binary fields.

    IPv4 addresses are four bytes, first octet first; their number form is
    first << 24 | second << 16 | third << 8 | fourth. MAC addresses are six bytes; their number form
    is the 48-bit big-endian value. Every function takes null pointers for absent addresses and is
    safe from any thread.
*/

/** "192.168.1.10"; empty for a null pointer. */
juce::String ZipToText(const std::uint8_t* address);

/** Parses a dotted IPv4 text. Each field: digits (a "-" only as its first character), value 0 to
    255, leading zeros read as decimal. On failure the bytes are 0 and the result false. */
bool ZparseIPText(const juce::String& text, std::uint8_t* address);

/** The number form of a dotted text, 0 when it is not a valid address. */
std::uint32_t ZparseIPToInt(const juce::String& text);

/** The number form of four bytes, 0 for a null pointer. */
std::uint32_t ZipBytesToInt(const std::uint8_t* address) noexcept;

/** The dotted text of a number form (most significant byte first). */
juce::String ZipIntToText(std::uint32_t address);

/** Byte-wise equality of two addresses (two null pointers are equal). */
bool ZisSameIPAddress(const std::uint8_t* first, const std::uint8_t* second) noexcept;

/** For each byte: first AND mask equals second AND mask. False when any pointer is null. */
bool ZisSameSubnet(const std::uint8_t* first, const std::uint8_t* second, const std::uint8_t* mask) noexcept;

/** Whether the address lies in the same subnet (under mask) as any of the dotted texts. */
bool ZisInSameSubnetAsAny(const std::uint8_t* address, const std::uint8_t* mask, const juce::StringArray& addresses);

/** Checks a device's static network settings. With DHCP set the result is true. Otherwise an
    address 0.0.0.0 gives message 351 and a gateway outside the address's subnet message 352 (from
    the message table in the current language) in messageText, and false. */
bool ZcheckIPSettings(const std::uint8_t* ip, const std::uint8_t* gateway, const std::uint8_t* subnetMask, bool dhcp,
                      juce::String& messageText);

/** The computer's own IPv4 addresses as texts, in the order the system lists them, without
    "127.0.0.1", "0.0.0.0" and multicast addresses (first byte 224 to 239). */
void ZfindNetworkInterfaces(juce::StringArray& addresses);

/** The filter of ZfindNetworkInterfaces: true for an address that it keeps. */
bool ZisUsableInterfaceAddress(const std::uint8_t* address) noexcept;

//==============================================================================
/** Six pairs of hex digits (either case), each but the last followed by ":" or "-"; characters
    after the sixth pair are ignored. On failure the six bytes are 0 and the result false. */
bool ZparseMACText(const juce::String& text, std::uint8_t* mac);

/** "00-1A-2B-3C-4D-5E"; empty for a null pointer. */
juce::String ZmacToText(const std::uint8_t* mac);

/** "001A2B3C4D5E"; empty for a null pointer. */
juce::String ZmacToPlainText(const std::uint8_t* mac);

/** The 48-bit big-endian number of the six bytes; 0 for a null pointer. */
juce::int64 ZmacToInt64(const std::uint8_t* mac) noexcept;

/** The six bytes of a 48-bit number, most significant first. */
void Zint64ToMac(juce::int64 value, std::uint8_t* mac) noexcept;

/** 17 characters with "-" at positions 2, 5, 8, 11 and 14 (the digits are not tested). */
bool ZisMACTextShape(const juce::String& text);

//==============================================================================
/** value as four bytes, least significant first. */
void ZwriteUInt32LittleEndian(std::uint32_t value, std::uint8_t* bytes) noexcept;

/** value as four bytes, most significant first. */
void ZwriteUInt32BigEndian(std::uint32_t value, std::uint8_t* bytes) noexcept;

/** A 48-bit value (32-bit low part, 16-bit high part) as six bytes, most significant first. */
void ZwriteUInt48BigEndian(std::uint32_t low, std::uint16_t high, std::uint8_t* bytes) noexcept;

/** Reverses the four bytes of a 32-bit value in place. */
void ZreverseBytes32(std::uint8_t* bytes) noexcept;
