#include "services/ZQuarvineCPUDeviceTimeZoneSetupMessage.h"

#include "services/ZQuarvineFields.h"

ZQuarvineCPUDeviceTimeZoneSetupMessage::ZQuarvineCPUDeviceTimeZoneSetupMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUDeviceTimeZoneSetupPayload>());
}

void ZQuarvineCPUDeviceTimeZoneSetupMessage::ZloadTimeZone(std::uint8_t timeServerFlag, const juce::String& timeZone)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUDeviceTimeZoneSetupPayload>())
    {
        payload->ZgetBody()[0] = timeServerFlag;
        ZQuarvineFields::ZwriteText(payload->ZgetBody() + 1, ZQuarvineCPUDeviceTimeZoneSetupPayload::timeZoneWidth,
                                    timeZone);
    }
}
