#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"

namespace ZProtocolAttributes
{
int zreadInt(const juce::XmlElement& element, juce::StringRef key, int defaultValue)
{
    return ZreadIntAttribute(element, key, defaultValue);
}

bool zreadFlag(const juce::XmlElement& element, juce::StringRef key)
{
    return ZxmlToBool(element.getStringAttribute(key));
}

juce::uint8 zreadHexByte(const juce::XmlElement& element, juce::StringRef key, juce::uint8 defaultValue)
{
    if (! element.hasAttribute(key))
        return defaultValue;

    juce::uint8 byte = 0;
    for (auto p = element.getStringAttribute(key).getCharPointer(); ! p.isEmpty(); ++p)
        if (const int digit = ZhexDigitValue(*p); digit >= 0)
            byte = (juce::uint8) ((byte << 4) | digit);
    return byte;
}

juce::String zreadText(const juce::XmlElement& element, juce::StringRef key)
{
    return element.getStringAttribute(key);
}
} // namespace ZProtocolAttributes
