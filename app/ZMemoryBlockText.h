#pragma once

#include <juce_core/juce_core.h>

/** The framework's text form of a block of bytes, in which panels keep pictures inside their XML
    attributes (IMAGE_DATA, BG_IMAGE_DATA, BUTTON_IMG_DATA ...): the byte count in decimal, a point,
    then six bits a character from the framework's own alphabet (".", "A" to "Z", "a" to "z", "0" to
    "9", "+"), low bits first.

    The reader is ours, not the framework's: the framework sizes its block from the count before it
    looks at the characters, so a file could make it allocate whatever the count claims. Pure apart
    from the log line of a refusal; any thread.
*/
namespace ZMemoryBlockText
{
/** The largest block a text may state: the size of the largest picture file a panel takes. */
inline constexpr juce::int64 defaultMaximumBytes = 2097152;

/** The written form; reads back unchanged with ZreadMemoryBlockText. */
juce::String ZtoText(const juce::MemoryBlock& block);

/** Reads the text into `block`. Refused (false, one level-1 log line that begins with `context`,
    `block` unchanged) when there is no point, the count is not a plain decimal number, it is above
    `maximumBytes`, or the characters cannot carry that many bytes. Characters the framework's reader
    skips are skipped here too, and bits beyond the count are ignored, so whatever the framework
    wrote, and whatever it would read within the bounds, reads the same. */
bool ZreadMemoryBlockText(const juce::String& text, juce::MemoryBlock& block, const juce::String& context,
                          juce::int64 maximumBytes = defaultMaximumBytes);
} // namespace ZMemoryBlockText
