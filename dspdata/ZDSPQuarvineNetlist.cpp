#include "dspdata/ZDSPQuarvineNetlist.h"

#include "app/ZLog.h"
#include "app/ZUtility.h"
#include "dspdata/ZDSPZanvorParameterID.h"

#include <cstring>

using namespace ZNetlistBytes;

ZDSPQuarvineNetlist::ZDSPQuarvineNetlist() : ZDSPZanvorNetlist(ZDSPNetlistFamilies::quarvine) {}

ZDSPQuarvineNetlist::~ZDSPQuarvineNetlist() = default;

void ZDSPQuarvineNetlist::ZinitializeNetlistHeader(juce::uint64 deviceIdToUse, unsigned int cores)
{
    if (! ZbeginFamilyInitialisation(deviceIdToUse, cores, "ZDSPQuarvineNetlist::ZinitializeNetlistHeader: number of core must be 1"))
        return;

    entryPositions = {};
    moduleNamePosition = 0;
    moduleIdCount = 0;
    moduleNumberCount = 0;
    moduleIdListStart = moduleIdListSection;
    moduleNumberListStart = moduleNumberListSection;
}

void ZDSPQuarvineNetlist::ZrebuildFromImage(juce::uint32 usedSizeToUse)
{
    ZDSPZanvorNetlist::ZrebuildFromImage(usedSizeToUse);
    if (! ZhasImage() || moduleIdListStart == 0)
        return;

    // One name per list entry; the name section has room for exactly the list's 512 entries.
    const auto entries = juce::jmin((juce::uint32) ZgetTotalModuleCount() + 3, moduleNameSectionSize / moduleNameSize);
    for (juce::uint32 k = 0; k < entries; ++k)
    {
        const auto moduleId = Zget16(ZgetImageAt(moduleIdListStart + 2 * k));
        if (moduleNames.count(moduleId) != 0)
            continue;
        moduleNames.emplace(moduleId, ZUtility::ZtextFromBytes(moduleNameSize, ZgetImageAt(moduleNameSection + k * moduleNameSize)));
    }
}

bool ZDSPQuarvineNetlist::addParameterEntry(juce::uint16& position, Section section, int width, juce::uint32 value)
{
    if (! ZhasImage() || moduleIdListStart == 0 || position >= maxParameters)
        return false;

    auto* at = ZgetImageAt(section + (juce::uint32) (position * width));
    if (width == 1)
        *at = (juce::uint8) value;
    else if (width == 2)
        Zput16(at, value);
    else
        Zput32(at, value);
    ++position;
    return true;
}

bool ZDSPQuarvineNetlist::ZaddParamModuleID(juce::uint16 moduleId)
{
    return addParameterEntry(entryPositions[moduleNumberEntry], moduleNumberSection, 2, moduleId);
}

bool ZDSPQuarvineNetlist::ZaddParamChannel(juce::uint16 channel)
{
    return addParameterEntry(entryPositions[channelEntry], channelSection, 2, channel);
}

bool ZDSPQuarvineNetlist::ZaddParamAux(juce::uint16 aux)
{
    return addParameterEntry(entryPositions[auxEntry], auxSection, 2, aux);
}

bool ZDSPQuarvineNetlist::ZaddParamNumber(juce::uint16 parameterNumber)
{
    return addParameterEntry(entryPositions[parameterNumberEntry], parameterNumberSection, 2, parameterNumber);
}

bool ZDSPQuarvineNetlist::ZaddParamModType(juce::uint8 moduleType)
{
    return addParameterEntry(entryPositions[modTypeEntry], modTypeSection, 1, moduleType);
}

bool ZDSPQuarvineNetlist::ZaddParamDefault(juce::uint32 defaultValue)
{
    return addParameterEntry(entryPositions[defaultValueEntry], defaultValueSection, 4, defaultValue);
}

bool ZDSPQuarvineNetlist::ZaddModuleName(const juce::String& name)
{
    if (! ZhasImage() || moduleIdListStart == 0 || moduleNamePosition >= moduleNameSectionSize)
        return false;

    auto* at = ZgetImageAt(moduleNameSection + moduleNamePosition);
    std::memset(at, 0, moduleNameSize);
    std::memcpy(at, name.toRawUTF8(), juce::jmin((size_t) moduleNameSize, name.getNumBytesAsUTF8()));
    moduleNamePosition = (juce::uint16) (moduleNamePosition + moduleNameSize);
    return true;
}

