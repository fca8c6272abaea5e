#include "dspdata/ZDSPCardFamilyNetlist.h"

#include "app/ZLog.h"
#include "app/ZUtility.h"

#include <cstring>

using namespace ZNetlistBytes;

ZDSPCardFamilyNetlist::ZDSPCardFamilyNetlist(const ZDSPNetlistFamily& familyToUse) : ZDSPZanvorNetlist(familyToUse) {}

ZDSPCardFamilyNetlist::~ZDSPCardFamilyNetlist() = default;

void ZDSPCardFamilyNetlist::ZinitializeNetlistHeader(juce::uint64 deviceIdToUse, unsigned int cores)
{
    ZinitializeCardFamily(deviceIdToUse, cores);
}

bool ZDSPCardFamilyNetlist::ZinitializeCardFamily(juce::uint64 deviceIdToUse, unsigned int cores)
{
    const auto refusal = juce::String(family.className) + "::ZinitializeNetlistHeader: exceed max number of core";
    if (! ZbeginFamilyInitialisation(deviceIdToUse, cores, refusal.toRawUTF8()))
        return false;

    moduleIdCount = 0;
    moduleNumberCount = 0;
    stringAreaPosition = 0;
    moduleIdListStart = netlistSize;
    moduleNumberListStart = netlistSize + moduleNumberListOffset;
    actionTriggerStart = netlistSize + actionTriggerOffset;
    stringAreaStart = netlistSize + stringAreaOffset;
    usedSize = stringAreaStart;
    ZclearCardConfig();
    return true;
}

//==============================================================================
bool ZDSPCardFamilyNetlist::addSegment(bool isString, const juce::String& targetPath, const juce::String& valueText)
{
    if (! ZhasImage() || stringAreaStart == 0)
        return false;

    const auto capacity = (int) (imageSize - (netlistSize + stringAreaOffset));
    auto position = (int) stringAreaPosition;
    const auto* path = targetPath.toRawUTF8();
    const auto* value = valueText.toRawUTF8();
    auto* area = reinterpret_cast<char*>(ZgetImageAt(stringAreaStart));
    const auto pathLength = (int) targetPath.getNumBytesAsUTF8();
    const auto valueLength = (int) valueText.getNumBytesAsUTF8();
    // A segment takes its path, its value and at most three bytes more; one that does not fit is
    // refused before it writes anything.
    const auto segmentEnd = (juce::int64) stringAreaStart + position + pathLength + valueLength + 3;
    zfillImageTo((juce::uint32) juce::jmin<juce::int64>(segmentEnd, imageSize));

    const bool added = isString ? ZUtility::ZaddNextStringSegmentToBuffer(area, capacity, position, path, pathLength, value, valueLength)
                                : ZUtility::ZaddNextNumericSegmentToBuffer(area, capacity, position, path, pathLength, value, valueLength);
    if (! added)
        return false;

    stringAreaPosition = (juce::uint32) position;
    usedSize = stringAreaPosition + netlistSize + stringAreaOffset;
    return true;
}

bool ZDSPCardFamilyNetlist::ZaddNextStringSegment(const juce::String& targetPath, const juce::String& value)
{
    return addSegment(true, targetPath, value);
}

bool ZDSPCardFamilyNetlist::ZaddNextNumericSegment(const juce::String& targetPath, int value)
{
    return addSegment(false, targetPath, juce::String(value));
}

juce::uint32 ZDSPCardFamilyNetlist::zinitialFillSize(juce::uint32 newNetlistSize,
                                                     juce::uint32 newImageSize) const noexcept
{
    return juce::jmin(newImageSize, newNetlistSize + stringAreaOffset);
}

juce::uint32 ZDSPCardFamilyNetlist::usedStringAreaBytes() const noexcept
{
    if (stringAreaStart == 0 || usedSize <= stringAreaStart)
        return 0;
    return juce::jmin(usedSize, imageSize) - stringAreaStart;
}

bool ZDSPCardFamilyNetlist::ZsetActionTriggerBlock(int channel, juce::uint16 presetNumber)
{
    if (! ZhasImage() || actionTriggerStart == 0 || channel < 0 || channel >= actionTriggerChannels)
        return false;

    auto* block = ZgetImageAt(actionTriggerStart + (juce::uint32) (channel * actionTriggerBlockSize));
    block[0] = 1;
    Zput16(block + 1, presetNumber);
    std::memset(block + 3, 0xFF, actionTriggerBlockSize - 3);
    return true;
}

//==============================================================================
void ZDSPCardFamilyNetlist::setNetworkConfig(std::array<juce::uint8, networkConfigSize>& table, const char* setterName,
                                             int index, juce::uint64 deviceIdOfEntry, juce::uint32 value)
{
    if (index < 0 || index >= networkConfigEntries)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(family.className) + "->" + setterName + ": Invalid Index : " + juce::String(index));
        return;
    }
    auto* entry = table.data() + index * networkConfigEntrySize;
    Zput64(entry, deviceIdOfEntry);
    Zput32(entry + 8, value);
}

