#include "services/ZQuarvineCPULoadBeginMessage.h"

#include "app/ZLog.h"

ZQuarvineCPULoadBeginMessage::ZQuarvineCPULoadBeginMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPULoadBeginPayload>());
}

void ZQuarvineCPULoadBeginMessage::ZloadLoadType()
{
    if (const auto* payload = zpayloadOfClass<ZQuarvineCPULoadBeginPayload>())
        payload->ZgetBody()[0] = 0;
    else
        ZwriteLog(ZLOG_ERROR, "ZQuarvineCPUNetlistLoadMessage->ZloadLoadType: Null payload. Command aborted!");
}
