#include "services/ZQuarvineCPUPresetEnableMaskMessage.h"

#include <cstring>

ZQuarvineCPUPresetEnableMaskMessage::ZQuarvineCPUPresetEnableMaskMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUPresetEnableMaskPayload>());
}

void ZQuarvineCPUPresetEnableMaskMessage::ZloadPresetMask(const std::uint8_t* seventyBytes)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUPresetEnableMaskPayload>();
        payload != nullptr && seventyBytes != nullptr)
        std::memcpy(payload->ZgetBody(), seventyBytes, ZQuarvineCPUPresetEnableMaskPayload::numPresets);
}
