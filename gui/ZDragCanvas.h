#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** How a view starts a drag: from the drag container around it, which is the display that shows
    it (the canvas).

    The framework looks for drop targets only inside the container that a drag was started from
    (our drags do not leave the program's windows), then up through that container's parents. A
    point or block view started from itself would only ever find itself; started from the display,
    the drag reaches every point, block and link on it and the editor around it. Message thread
    only.
*/
class ZDragCanvas
{
public:
    ZDragCanvas() = delete;

    /** Starts a drag of `source` with the description from the nearest drag container around it,
        with an empty drag image. Does nothing (false) unless a pointer is held down, since the
        framework drags only from a real press, or when no parent of `source` is a drag container
        (logged with `caller`). */
    static bool ZstartDrag(juce::Component& source, const juce::var& description, const char* caller);
};
