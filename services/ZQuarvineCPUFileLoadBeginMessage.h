#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** The start of a file transfer (0x003D): file name (120), a text the sender chooses (32) and the
    total size (32-bit). */
class ZQuarvineCPUFileLoadBeginPayload : public ZQuarvineCPUFixedPayload<156>
{
public:
    static constexpr int nameAt = 0, nameWidth = 120, textAt = 120, textWidth = 32, sizeAt = 152;
};

class ZQuarvineCPUFileLoadBeginMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUFileLoadBeginMessage();

    void ZloadFileLoadInfo(const juce::String& fileName, std::uint32_t size, const juce::String& text);

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUFileLoadBeginMessage"; }
};
