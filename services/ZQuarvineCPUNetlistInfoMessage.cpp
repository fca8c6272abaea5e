#include "services/ZQuarvineCPUNetlistInfoMessage.h"

void ZQuarvineCPUImageInfoPayload::ZloadImageInfo(std::uint32_t size, const juce::String& name) const
{
    if (auto* body = ZgetBody())
    {
        ZQuarvineFields::ZwriteUInt32(body + sizeAt, size);
        ZQuarvineFields::ZwriteText(body + nameAt, nameWidth, name);
    }
}

void ZQuarvineCPUImageInfoPayload::ZreadImageInfo(std::uint32_t& size, juce::String& name) const
{
    if (const auto* body = ZgetBody())
    {
        size = ZQuarvineFields::ZreadUInt32(body + sizeAt);
        name = ZQuarvineFields::ZreadText(body + nameAt, nameWidth);
    }
}

//==============================================================================
ZQuarvineCPUNetlistInfoMessage::ZQuarvineCPUNetlistInfoMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUNetlistInfoPayload>());
}

void ZQuarvineCPUNetlistInfoMessage::ZloadNetlistInfo(std::uint32_t size, const juce::String& name)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUNetlistInfoPayload>())
        payload->ZloadImageInfo(size, name);
}

void ZQuarvineCPUNetlistInfoMessage::ZreadNetlistInfo(std::uint32_t& size, juce::String& name) const
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUNetlistInfoPayload>())
        payload->ZreadImageInfo(size, name);
}
