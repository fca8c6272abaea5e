#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** How a view starts a drag: from the drag container around it, which is the display that shows
    it (the canvas).

    The framework looks for drop targets only inside the container that a drag was started from,
    then up through that container's parents. A point or block view started from itself would only
    ever find itself; started from the display, the drag reaches every point, block and link on it
    and the editor around it. Views dragged out of their display (a panel's controls dropped onto
    the control schematic, another panel or a preset) must reach other displays of the program's
    windows: their drag looks for targets under the pointer in every window, as the library trees'
    drags do. Message thread only.
*/
class ZDragCanvas
{
public:
    ZDragCanvas() = delete;

    /** Starts a drag of `source` with the description from the nearest drag container around it,
        with an empty drag image. Does nothing (false) unless a pointer is held down, since the
        framework drags only from a real press, or when no parent of `source` is a drag container
        (logged with `caller`). With `reachOtherDisplays` the drop may land in any component of the
        program's windows, not only inside the container. */
    static bool ZstartDrag(juce::Component& source, const juce::var& description, const char* caller,
                           bool reachOtherDisplays = false);
};
