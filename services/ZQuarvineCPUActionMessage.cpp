#include "services/ZQuarvineCPUActionMessage.h"

ZQuarvineCPUActionMessage::ZQuarvineCPUActionMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUActionPayload>());
}

void ZQuarvineCPUActionMessage::ZloadAction(std::uint8_t action)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUActionPayload>())
        payload->ZgetBody()[0] = action;
}

void ZQuarvineCPUActionMessage::ZreadAction(std::uint8_t& action) const
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUActionPayload>())
        action = payload->ZgetBody()[0];
}
