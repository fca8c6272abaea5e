#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Writes a file so that the target is replaced only by complete content.

    The bytes go to "temp_" + name + "." + process id + "-" + a counter in the target's folder;
    Zcommit flushes them to disk and renames the temporary file over the target in one step. A
    crash, a full disk or a failed write therefore leaves the old target untouched, and several
    instances of the program writing the same target never share a temporary file. A writer that
    is destroyed without a successful commit removes its temporary file; temporaries of this naming
    left by a process that no longer runs (killed mid-save) are removed by the next writer that
    opens in the same folder.

    What the user set up survives a save: a target reached through a symbolic link is written where
    the link points (the link stays a link), an existing target keeps its mode and, where the
    process may, its owner and group. A target that is read-only (no write permission bit, or not
    writable by this process) is not replaced: the writer does not open and ZisTargetReadOnly says
    why.

    New files are created with mode 0644 (less what the umask takes), or with the mode of the given
    mode source (a copy keeps the mode of its original). Files holding passwords pass ZSafeFileWriter::privateFile: they are
    created 0600 and never keep group or other permission bits. Use from one thread at a time.
*/
class ZSafeFileWriter
{
public:
    enum Access
    {
        normalFile,
        privateFile
    };

    explicit ZSafeFileWriter(const juce::File& target, Access access = normalFile,
                             const juce::File& modeSource = juce::File());
    ~ZSafeFileWriter();

    /** True when the temporary file could be created (its folder is created when missing). */
    bool ZisOpen() const noexcept;

    /** True when the writer did not open because the target exists and is read-only. */
    bool ZisTargetReadOnly() const noexcept { return targetReadOnly; }

    /** True when the file exists and may not be replaced by a save: it has no write permission bit
        or this process may not write it. */
    static bool ZisReadOnlyFile(const juce::File& file);

    /** The stream to write to; valid while the writer is open and not yet committed. */
    juce::OutputStream& ZgetStream();

    /** Flushes, syncs and renames over the target. False when any write failed or the rename was
        refused; the target is then unchanged and the temporary file is gone. */
    bool Zcommit();

    /** Stops without touching the target; the temporary file is removed. */
    void Zabandon();

    const juce::File& ZgetTarget() const noexcept { return target; }

    /** The file the rename replaces: the target, or the file its symbolic links lead to. */
    const juce::File& ZgetRealTarget() const noexcept { return realTarget; }
    const juce::File& ZgetTemporaryFile() const noexcept { return temporary; }

private:
    class Stream;

    juce::File target, realTarget, temporary;
    std::unique_ptr<Stream> stream;
    bool targetReadOnly = false;

    JUCE_DECLARE_NON_COPYABLE (ZSafeFileWriter)
};

/** Writes a whole file through ZSafeFileWriter. */
bool ZwriteFileSafely(const juce::File& target, const void* data, size_t numBytes,
                      ZSafeFileWriter::Access access = ZSafeFileWriter::normalFile,
                      const juce::File& modeSource = juce::File());

/** Gives the file (the one its symbolic links lead to) a second name, so the new name keeps the
    present content after the next save through ZSafeFileWriter, which replaces the file by rename
    and never writes into it. False when the file system does not allow it (another device, no
    links) or the new name exists; the caller then copies instead. */
bool ZaddSecondName(const juce::File& existing, const juce::File& newName);
