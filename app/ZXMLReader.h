#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <string>

/** The one XML reader for bytes that come from outside the program: project, library, settings and
    identity files, downloads and device replies.

    It gives the element tree the framework's own reader gives for a well-formed file (text nodes
    without whitespace-only runs, line ends in text folded to "\n", attribute values as written,
    comments, declarations and document types skipped), so callers keep working with
    juce::XmlElement. Unlike that reader it refuses, with one log line naming the source and the
    byte offset: bytes that are not UTF-8 (and zero bytes), character references to characters that
    cannot appear in a text, malformed markup, nesting deeper than a few hundred levels, more
    attributes on one element or more distinct names than any real file has, and input larger than
    the size bound. Time and memory grow linearly with the input. Any thread may call it.
*/
namespace ZXMLReader
{
struct Limits
{
    std::size_t maximumBytes = std::size_t(256) << 20;
    int maximumDepth = 256;
    int maximumAttributesPerElement = 1024;
    int maximumDistinctNames = 8192;
};

struct Result
{
    std::unique_ptr<juce::XmlElement> document; ///< the outermost element; null when refused
    juce::String error;                         ///< why it was refused, for the user and the log
    juce::int64 errorOffset = -1;               ///< byte offset in the input, -1 when not at a byte

    /** The reason with its place, for a message to the user ("invalid UTF-8 at byte offset 17"). */
    juce::String ZdescribeError() const;
};

/** Parses the bytes; `sourceName` names them in the log line of a refusal (a path, "settings"...). */
Result ZparseBytes(const void* data, std::size_t size, const juce::String& sourceName, const Limits& limits = {});

/** Reads the file (refusing it unread when it is larger than the bound) and parses it. */
Result ZparseFile(const juce::File& file, const Limits& limits = {});

/** The document element of the file, or null (refusals are logged). */
std::unique_ptr<juce::XmlElement> ZreadXMLFile(const juce::File& file);

/** The document element of the text's UTF-8 form, or null (refusals are logged). */
std::unique_ptr<juce::XmlElement> ZreadXMLText(const juce::String& text, const juce::String& sourceName);

/** The offset of the first byte that does not continue valid UTF-8 (shortest forms, no surrogates,
    nothing above U+10FFFF, no zero byte), or `size` when all of it is valid. */
std::size_t ZfindInvalidUTF8(const void* data, std::size_t size) noexcept;

/** The bytes with every byte that does not continue valid UTF-8 replaced by U+FFFD. */
std::string ZrepairUTF8(const void* data, std::size_t size);
} // namespace ZXMLReader
