#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** One byte per preset 0 to 69, non-zero when the preset is enabled (0x0010). */
class ZQuarvineCPUPresetEnableMaskPayload : public ZQuarvineCPUFixedPayload<70>
{
public:
    static constexpr int numPresets = 70;
};

class ZQuarvineCPUPresetEnableMaskMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUPresetEnableMaskMessage();

    /** Copies the 70 bytes; nothing with a null pointer. */
    void ZloadPresetMask(const std::uint8_t* seventyBytes);

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUPresetEnableMaskMessage"; }
};
