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
    const std::uint32_t stored = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
                                 | (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);

    ZUtility::ZinitCRC32Table();
    const std::uint32_t crc = ~ZUtility::ZcomputeCRC32(bytes + 4, content.getSize() - 4);
    if (stored != crc)
        return 0;

    return static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
}
