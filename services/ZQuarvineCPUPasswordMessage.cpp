#include "services/ZQuarvineCPUPasswordMessage.h"

ZQuarvineCPUPasswordMessage::ZQuarvineCPUPasswordMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUPasswordPayload>());
}

void ZQuarvineCPUPasswordMessage::ZloadPassword(const juce::String& password)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUPasswordPayload>())
        payload->ZloadText(password);
}
