#pragma once

#include "services/ZQuarvineCPUMultiRecordMessage.h"

/** One frame asking for the information of ten presets at once: ten CPU-word records. */
class ZQuarvineCPUPresetInfoMultiRequestMessage : public ZQuarvineCPUMultiRecordMessage<ZQuarvineCPUPayload>
{
public:
    /** Presets are numbered 0 to 69. */
    static constexpr int numPresets = 70;
    static constexpr std::uint16_t presetInfoCommand = 0x000F;

    /** Records 0 to 9 ask for presets first to first + 9; records past preset 69 keep their zero
        words. A first preset of 70 or more is refused (logged) and nothing is written. */
    void ZloadMultiCommand(int firstPreset);

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUPresetInfoMultiRequestMessage"; }
};
