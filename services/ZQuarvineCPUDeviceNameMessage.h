#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** The device name, 32 bytes (0x000B). */
class ZQuarvineCPUDeviceNamePayload : public ZQuarvineCPUTextPayload<32>
{
};

class ZQuarvineCPUDeviceNameMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUDeviceNameMessage();

    void ZloadDeviceName(const juce::String& name);
    /** Unchanged without the body. */
    void ZreadDeviceName(juce::String& name) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUDeviceNameMessage"; }
};
