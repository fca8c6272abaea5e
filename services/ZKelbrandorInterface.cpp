#include "services/ZKelbrandorInterface.h"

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
