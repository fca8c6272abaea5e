#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZGUIComponent;

/** The views that one drag-out carries: the view the drag started on, then the rest of the
    selection. A drop target reads them when the drag ends, which may be after a view was deleted
    (its editor closed, an undo took its model): the list holds weak references and gives back only
    the views that still exist. Message thread only.
*/
class ZDraggedViews final
{
public:
    /** The one list of the process, which every drag-out refills. */
    static ZDraggedViews& ZgetShared();

    void Zclear() { entries.clearQuick(); }

    /** Appends a view that is not in the list yet; a view that is no component cannot be dragged
        and is ignored. */
    void Zadd(ZGUIComponent* view);

    /** The views that still exist, in the order they were added. */
    juce::Array<ZGUIComponent*> ZgetViews() const;

private:
    struct Entry
    {
        juce::Component::SafePointer<juce::Component> component;
        ZGUIComponent* view = nullptr; // read only while `component` lives
    };
    juce::Array<Entry> entries;
};
