#include "services/ZQuarvineCPUDeviceNameMessage.h"

ZQuarvineCPUDeviceNameMessage::ZQuarvineCPUDeviceNameMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUDeviceNamePayload>());
}

void ZQuarvineCPUDeviceNameMessage::ZloadDeviceName(const juce::String& name)
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUDeviceNamePayload>())
        payload->ZloadText(name);
}

void ZQuarvineCPUDeviceNameMessage::ZreadDeviceName(juce::String& name) const
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPUDeviceNamePayload>())
        name = payload->ZreadText();
}
