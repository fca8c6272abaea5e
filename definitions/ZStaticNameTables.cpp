#include "definitions/ZStaticNameTables.h"

#include <algorithm>

namespace ZNameTables
{
namespace
{
template <typename Table>
const char* entryOrEmpty(const Table& table, int index) noexcept
{
    return (index >= 0 && index < (int) table.size()) ? table[(size_t) index] : "";
}
} // namespace

bool ZlistContains(ZTextList list, const juce::String& text) noexcept
{
    return std::any_of(list.begin(), list.end(), [&text](const char* entry) { return text == entry; });
}

ZIOTagKind ZclassifyIOTag(const ZIOTagSet& tagSet, const juce::String& tag) noexcept
{
    // An empty table entry stands for "no tag here"; an element always has a non-empty tag.
    if (tag.isEmpty())
        return ZIOTagKind::notAPoint;

    const auto limit = std::min({ (size_t) std::max(tagSet.count, 0), tagSet.inputTags.size(),
                                  tagSet.outputTags.size(), tagSet.inOutTags.size() });

    for (size_t i = 0; i < limit; ++i)
    {
        if (tag == tagSet.inputTags[i])
            return ZIOTagKind::inputPoint;

        if (tag == tagSet.inOutTags[i])
            return ZIOTagKind::inOutPoint;

        if (tag == tagSet.outputTags[i])
            return ZIOTagKind::outputPoint;
    }

    return ZIOTagKind::notAPoint;
}

int ZfindPageSizeChoice(const ZPageSizeChoices& choices, int width, int height) noexcept
{
    const auto count = std::min({ choices.names.size(), choices.widths.size(), choices.heights.size() });

    for (size_t i = 0; i < count; ++i)
        if (choices.widths[i] == width && choices.heights[i] == height)
            return (int) i;

    return -1;
}

const char* ZfindDanteDeviceImage(const ZDanteManufacturerId& manufacturerId) noexcept
{
    if (std::all_of(manufacturerId.begin(), manufacturerId.end(), [](std::uint8_t b) { return b == 0; }))
        return nullptr;

    for (const auto& row : danteDeviceImages)
        if (row.manufacturerId == manufacturerId)
            return row.imageName;

    return nullptr;
}

const char* ZgetGEQBandLabel(int band, int bandCount) noexcept
{
    int index = 0;

    if (band >= 0 && band < bandCount)
    {
        switch (bandCount)
        {
            case 10: index = 3 * band + 2; break;
            case 15: index = 2 * band + 1; break;
            case 31: index = band; break;
            default: break;
        }
    }

    return entryOrEmpty(geqBandLabels, index);
}

const char* ZgetLEDColourName(int index) noexcept
{
    return entryOrEmpty(ledColourNames, index);
}

int ZfindLEDColourIndex(const juce::String& name) noexcept
{
    for (size_t i = 0; i < ledColourNames.size(); ++i)
        if (name == ledColourNames[i])
            return (int) i;

    return -1;
}

bool ZisTransparentColourName(const juce::String& name) noexcept
{
    return name.isEmpty() || ZlistContains(transparentColourNames, name);
}

const char* ZgetIOTypeName(int pointType) noexcept
{
    return entryOrEmpty(ioTypeNames, pointType);
}

const char* ZgetScheduleRepeatName(int repeatKind) noexcept
{
    return entryOrEmpty(scheduleRepeatNames, repeatKind);
}

const char* ZgetProxyActionLetter(int actionCode) noexcept
{
    return entryOrEmpty(proxyActionLetters, actionCode);
}

const juce::String& ZgetEmptyText() noexcept
{
    static const juce::String empty;
    return empty;
}

const juce::StringArray& ZgetEmptyTextList() noexcept
{
    static const juce::StringArray empty;
    return empty;
}

const juce::Array<int>& ZgetEmptyNumberList() noexcept
{
    static const juce::Array<int> empty;
    return empty;
}

const juce::Array<juce::int64>& ZgetEmptyLongNumberList() noexcept
{
    static const juce::Array<juce::int64> empty;
    return empty;
}

const juce::MemoryBlock& ZgetEmptyByteBlock() noexcept
{
    static const juce::MemoryBlock empty;
    return empty;
}
} // namespace ZNameTables
