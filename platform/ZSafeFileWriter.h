#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Writes a file so that the target is replaced only by complete content.

    The bytes go to "temp_" + name + a part unique to this writer in the target's folder; Zcommit
    flushes them to disk and renames the temporary file over the target in one step. A crash, a full
    disk or a failed write therefore leaves the old target untouched, and several instances of the
    program writing the same target never share a temporary file. A writer that is destroyed
    without a successful commit removes its temporary file.

    Files holding passwords pass ZSafeFileWriter::privateFile and are created with mode 0600.
    Use from one thread at a time.
*/
class ZSafeFileWriter
{
public:
    enum Access
    {
        normalFile,
        privateFile
    };

    explicit ZSafeFileWriter(const juce::File& target, Access access = normalFile);
    ~ZSafeFileWriter();

    /** True when the temporary file could be created (its folder is created when missing). */
    bool ZisOpen() const noexcept;

    /** The stream to write to; valid while the writer is open and not yet committed. */
    juce::OutputStream& ZgetStream();

    /** Flushes, syncs and renames over the target. False when any write failed or the rename was
        refused; the target is then unchanged and the temporary file is gone. */
    bool Zcommit();

    /** Stops without touching the target; the temporary file is removed. */
    void Zabandon();

    const juce::File& ZgetTarget() const noexcept { return target; }
    const juce::File& ZgetTemporaryFile() const noexcept { return temporary; }

private:
    class Stream;

    juce::File target, temporary;
    std::unique_ptr<Stream> stream;

    JUCE_DECLARE_NON_COPYABLE (ZSafeFileWriter)
};

/** Writes a whole file through ZSafeFileWriter. */
bool ZwriteFileSafely(const juce::File& target, const void* data, size_t numBytes,
                      ZSafeFileWriter::Access access = ZSafeFileWriter::normalFile);
