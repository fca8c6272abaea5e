#include "services/ZQuarvineCPUShortDeviceInfoMessage.h"

ZQuarvineCPUShortDeviceInfoMessage::ZQuarvineCPUShortDeviceInfoMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUShortDeviceInfoPayload>());
}
