#include "services/ZQuarvineCPUSchematicInfoMessage.h"

ZQuarvineCPUSchematicInfoMessage::ZQuarvineCPUSchematicInfoMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUSchematicInfoPayload>());
}

void ZQuarvineCPUSchematicInfoMessage::ZloadSchematicInfo(std::uint32_t size, const juce::String& name)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUSchematicInfoPayload>())
        payload->ZloadImageInfo(size, name);
}

void ZQuarvineCPUSchematicInfoMessage::ZreadSchematicInfo(std::uint32_t& size, juce::String& name) const
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUSchematicInfoPayload>())
        payload->ZreadImageInfo(size, name);
}
