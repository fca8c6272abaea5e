#pragma once

#include <juce_core/juce_core.h>

class ZComponent;

/** The file writer both schematic documents share: the whole document (XML frame of type 1 around
    the document's element, with or without values) is built in memory first, then written through
    ZSafeFileWriter, so the target is replaced only by the complete file and two running instances
    never share a temporary file. On success the document's modified flags are cleared and the
    bytes written are given back; on failure the target, the flags and the text out (empty) show
    that nothing was written. Every failure writes one log line: `logPrefix` (class and operation)
    followed by the step that failed. Message thread only. */
namespace ZSchematicDocumentFile
{
/** What a target that may not be replaced is reported as. */
enum class ReadOnlyTarget
{
    creatingFails, ///< "Error creating temp file"
    copyingFails   ///< "Error copying temp file"
};

/** The document as the file would hold it, appended to `text`; false, with the log line, when a
    part could not be written. Touches no flag. */
bool ZwriteText(ZComponent& document, bool withValues, const char* logPrefix, juce::MemoryOutputStream& text);

bool Zsave(ZComponent& document, const juce::File& file, bool withValues, const char* logPrefix,
           ReadOnlyTarget readOnlyTarget, juce::String& textOut);
} // namespace ZSchematicDocumentFile
