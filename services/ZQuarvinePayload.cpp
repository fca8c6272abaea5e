#include "services/ZQuarvinePayload.h"

#include "services/ZQuarvineFields.h"

void ZQuarvinePayload::ZinitializePayload(std::uint8_t* buffer, int bufferSize, std::uint16_t& offset)
{
    ZclearLayout();
    const int bytes = zgetLaidOutBytes();
    if (buffer == nullptr || int(offset) + bytes > bufferSize)
        return;
    start = buffer + offset;
    availableBytes = bufferSize - int(offset);
    offset = std::uint16_t(offset + bytes);
}

//==============================================================================
void ZQuarvineCPUPayload::ZloadCPUCommand(std::uint16_t command, std::uint16_t preset, std::uint16_t sequence)
{
    if (start == nullptr)
        return;
    ZQuarvineFields::ZwriteUInt16(start, command);
    ZQuarvineFields::ZwriteUInt16(start + 2, preset);
    ZQuarvineFields::ZwriteUInt16(start + 4, sequence);
}

void ZQuarvineCPUPayload::ZreadCPUCommand(std::uint16_t& command, std::uint16_t& preset, std::uint16_t& sequence) const
{
    command = preset = sequence = 0;
    if (start == nullptr)
        return;
    command = ZQuarvineFields::ZreadUInt16(start);
    preset = ZQuarvineFields::ZreadUInt16(start + 2);
    sequence = ZQuarvineFields::ZreadUInt16(start + 4);
}

void ZQuarvineCPUPayload::ZloadCPUPreset(std::uint16_t preset)
{
    if (start != nullptr)
        ZQuarvineFields::ZwriteUInt16(start + 2, preset);
}

std::uint16_t ZQuarvineCPUPayload::ZreadCPUPreset() const
{
    return start != nullptr ? ZQuarvineFields::ZreadUInt16(start + 2) : std::uint16_t(0);
}

void ZQuarvineCPUPayload::ZloadCPUSequence(std::uint16_t sequence)
{
    if (start != nullptr)
        ZQuarvineFields::ZwriteUInt16(start + 4, sequence);
}

std::uint16_t ZQuarvineCPUPayload::ZreadCPUSequence() const
{
    return start != nullptr ? ZQuarvineFields::ZreadUInt16(start + 4) : std::uint16_t(0);
}
