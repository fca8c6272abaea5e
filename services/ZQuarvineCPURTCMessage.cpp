#include "services/ZQuarvineCPURTCMessage.h"

ZQuarvineCPURTCMessage::ZQuarvineCPURTCMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPURTCPayload>());
}

void ZQuarvineCPURTCMessage::ZloadRTC(const juce::String& clockText)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPURTCPayload>())
        payload->ZloadText(clockText);
}

void ZQuarvineCPURTCMessage::ZreadRTC(juce::String& clockText) const
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPURTCPayload>())
        clockText = payload->ZreadText();
}
