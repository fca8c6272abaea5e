#include "physical/detail/ZIdentityXML.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"

#include <cstring>
#include <limits>

namespace
{
template <typename T>
void readClamped(const juce::XmlElement& element, const juce::String& key, T& target)
{
    if (! element.hasAttribute(key))
        return;
    target = ZreadIntegerAttribute<T>(element, key, target);
}
} // namespace

namespace ZIdentityXML
{
void readText(const juce::XmlElement& element, const juce::String& key, juce::String& target)
{
    if (element.hasAttribute(key))
        target = element.getStringAttribute(key);
}

void readInt(const juce::XmlElement& element, const juce::String& key, int& target)
{
    readClamped(element, key, target);
}

void readInt64(const juce::XmlElement& element, const juce::String& key, juce::int64& target)
{
    if (element.hasAttribute(key))
        target = ZreadInteger(element.getStringAttribute(key), key);
}

void readBool(const juce::XmlElement& element, const juce::String& key, bool& target)
{
    if (element.hasAttribute(key))
        target = ZxmlToBool(element.getStringAttribute(key));
}

void readByte(const juce::XmlElement& element, const juce::String& key, std::uint8_t& target)
{
    readClamped(element, key, target);
}

void readUInt16(const juce::XmlElement& element, const juce::String& key, std::uint16_t& target)
{
    readClamped(element, key, target);
}

void readUInt32(const juce::XmlElement& element, const juce::String& key, std::uint32_t& target)
{
    readClamped(element, key, target);
}

void readAddress(const juce::XmlElement& element, const juce::String& key, std::uint8_t* bytes, juce::String* text)
{
    if (! element.hasAttribute(key))
        return;

    std::uint8_t parsed[4];
    const auto value = element.getStringAttribute(key);
    if (! ZparseIPText(value, parsed))
    {
        ZwriteLogString(ZLOG_WARNING, "ZDeviceID::ZloadXML: Invalid address in " + key + ": " + value.quoted());
        return;
    }

    std::memcpy(bytes, parsed, sizeof(parsed));
    if (text != nullptr)
        *text = ZipToText(parsed);
}

void readMac(const juce::XmlElement& element, const juce::String& key, std::uint8_t* macBytes)
{
    if (! element.hasAttribute(key))
        return;

    std::uint8_t parsed[6];
    const auto value = element.getStringAttribute(key);
    if (! ZparseMACText(value, parsed))
    {
        ZwriteLogString(ZLOG_WARNING, "ZDeviceID::ZloadXML: Invalid MAC address in " + key + ": " + value.quoted());
        return;
    }
    std::memcpy(macBytes, parsed, sizeof(parsed));
}

void readInt64List(const juce::XmlElement& element, const juce::String& key, juce::Array<juce::int64>& target)
{
    if (! element.hasAttribute(key))
        return;

    target.clear();
    for (const auto& token : juce::StringArray::fromTokens(element.getStringAttribute(key), " \t\r\n", ""))
        if (token.isNotEmpty())
            target.add(ZreadInteger(token, key));
}

juce::String address(const juce::String& key, const std::uint8_t* bytes)
{
    return ZxmlAttribute(key.toRawUTF8(), ZipToText(bytes));
}

juce::String mac(const juce::String& key, const std::uint8_t* bytes)
{
    return ZxmlAttribute(key.toRawUTF8(), ZmacToText(bytes));
}

juce::String int64List(const juce::String& key, const juce::Array<juce::int64>& values)
{
    juce::StringArray texts;
    for (auto v : values)
        texts.add(juce::String(v));
    return ZxmlAttribute(key.toRawUTF8(), texts.joinIntoString(" "));
}

juce::String unsignedValue(const juce::String& key, std::uint32_t value)
{
    return ZxmlAttribute(key.toRawUTF8(), static_cast<juce::int64>(value));
}
} // namespace ZIdentityXML
