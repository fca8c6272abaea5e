#pragma once

#include "services/ZQuarvineCPUMessage.h"

#include <array>

/** The 1024-byte answer to 0x004F: time-server flag, time zone, DNS server and six further texts
    that the caller is handed but keeps none of. */
class ZQuarvineCPUDeviceParvelInfoPayload : public ZQuarvineCPUFixedPayload<1024>
{
public:
    static constexpr int timeServerAt = 0, timeZoneAt = 1, timeZoneWidth = 80, dnsAt = 81;
    static constexpr int numFurtherTexts = 6;
    /** Where each further text starts; each is read as up to furtherTextWidth bytes from there
        (the fourth field is six bytes wide, its read runs on into the fifth). */
    static constexpr std::array<int, numFurtherTexts> furtherTextAt { 85, 118, 151, 184, 190, 223 };
    static constexpr int furtherTextWidth = 33;
};

class ZQuarvineCPUDeviceParvelInfoMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUDeviceParvelInfoMessage();

    /** Flag: the device uses a time server (byte 0 is 1). Both unchanged without the body. */
    void ZreadTimeZone(bool& timeServer, juce::String& timeZone) const;
    /** The DNS address as stored; nothing with a null pointer. */
    void ZreadDNSIP(std::uint8_t* fourBytes) const;
    /** The six further texts into texts[0] to texts[5]. */
    void ZreadParvelTexts(std::array<juce::String, ZQuarvineCPUDeviceParvelInfoPayload::numFurtherTexts>& texts) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUDeviceParvelInfoMessage"; }
};
