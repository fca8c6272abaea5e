#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** The device clock as "YYYY-MM-DD hh:mm:ss" (19 characters): set with 0x0045, read with 0x0046. */
class ZQuarvineCPURTCPayload : public ZQuarvineCPUTextPayload<19>
{
};

class ZQuarvineCPURTCMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPURTCMessage();

    void ZloadRTC(const juce::String& clockText);
    /** Unchanged without the body. */
    void ZreadRTC(juce::String& clockText) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPURTCMessage"; }
};
