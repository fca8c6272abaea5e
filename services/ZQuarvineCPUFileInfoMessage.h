#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** A device's answer to a file-information request (0x0043): file name (32) and size (32-bit). */
class ZQuarvineCPUFileInfoPayload : public ZQuarvineCPUFixedPayload<36>
{
public:
    static constexpr int nameAt = 0, nameWidth = 32, sizeAt = 32;
};

class ZQuarvineCPUFileInfoMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUFileInfoMessage();

    /** Both unchanged without the body. */
    void ZreadFileInfo(std::uint32_t& size, juce::String& name) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUFileInfoMessage"; }
};

//==============================================================================
/** The file-information request (0x0043): the file name, 120 bytes. */
class ZQuarvineCPUFileInfoReadPayload : public ZQuarvineCPUTextPayload<120>
{
};

class ZQuarvineCPUFileInfoReadMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUFileInfoReadMessage();

    void ZloadFileName(const juce::String& fileName);

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUFileInfoReadMessage"; }
};
