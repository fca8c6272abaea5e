#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** The device password, 8 bytes (0x0003). The text passes through the frame only: nothing here
    logs or keeps it. */
class ZQuarvineCPUPasswordPayload : public ZQuarvineCPUTextPayload<8>
{
};

class ZQuarvineCPUPasswordMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUPasswordMessage();

    void ZloadPassword(const juce::String& password);

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUPasswordMessage"; }
};
