#include "physical/ZFirmwareFileModelID.h"

#include "app/ZUtility.h"

std::uint16_t ZreadFirmwareFileModelID(const juce::String& path)
{
    if (path.isEmpty())
        return 0;

    const juce::File file(path);
    juce::MemoryBlock content;
    if (! file.existsAsFile() || ! file.loadFileAsData(content) || content.getSize() < 6)
        return 0;

    const auto* bytes = static_cast<const std::uint8_t*>(content.getData());
    if (! ZUtility::ZhasLeadingCRC32(bytes, content.getSize()))
        return 0;

    return static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
}
