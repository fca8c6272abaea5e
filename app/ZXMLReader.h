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

/** Which elements a PartedDocument builds without their content: those at `depth` (the document
    element is at depth 1) whose tag is one of `tags`. */
struct PartRule
{
    int depth = 0;
    juce::StringArray tags;
};

/** A file read and checked as ZparseFile reads and checks it (the same refusals with the same log
    line, all found before anything is handed out), whose large parts are built when they are
    needed: the elements the rule names come with their attributes only until ZfillPart builds
    their content, and ZreleasePart gives that memory back. A loader that fills a part, reads it
    and releases it holds one part at a time as elements next to the objects it builds, instead of
    the whole file. The document owns its elements; the parser's copy of a part is released with
    it. Use from one thread at a time.

    A well-formed file is not parsed whole at all: its parts are found by their markup, checked
    one at a time before anything is handed out, and parsed again from the input when filled, so
    that at no time the parser's tree of the whole file exists. */
class PartedDocument
{
public:
    PartedDocument(const juce::File& file, const PartRule& rule, const Limits& limits = {});
    ~PartedDocument();

    /** The outcome of the read: the document element (null when refused) and why it was refused. */
    const Result& ZgetResult() const noexcept { return outcome; }

    /** Builds the content of the part; true as well for an element that is no part or is filled
        already. False (logged) for a part that was released. */
    bool ZfillPart(const juce::XmlElement& part);

    /** Removes the content of a part; nothing for an element that is no part. */
    void ZreleasePart(const juce::XmlElement& part);

    /** Fills every part that is still empty, for a reader that needs the whole tree after all. */
    bool ZfillAllParts();

    /** True when the parts are parsed one at a time as they are filled, so that the parser never
        holds the whole file; false when the file had to be parsed whole (markup this reader does
        not split, or a file it refused). */
    bool ZreadsPartsOnTheirOwn() const noexcept;

private:
    struct Parsed;
    std::unique_ptr<Parsed> parsed;
    Result outcome;
    int partDepth = 0;

    JUCE_DECLARE_NON_COPYABLE(PartedDocument)
};

/** The offset of the first byte that does not continue valid UTF-8 (shortest forms, no surrogates,
    nothing above U+10FFFF, no zero byte), or `size` when all of it is valid. */
std::size_t ZfindInvalidUTF8(const void* data, std::size_t size) noexcept;

/** The bytes with every byte that does not continue valid UTF-8 replaced by U+FFFD. */
std::string ZrepairUTF8(const void* data, std::size_t size);
} // namespace ZXMLReader
