#include "services/ZQuarvineCPUPresetInfoMultiResponseMessage.h"

void ZQuarvineCPUPresetInfoPayload::ZreadPresetInfo(std::uint8_t& state, juce::String& text, juce::String& hash) const
{
    if (const auto* body = ZgetBody())
    {
        state = body[stateAt];
        text = ZQuarvineFields::ZreadText(body + textAt, textWidth);
        hash = ZQuarvineFields::ZreadText(body + hashAt, textWidth);
    }
}

void ZQuarvineCPUPresetInfoMultiResponseMessage::ZreadPresetInfo(int firstPreset, std::span<std::uint8_t> states,
                                                                 std::span<juce::String> texts,
                                                                 std::span<juce::String> hashes) const
{
    if (firstPreset < 0)
        return;
    for (int j = 0; j < numRecords; ++j)
    {
        const auto entry = size_t(firstPreset + j);
        const auto* record = ZgetRecord(j);
        if (record != nullptr && entry < states.size() && entry < texts.size() && entry < hashes.size())
            record->ZreadPresetInfo(states[entry], texts[entry], hashes[entry]);
    }
}
