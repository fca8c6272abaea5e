#include "services/ZQuarvineCPUMessage.h"

#include "app/ZLog.h"

bool ZQuarvineCPUMessage::ZinitializeMessage(std::uint16_t& offset, std::uint8_t* buffer, int size)
{
    if (! ZQuarvineMessage::ZinitializeMessage(offset, buffer, size))
        return false;
    zwritePayloadType(cpuPayload);
    return true;
}

ZQuarvineCPUPayload* ZQuarvineCPUMessage::zgetCPUPayload() const
{
    auto* words = dynamic_cast<ZQuarvineCPUPayload*>(ZgetPayload());
    return words != nullptr && words->ZisLaidOut() ? words : nullptr;
}

void ZQuarvineCPUMessage::ZloadCommand(std::uint16_t command, std::uint16_t preset, std::uint16_t sequence)
{
    if (auto* words = zgetCPUPayload())
        words->ZloadCPUCommand(command, preset, sequence);
    else
        ZwriteLog(ZLOG_ERROR, "ZQuarvineCPUMessage->ZloadCommand: Null payload. Command aborted!");
}

void ZQuarvineCPUMessage::ZreadCommand(std::uint16_t& command, std::uint16_t& preset, std::uint16_t& sequence) const
{
    command = preset = sequence = 0;
    if (auto* words = zgetCPUPayload())
        words->ZreadCPUCommand(command, preset, sequence);
    else
        ZwriteLog(ZLOG_ERROR, "ZQuarvineCPUMessage->ZreadCommand: Null payload. Command aborted!");
}

void ZQuarvineCPUMessage::ZloadPayloadNubmer(std::uint16_t sequence)
{
    if (auto* words = zgetCPUPayload())
        words->ZloadCPUSequence(sequence);
    else
        ZwriteLog(ZLOG_ERROR, "ZQuarvineCPUMessage->ZloadPayloadNubmer: Null payload. Command aborted!");
}

std::uint16_t ZQuarvineCPUMessage::ZreadPayloadNubmer() const
{
    auto* words = zgetCPUPayload();
    return words != nullptr ? words->ZreadCPUSequence() : std::uint16_t(0);
}

void ZQuarvineCPUMessage::ZloadPresetNumber(std::uint16_t preset)
{
    if (auto* words = zgetCPUPayload())
        words->ZloadCPUPreset(preset);
}

std::uint16_t ZQuarvineCPUMessage::ZreadPresetNumber() const
{
    auto* words = zgetCPUPayload();
    return words != nullptr ? words->ZreadCPUPreset() : std::uint16_t(0);
}

//==============================================================================
ZQuarvineCPUCommandMessage::ZQuarvineCPUCommandMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUPayload>());
}
