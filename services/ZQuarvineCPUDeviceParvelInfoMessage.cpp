#include "services/ZQuarvineCPUDeviceParvelInfoMessage.h"

#include "services/ZQuarvineFields.h"

#include <cstring>

using Parvel = ZQuarvineCPUDeviceParvelInfoPayload;

ZQuarvineCPUDeviceParvelInfoMessage::ZQuarvineCPUDeviceParvelInfoMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUDeviceParvelInfoPayload>());
}

void ZQuarvineCPUDeviceParvelInfoMessage::ZreadTimeZone(bool& timeServer, juce::String& timeZone) const
{
    if (const auto* payload = zpayloadOfClass<Parvel>())
    {
        timeServer = payload->ZgetBody()[Parvel::timeServerAt] == 1;
        timeZone = ZQuarvineFields::ZreadText(payload->ZgetBody() + Parvel::timeZoneAt, Parvel::timeZoneWidth);
    }
}

void ZQuarvineCPUDeviceParvelInfoMessage::ZreadDNSIP(std::uint8_t* fourBytes) const
{
    if (const auto* payload = zpayloadOfClass<Parvel>(); payload != nullptr && fourBytes != nullptr)
        std::memcpy(fourBytes, payload->ZgetBody() + Parvel::dnsAt, 4);
}

void ZQuarvineCPUDeviceParvelInfoMessage::ZreadParvelTexts(
    std::array<juce::String, Parvel::numFurtherTexts>& texts) const
{
    if (const auto* payload = zpayloadOfClass<Parvel>())
        for (int i = 0; i < Parvel::numFurtherTexts; ++i)
            texts[size_t(i)] = ZQuarvineFields::ZreadText(payload->ZgetBody() + Parvel::furtherTextAt[size_t(i)],
                                                          Parvel::furtherTextWidth);
}
