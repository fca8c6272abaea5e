#include "services/ZQuarvineDSPPayload.h"

#include "dspdata/ZDSPZanvorParameterID.h"
#include "services/ZQuarvineFields.h"

#include <algorithm>

namespace
{
/** Whether name is what the eight name bytes read as; false for bytes beyond ASCII, which are
    then read the long way. */
bool sameASCIIName(const juce::String& name, const std::uint8_t* bytes)
{
    const char* raw = name.toRawUTF8();
    for (int i = 0; i < ZQuarvineDSPEntry::nameBytes; ++i)
    {
        const auto byte = bytes[i];
        if (byte == 0 || byte == 0xFF)
            return raw[i] == 0;
        if (byte >= 0x80 || raw[i] != char(byte))
            return false;
    }
    return raw[ZQuarvineDSPEntry::nameBytes] == 0;
}
} // namespace

namespace ZQuarvineDSPEntry
{
void ZwriteEntry(std::uint8_t* at, const ZDSPZanvorParameterID* parameter, bool write)
{
    if (at == nullptr || parameter == nullptr)
        return;
    ZQuarvineFields::ZwriteText(at, nameBytes, parameter->ZgetModuleName());
    at[8] = parameter->ZgetModuleType();
    const auto moduleId = std::uint16_t((parameter->ZgetModuleID() & moduleIdMask) | (write ? writeFlag : 0));
    ZQuarvineFields::ZwriteUInt16(at + 9, moduleId);
    at[11] = parameter->ZgetChannelID();
    at[12] = parameter->ZgetAuxID();
    at[13] = parameter->ZgetParamID();
}

void ZreadEntry(const std::uint8_t* at, ZDSPZanvorParameterID& parameter)
{
    if (at == nullptr)
        return;
    // Entries of one frame mostly share their module: the name text is made only when it changes.
    if (! sameASCIIName(parameter.ZgetModuleName(), at))
        parameter.ZsetModuleName(reinterpret_cast<const char*>(at));
    parameter.ZsetModuleType(at[8]);
    parameter.ZsetModuleID(std::uint16_t(ZQuarvineFields::ZreadUInt16(at + 9) & moduleIdMask));
    parameter.ZsetChannelID(at[11]);
    parameter.ZsetAuxID(at[12]);
    parameter.ZsetParamID(at[13]);
}
} // namespace ZQuarvineDSPEntry

//==============================================================================
void ZQuarvineDSPReadPayload::ZloadEntry(const ZDSPZanvorParameterID* parameter) const
{
    if (start != nullptr)
        ZQuarvineDSPEntry::ZwriteEntry(start, parameter, zisWrite());
}

void ZQuarvineDSPReadPayload::ZreadEntry(ZDSPZanvorParameterID& parameter) const
{
    if (start != nullptr)
        ZQuarvineDSPEntry::ZreadEntry(start, parameter);
}

void ZQuarvineDSPWritePayload::ZloadValue(juce::int32 value) const
{
    if (start != nullptr)
        ZQuarvineFields::ZwriteUInt32(start + ZQuarvineDSPEntry::entryBytes, std::uint32_t(value));
}

juce::int32 ZQuarvineDSPWritePayload::ZreadValue() const
{
    return start != nullptr ? juce::int32(ZQuarvineFields::ZreadUInt32(start + ZQuarvineDSPEntry::entryBytes)) : 0;
}

//==============================================================================
template <int recordBytes>
void ZQuarvineDSPMultiPayload<recordBytes>::ZsetEntryCount(int n)
{
    count = std::clamp(n, 0, ZQuarvineDSPEntry::maximumEntries);
    if (start != nullptr)
        ZQuarvineFields::ZwriteUInt16(start, std::uint16_t(count));
}

template <int recordBytes>
int ZQuarvineDSPMultiPayload<recordBytes>::ZgetFrameEntryCount() const
{
    return start != nullptr ? int(ZQuarvineFields::ZreadUInt16(start)) : 0;
}

template <int recordBytes>
int ZQuarvineDSPMultiPayload<recordBytes>::ZgetReadableEntries(std::uint32_t frameLength) const
{
    if (start == nullptr)
        return 0;
    // L counts 18 header bytes and the payload: the records that L covers after the count.
    const std::int64_t covered = (std::int64_t(frameLength) - 18 - countBytes) / recordBytes;
    const std::int64_t inBuffer = (availableBytes - countBytes) / recordBytes;
    return int(
        std::max<std::int64_t>(0,
                               std::min({ std::int64_t(ZgetFrameEntryCount()),
                                          std::int64_t(ZQuarvineDSPEntry::maximumEntries), covered, inBuffer })));
}

template <int recordBytes>
std::uint8_t* ZQuarvineDSPMultiPayload<recordBytes>::ZgetRecord(int index) const
{
    if (start == nullptr || index < 0 || index >= ZQuarvineDSPEntry::maximumEntries
        || countBytes + (index + 1) * recordBytes > availableBytes)
        return nullptr;
    return start + countBytes + index * recordBytes;
}

template class ZQuarvineDSPMultiPayload<ZQuarvineDSPEntry::entryBytes>;
template class ZQuarvineDSPMultiPayload<ZQuarvineDSPEntry::entryBytes + ZQuarvineDSPEntry::valueBytes>;