void ZDSPCardFamilyNetlist::ZsetNetworkLogicConfig(int index, juce::uint64 deviceIdOfEntry, juce::uint32 value)
{
    setNetworkConfig(networkLogicConfig, "ZsetNetworkLogicConfig", index, deviceIdOfEntry, value);
}

void ZDSPCardFamilyNetlist::ZsetNetworkVoltageConfig(int index, juce::uint64 deviceIdOfEntry, juce::uint32 value)
{
    setNetworkConfig(networkVoltageConfig, "ZsetNetworkVoltageConfig", index, deviceIdOfEntry, value);
}

const juce::uint8* ZDSPCardFamilyNetlist::ZgetNetworkLogicConfig(juce::uint32& size) const
{
    size = networkConfigSize;
    return networkLogicConfig.data();
}

const juce::uint8* ZDSPCardFamilyNetlist::ZgetNetworkVoltageConfig(juce::uint32& size) const
{
    size = networkConfigSize;
    return networkVoltageConfig.data();
}

void ZDSPCardFamilyNetlist::ZaddCardConfig(juce::uint32 word)
{
    if (cardConfigCount < maxCardConfigWords)
        cardConfig[(size_t) cardConfigCount++] = word;
}

int ZDSPCardFamilyNetlist::ZsetCardConfig(int n, const juce::uint32* words, int wordsGiven)
{
    if (n < 0 || n > maxCardConfigWords || n > wordsGiven || (n > 0 && words == nullptr))
        return 0;

    std::copy(words, words + n, cardConfig.begin());
    cardConfigCount = n;
    return n;
}

void ZDSPCardFamilyNetlist::ZclearCardConfig()
{
    cardConfig.fill(0);
    cardConfigCount = 0;
}

const juce::uint32* ZDSPCardFamilyNetlist::ZgetCardConfig(juce::uint32& sizeInBytes) const
{
    sizeInBytes = (juce::uint32) cardConfigCount * 4;
    return cardConfig.data();
}

juce::uint8* ZDSPCardFamilyNetlist::ZallocateGenericProtocolData(juce::uint32 size)
{
    // Zero-filled, so nothing the caller leaves unwritten can carry stale memory to a device.
    genericProtocolData.calloc(size);
    genericProtocolSize = size;
    return genericProtocolData.get();
}

void ZDSPCardFamilyNetlist::ZclearGenericProtocolData()
{
    genericProtocolData.free();
    genericProtocolSize = 0;
}

const juce::uint8* ZDSPCardFamilyNetlist::ZgetGenericProtocolData(juce::uint32& size) const
{
    size = genericProtocolSize;
    return genericProtocolData.get();
}

//==============================================================================
bool ZDSPCardFamilyNetlist::ZwriteDebugDump()
{
    return ZwriteDataFile("DSP_paramDebug.txt", (juce::String(family.className) + "::ZwriteDebugDump").toRawUTF8(),
                          [this](juce::OutputStream& stream) { return ZwriteDebugDumpText(stream); });
}

bool ZDSPCardFamilyNetlist::ZwriteDebugDumpText(juce::OutputStream& stream) const
{
    if (! ZhasImage() || stringAreaStart == 0)
        return false;

    if (! ZwriteDumpSection(stream, "\n\n******** Perm ID Section *********** \n", ZgetImageAt(moduleIdListStart), 0x1000)
        || ! ZwriteDumpSection(stream, "\n\n******** Dynamic ID Section *********** \n", ZgetImageAt(moduleNumberListStart), 0x1000))
        return false;

    std::string text("******** Action Trigger section *********** \n");
    for (int channel = 0; channel < actionTriggerChannels; ++channel)
    {
        text += "     * Channel : " + std::to_string(channel) + "\n";
        const auto* block = ZgetImageAt(actionTriggerStart + (juce::uint32) (channel * actionTriggerBlockSize));
        for (int row = 0; row < actionTriggerBlockSize; row += 16)
        {
            const auto* b = block + row;
            char line[80];
            std::snprintf(line, sizeof(line),
                          "        %02x %02x %02x %02x  %02x %02x %02x %02x    %02x %02x %02x %02x  %02x %02x %02x %02x\n",
                          b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
            text += line;
        }
    }
    if (! ZwriteDumpText(stream, text))
        return false;

    text = "******** Parameter section *********** \n";
    const auto* area = reinterpret_cast<const char*>(ZgetImageAt(stringAreaStart));
    const auto end = (int) usedStringAreaBytes();
    const char* path = nullptr;
    const char* value = nullptr;
    int pathLength = 0, valueLength = 0;
    for (int position = 0; ZUtility::ZgetNextSegmentFromBuffer(area, end, position, path, pathLength, value, valueLength);)
    {
        text += (pathLength > 0 ? std::string(path, (size_t) pathLength) : std::string("Null Target")) + " : "
              + (valueLength > 0 ? std::string(value, (size_t) valueLength) : std::string("Null Data")) + "\n";
    }
    return ZwriteDumpText(stream, text);
}
