#include "dspdata/ZZanvorFirmware.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int trailerLength = 6;

/** The trailer characters from `at` on, as Latin-1 text that ends at a zero byte. */
juce::String trailerText(const juce::uint8* at, int count)
{
    juce::String text;
    for (int i = 0; i < count && at[i] != 0; ++i)
        text += juce::String::charToString((juce::juce_wchar) at[i]);
    return text;
}

/** The hexadecimal value of the text; characters that are not hexadecimal digits are skipped. The
    texts are at most 6 characters ("0x" and 4 digits), so the value cannot overflow. */
std::uint32_t hexValue(const juce::String& text)
{
    std::uint32_t value = 0;
    for (auto c : text)
        if (const int digit = ZhexDigitValue(c); digit >= 0)
            value = (value << 4) | (std::uint32_t) digit;
    return value;
}
} // namespace

ZZanvorFirmware::FileRead ZZanvorFirmware::zreadWholeFile(const juce::File& file, juce::MemoryBlock& block,
                                                          const char* caller)
{
    const auto log = [&](const char* what) { ZwriteLogString(ZLOG_ERROR, juce::String(caller) + ": " + what + zgetFileName(file)); };

    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
    {
        log("No firmware file at ");
        return FileRead::noFile;
    }

    juce::FileInputStream in(file);
    if (! in.openedOk())
    {
        log("Cannot open firmware file ");
        return FileRead::cannotOpen;
    }

    const auto size = in.getTotalLength();
    if (size == 0)
        return FileRead::empty;
    if (size < 0 || size > maximumFileSize)
    {
        log("Firmware file is larger than allowed: ");
        return FileRead::tooLarge;
    }

    juce::MemoryBlock content((size_t) size);
    if (in.read(content.getData(), (int) size) != (int) size)
    {
        log("Cannot read firmware file ");
        return FileRead::readShort;
    }

    block = std::move(content);
    return FileRead::read;
}

juce::String ZZanvorFirmware::zgetFileName(const juce::File& file)
{
    return file.getFullPathName().fromLastOccurrenceOf("/", false, false).fromLastOccurrenceOf("\\", false, false);
}

bool ZZanvorFirmware::ZloadFirmwareFile(int kind, const juce::File& file, juce::String& errorText)
{
    juce::MemoryBlock content;
    const auto result = zreadWholeFile(file, content, "ZZanvorFirmware::ZloadFirmwareFile");
    if (result == FileRead::empty || result == FileRead::tooLarge)
    {
        ZwriteLogString(ZLOG_ERROR, "ZZanvorFirmware::ZloadFirmwareFile: invalid firmware size for file:" + zgetFileName(file));
        errorText = ZgetMessageText(211);
        return false;
    }
    if (result != FileRead::read)
        return false;

    image = std::move(content);
    firmwareKind = kind;
    return true;
}

bool ZZanvorFirmware::ZcheckFirmwareType(std::uint16_t expectedId, std::uint8_t expectedType, juce::String& errorText) const
{
    const auto size = (int) image.getSize();
    if (size < trailerLength)
    {
        ZwriteLog(ZLOG_ERROR, "ZZanvorFirmware::ZcheckFirmwareType: Firmware image is too short for its trailer");
        errorText = ZgetMessageText(211);
        return false;
    }

    const auto* trailer = static_cast<const juce::uint8*>(image.getData()) + size - trailerLength;
    const auto actualId = "0x" + trailerText(trailer, 4);
    const auto actualType = "0x" + trailerText(trailer + 4, 2);

    const auto refuse = [&](std::uint32_t expected, const juce::String& actual)
    {
        errorText = ZgetMessageText(213) + juce::String::toHexString((int) expected) + "->" + actual;
        ZwriteLogString(ZLOG_ERROR, "ZZanvorFirmware::ZcheckFirmwareType: " + errorText);
        return false;
    };

    if (hexValue(actualType) != expectedType)
        return refuse(expectedType, actualType);
    if (hexValue(actualId) != expectedId)
        return refuse(expectedId, actualId);
    return true;
}

void ZZanvorFirmware::ZreplaceTrailerID(std::uint16_t id)
{
    const auto size = image.getSize();
    if (size < (size_t) trailerLength)
        return;

    const auto text = juce::String::toHexString((int) id).paddedLeft(' ', 4);
    auto* field = static_cast<juce::uint8*>(image.getData()) + size - trailerLength;
    for (int i = 0; i < 4; ++i)
        field[i] = (juce::uint8) text[i];
}

const juce::uint8* ZZanvorFirmware::ZgetData(int& size) const noexcept
{
    size = (int) image.getSize();
    return size > 0 ? static_cast<const juce::uint8*>(image.getData()) : nullptr;
}
