#include "services/ZQuarvineCPUFileInfoMessage.h"

ZQuarvineCPUFileInfoMessage::ZQuarvineCPUFileInfoMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUFileInfoPayload>());
}

void ZQuarvineCPUFileInfoMessage::ZreadFileInfo(std::uint32_t& size, juce::String& name) const
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUFileInfoPayload>())
    {
        const auto* body = payload->ZgetBody();
        name = ZQuarvineFields::ZreadText(body + ZQuarvineCPUFileInfoPayload::nameAt,
                                          ZQuarvineCPUFileInfoPayload::nameWidth);
        size = ZQuarvineFields::ZreadUInt32(body + ZQuarvineCPUFileInfoPayload::sizeAt);
    }
}

//==============================================================================
ZQuarvineCPUFileInfoReadMessage::ZQuarvineCPUFileInfoReadMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUFileInfoReadPayload>());
}

void ZQuarvineCPUFileInfoReadMessage::ZloadFileName(const juce::String& fileName)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUFileInfoReadPayload>())
        payload->ZloadText(fileName);
}
