#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** A firmware image on its way to a device: the file a user picked or the firmware manager
    downloaded, read whole, with the checks a device needs before it is sent.

    A generic firmware file ends in a 6-character trailer: 4 hexadecimal characters of the device
    id, then 2 of the file type. Files come from outside: every read is bounded by maximumFileSize
    and every check tolerates any content. Errors for the user (localised message texts) go to the
    caller's error text; every refusal also writes one log line.

    Created, loaded and checked on the message thread by a physical device, then read by a proxy
    thread that sends it; not changed while the proxy holds it. */
class ZZanvorFirmware : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZZanvorFirmware>;

    /** No firmware file is read beyond this size (the largest real one is a recovery file of a little
        over 32 MiB); the same bound holds for what one archive entry unpacks to. */
    static constexpr juce::int64 maximumFileSize = 256 * 1024 * 1024;

    /** The kind the Tolven and recovery images carry from construction. */
    static constexpr int tolvenFirmwareKind = 4;

    ZZanvorFirmware() = default;
    ~ZZanvorFirmware() override = default;

    /** Reads the whole file into the image and keeps the kind. False without a text for an empty
        path, a folder, nothing or a file that cannot be read; false with message 211 for an empty
        file or one beyond maximumFileSize. */
    virtual bool ZloadFirmwareFile(int kind, const juce::File& file, juce::String& errorText);

    /** True when the trailer names the expected id and type. Otherwise message 213 with the expected
        value in lower-case hexadecimal, "->" and the trailer's text ("6122->0x6121"); an image too
        short for a trailer gives message 211. */
    virtual bool ZcheckFirmwareType(std::uint16_t expectedId, std::uint8_t expectedType, juce::String& errorText) const;

    /** Writes the id as "%4x" (lower-case, blanks on the left) over the trailer's id characters;
        nothing when the image is too short for a trailer. */
    void ZreplaceTrailerID(std::uint16_t id);

    void ZsetFirmwareName(const juce::String& name) { firmwareName = name; }
    const juce::String& ZgetFirmwareName() const noexcept { return firmwareName; }
    int ZgetFirmwareKind() const noexcept { return firmwareKind; }

    /** The image as it will be sent, and its size; null and 0 when nothing is loaded. */
    const juce::uint8* ZgetData(int& size) const noexcept;
    const juce::MemoryBlock& ZgetImage() const noexcept { return image; }

protected:
    /** How a whole-file read ended. */
    enum class FileRead
    {
        read,
        noFile,     // empty path, folder or nothing there
        cannotOpen,
        empty,
        tooLarge,
        readShort
    };

    /** Reads the whole file (at most maximumFileSize bytes) into the block, which is replaced
        only by a complete read; logs what went wrong under the caller's name. */
    static FileRead zreadWholeFile(const juce::File& file, juce::MemoryBlock& block, const char* caller);

    /** The file's name as users see it in a log line. */
    static juce::String zgetFileName(const juce::File& file);

    int firmwareKind = 0;
    juce::MemoryBlock image;

private:
    juce::String firmwareName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZZanvorFirmware)
};
