#pragma once

#include <juce_graphics/juce_graphics.h>

/** The one decoder of picture bytes that come from outside (project files, picture files, device
    caches): PNG, JPEG and GIF.

    The framework's own readers must never see such bytes. Its PNG and JPEG readers, on the
    system's libpng and libjpeg, have error handlers that return where those libraries require them
    not to, so the first library error (a bad CRC, damaged compressed data) runs on a stack frame
    that is gone; its GIF reader trusts the code size and the codes of the picture data. PNG and JPEG
    bytes are therefore decoded here through the same libraries with error handlers that do leave
    them, after a check of the file's structure and of the picture's size, and GIF bytes by a
    decoder of our own that keeps every code inside its table. Whatever is refused gets one log
    line naming the source and the reason, and an invalid image; nothing here shows anything to the
    user. Any thread. */
namespace ZImageDecoding
{
/** No side of a picture may be longer than this many pixels. */
inline constexpr int maxSide = 16384;

/** No picture may hold more pixels than this (64 MiB as 32-bit pixels). */
inline constexpr juce::int64 maxPixels = 4096 * 4096;

/** The picture the bytes hold, or an invalid image and one log line "ZImageDecoding: <source>:
    <reason>" when they are no PNG, JPEG or GIF picture, are damaged or describe a picture above
    the limits. */
juce::Image ZdecodeImage(const void* data, std::size_t size, const juce::String& source);

/** The same for the bytes of a memory block. */
juce::Image ZdecodeImage(const juce::MemoryBlock& bytes, const juce::String& source);
} // namespace ZImageDecoding