bool ZDSPQuarvineNetlist::ZobtainParamIDFromIndex(int index, ZDSPZanvorParameterID& identity)
{
    if (index < 0 || index >= maxParameters)
    {
        ZwriteLogString(ZLOG_ERROR, "ZDSPQuarvineNetlist->ZobtainParamIDFromIndex: Index out of range. Max number of module:"
                                        + juce::String(ZgetTotalModuleCount()) + " index:" + juce::String(index));
        return false;
    }
    if (! ZhasImage())
        return false;

    const auto entry = (juce::uint32) index;
    const auto moduleId = Zget16(ZgetImageAt(moduleNumberSection + 2 * entry));
    if (moduleId == 0xFFFF)
        return false;

    identity.ZsetDeviceID((juce::int64) deviceId);
    identity.ZsetModuleID(moduleId);
    identity.ZsetModuleType(*ZgetImageAt(modTypeSection + entry));
    identity.ZsetChannelID((juce::uint8) Zget16(ZgetImageAt(channelSection + 2 * entry)));
    identity.ZsetAuxID((juce::uint8) Zget16(ZgetImageAt(auxSection + 2 * entry)));
    identity.ZsetParamID((juce::uint8) Zget16(ZgetImageAt(parameterNumberSection + 2 * entry)));

    const auto name = moduleNames.find(moduleId);
    if (name != moduleNames.end())
        identity.ZsetModuleName(name->second);

    identity.ZupdateParamKey();
    return true;
}

//==============================================================================
bool ZDSPQuarvineNetlist::ZwriteDebugDump()
{
    return ZwriteDataFile("DSP_paramDebug.txt", "ZDSPQuarvineNetlist::ZwriteDebugDump",
                          [this](juce::OutputStream& stream) { return ZwriteDebugDumpText(stream); });
}

bool ZDSPQuarvineNetlist::ZwriteDebugDumpText(juce::OutputStream& stream) const
{
    if (! ZhasImage() || imageSize < 0x10000)
        return false;

    if (! ZwriteDumpSection(stream, "******** Module Number Section *********** \n", ZgetImageAt(moduleNumberSection), 0x2000)
        || ! ZwriteDumpSection(stream, "\n\n******** Channel Number Section *********** \n", ZgetImageAt(channelSection), 0x2000)
        || ! ZwriteDumpSection(stream, "\n\n******** Aux Number Section *********** \n", ZgetImageAt(auxSection), 0x2000)
        || ! ZwriteDumpSection(stream, "\n\n******** Parameter Number Section *********** \n", ZgetImageAt(parameterNumberSection), 0x2000)
        || ! ZwriteDumpSection(stream, "\n\n******** Mod Type Section *********** \n", ZgetImageAt(modTypeSection), 0x1000))
        return false;

    std::string text("\n\n******** Default Value Section *********** \n");
    for (int offset = 0; offset < 0x4000; offset += 16)
    {
        const auto* b = ZgetImageAt(defaultValueSection + (juce::uint32) offset);
        char values[64];
        std::snprintf(values, sizeof(values), "     (%10d, %10d, %10d, %10d)\n", (int) Zget32(b), (int) Zget32(b + 4),
                      (int) Zget32(b + 8), (int) Zget32(b + 12));
        text += ZformatDumpRow(offset, b) + values;
    }

    // Names show as characters beside their bytes; bytes outside printable ASCII show as ".".
    text += "\n\n******** Module Name Section *********** \n";
    for (int offset = 0; offset < (int) moduleNameSectionSize; offset += 16)
    {
        const auto* b = ZgetImageAt(moduleNameSection + (juce::uint32) offset);
        std::string characters;
        for (int i = 0; i < 16; ++i)
        {
            if (i == 8)
                characters += ' ';
            characters += (b[i] >= 0x20 && b[i] < 0x7F) ? (char) b[i] : '.';
        }
        text += ZformatDumpRow(offset, b) + "     " + characters + "\n";
    }
    if (! ZwriteDumpText(stream, text))
        return false;

    return ZwriteDumpSection(stream, "\n\n******** Network Config Section *********** \n", ZgetImageAt(networkConfigSection), 0x400)
        && ZwriteDumpSection(stream, "\n\n******** Perm ID Section *********** \n", ZgetImageAt(moduleIdListStart), 0x400)
        && ZwriteDumpSection(stream, "\n\n******** Dynamic ID Section *********** \n", ZgetImageAt(moduleNumberListStart), 0x400);
}
