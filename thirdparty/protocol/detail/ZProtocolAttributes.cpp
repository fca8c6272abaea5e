#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericValueText.h"

#include <limits>

namespace ZProtocolAttributes
{
int zreadInt(const juce::XmlElement& element, juce::StringRef key, int defaultValue)
{
    if (! element.hasAttribute(key))
        return defaultValue;

    const auto& value = element.getStringAttribute(key);
    const auto wide = ZreadInt64Text(value);
    const auto limited = juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), wide);
    if (limited != wide)
        ZwriteLogString(ZLOG_WARNING, "ZProtocolAttributes::zreadInt: " + juce::String(key.text) + " out of range ("
                                          + value.substring(0, 24) + "), read as " + juce::String(limited));
    return (int) limited;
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
