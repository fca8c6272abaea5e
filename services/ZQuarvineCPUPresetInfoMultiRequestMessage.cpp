#include "services/ZQuarvineCPUPresetInfoMultiRequestMessage.h"

#include "app/ZLog.h"

void ZQuarvineCPUPresetInfoMultiRequestMessage::ZloadMultiCommand(int firstPreset)
{
    if (firstPreset < 0 || firstPreset >= numPresets)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZQuarvineCPUPresetInfoMultiRequestMessage->ZloadMultiCommand: Invalid preset ID. Command aborted!");
        return;
    }
    ZloadCommand(presetInfoCommand, std::uint16_t(firstPreset), 0);
    for (int j = 1; j <= numEmbedded && firstPreset + j < numPresets; ++j)
        if (auto* record = ZgetRecord(j))
            record->ZloadCPUCommand(presetInfoCommand, std::uint16_t(firstPreset + j), 0);
}
