#include "services/ZKelbrandorInterface.h"

#include "app/ZTextUtilities.h"

#include <map>

int ZKelbrandorInterface::ZgetDeviceInfoField(const juce::String& key)
{
    // Keyed by the text itself: two keys of one hash stay apart.
    static const std::map<juce::String, int> fields {
        { "ip_address", fieldIPAddress },   { "gateway", fieldGateway },
        { "subnet_mask", fieldSubnetMask }, { "dhcp", fieldDHCP },
        { "mac_address", fieldMACAddress }, { "mac_address_2", fieldSecondMACAddress },
        { "model_name", fieldModelName },   { "device_name", fieldDeviceName },
    };
    const auto found = fields.find(key);
    return found != fields.end() ? found->second : fieldUnknown;
}

juce::Result ZKelbrandorInterface::ZreadJSON(const juce::String& text, juce::var& result)
{
    const auto plain = ZparseJSON(text, result);
    if (plain.wasOk())
        return plain;

    // The parser takes an object or an array only: a JSON string is read as the one member of an
    // array. The text must be the string alone, so nothing can follow it into the array.
    const auto trimmed = text.trim();
    if (trimmed.length() >= 2 && trimmed.startsWithChar('"') && trimmed.endsWithChar('"'))
    {
        juce::var array;
        if (ZparseJSON("[" + trimmed + "]", array).wasOk() && array.size() == 1 && array[0].isString()
            && ZparseJSON(array[0].toString(), result).wasOk())
            return juce::Result::ok();
    }

    if (ZparseJSON(ZunquoteText(trimmed), result).wasOk())
        return juce::Result::ok();
    result = juce::var();
    return plain;
}
