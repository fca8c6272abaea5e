#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** Time-server flag and time-zone text (0x004D); the same two fields open the Parvel body. */
class ZQuarvineCPUDeviceTimeZoneSetupPayload : public ZQuarvineCPUFixedPayload<81>
{
public:
    static constexpr int timeZoneWidth = 80;
};

class ZQuarvineCPUDeviceTimeZoneSetupMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUDeviceTimeZoneSetupMessage();

    void ZloadTimeZone(std::uint8_t timeServerFlag, const juce::String& timeZone);

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUDeviceTimeZoneSetupMessage"; }
};
