#pragma once

#include <juce_core/juce_core.h>


class ZBaseObject;

/** The two panel-container operations the control-panel editor needs of a panel's owner and
    background picture, for the panel class to call with its own fields.

    Message thread only. */
namespace ZPanelBackgroundImage
{
/** Files above this size are refused. */
inline constexpr juce::int64 sizeLimit = 2097152;

/** True when the bytes decode as a PNG, JPEG or GIF picture; otherwise one log line names
    `source` and the reason. */
bool ZisDecodableImage(const juce::MemoryBlock& bytes, const juce::String& source);

/** Reads one file into `data`: message 80 for nothing there (or a folder), 81 for a file above the
    limit, 82 for anything but an ordinary file (a pipe, a device), a file that cannot be read or
    whose bytes are not a picture; `data` changes only on success. The one reader of every picture
    file that panels, their drawing elements and their buttons name. */
bool ZreadImageFile(const juce::String& path, juce::MemoryBlock& data, juce::String& errorText);

/** Fills `data` from a picture name as panel and project files give it: the name in the
    application data folder, then the embedded resource of the name's underscore form. The name is
    never taken as a path: one that is not a plain file name (ZisPlainFileName: a folder part, "..",
    a drive) is refused with one log line and message 82. Message 83 for an empty name, 80 with the
    data-folder path when nothing holds it; `data` changes only on success. */
bool ZloadNamedImage(const juce::String& imageName, juce::MemoryBlock& data, juce::String& errorText);

/** Fills `data` from the background image name as ZloadNamedImage does. Clears `reloadFlag` on
    success; on failure `errorText` holds the message. */
bool ZloadBackgroundImageFile(const juce::String& imageName, juce::MemoryBlock& data, bool& reloadFlag,
                              juce::String& errorText);

/** Whether controls may be dropped on a panel owned by `owner`: a component with a Quarvine or
    Tolven device definition answers the definition's TOLVEN_CTL flag, the web panels of a device
    (and, through `isLuaDriver`, a Lua driver being edited) answer true, everything else false. */
bool ZcanDropOnContainer(const ZBaseObject* owner, bool isLuaDriver = false);
} // namespace ZPanelBackgroundImage
