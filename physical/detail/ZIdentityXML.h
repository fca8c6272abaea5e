#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <cstring>

/** Readers and writers of identity attributes. Each reader leaves its target unchanged when the
    attribute is absent; a malformed address or MAC is logged and also leaves it unchanged. */
namespace ZIdentityXML
{
void readText(const juce::XmlElement& element, const juce::String& key, juce::String& target);
void readInt(const juce::XmlElement& element, const juce::String& key, int& target);
void readInt64(const juce::XmlElement& element, const juce::String& key, juce::int64& target);
void readBool(const juce::XmlElement& element, const juce::String& key, bool& target);
/** Integers clamped into the range of the target type. */
void readByte(const juce::XmlElement& element, const juce::String& key, std::uint8_t& target);
void readUInt16(const juce::XmlElement& element, const juce::String& key, std::uint16_t& target);
void readUInt32(const juce::XmlElement& element, const juce::String& key, std::uint32_t& target);
/** A dotted IPv4 text into four bytes (and its text, when given). */
void readAddress(const juce::XmlElement& element, const juce::String& key, std::uint8_t* bytes,
                 juce::String* text = nullptr);
void readMac(const juce::XmlElement& element, const juce::String& key, std::uint8_t* mac);
/** Blank-separated decimals. */
void readInt64List(const juce::XmlElement& element, const juce::String& key, juce::Array<juce::int64>& target);

juce::String address(const juce::String& key, const std::uint8_t* bytes);
juce::String mac(const juce::String& key, const std::uint8_t* bytes);
juce::String int64List(const juce::String& key, const juce::Array<juce::int64>& values);
juce::String unsignedValue(const juce::String& key, std::uint32_t value);

/** Copies N bytes into a fixed field, or clears it for a null pointer. */
template <size_t N>
void copyOrClear(std::array<std::uint8_t, N>& target, const std::uint8_t* bytes) noexcept
{
    if (bytes != nullptr)
        std::memcpy(target.data(), bytes, N);
    else
        target.fill(0);
}
} // namespace ZIdentityXML
