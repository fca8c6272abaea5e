#pragma once

#include <juce_core/juce_core.h>

/** Reads a file that outside data names (a picture in a project file) without letting the name
    reach anything but an ordinary file: a named pipe, a device or a socket is refused before a
    single byte is read, so such a name can neither block the reader nor pull endless bytes in.

    The checks are made on the opened file itself, so a name swapped for something else between a
    check and the read cannot slip through. Any thread.
*/
namespace ZRegularFileReader
{
enum class Status
{
    ok, ///< the whole file is in the block
    missing, ///< nothing there, or a folder
    notRegular, ///< a pipe, device, socket ...
    tooLarge, ///< above the bound; `size` holds the size found
    unreadable ///< could not be opened, sized or read
};

struct Result
{
    Status status = Status::unreadable;
    juce::int64 size = -1; ///< the size found; -1 when none could be found
};

/** The file's bytes replace `bytes` only with Status::ok; otherwise `bytes` is left as it was. A
    file of exactly `maximumBytes` is read. */
Result ZreadRegularFile(const juce::File& file, juce::int64 maximumBytes, juce::MemoryBlock& bytes);
} // namespace ZRegularFileReader
