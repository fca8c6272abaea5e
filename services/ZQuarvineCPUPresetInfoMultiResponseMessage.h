#pragma once

#include "services/ZQuarvineCPUMultiRecordMessage.h"

#include <span>

/** One preset's information in a reply to 0x000F: a state byte (0xFF when the slot holds no
    preset), a text of 32 and the preset's hash text of 32. */
class ZQuarvineCPUPresetInfoPayload : public ZQuarvineCPUFixedPayload<65>
{
public:
    static constexpr int stateAt = 0, textAt = 1, hashAt = 33, textWidth = 32;
    static constexpr std::uint8_t noPreset = 0xFF;

    /** The three fields; unchanged while not laid out. */
    void ZreadPresetInfo(std::uint8_t& state, juce::String& text, juce::String& hash) const;
};

/** The reply to a preset-information multi request: ten preset records. */
class ZQuarvineCPUPresetInfoMultiResponseMessage : public ZQuarvineCPUMultiRecordMessage<ZQuarvineCPUPresetInfoPayload>
{
public:
    /** Stores record j into entry firstPreset + j of each array, for j = 0 to 9; entries past the
        end of an array are left out. */
    void ZreadPresetInfo(int firstPreset, std::span<std::uint8_t> states, std::span<juce::String> texts,
                         std::span<juce::String> hashes) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUPresetInfoMultiResponseMessage"; }
};
