#pragma once

#include "gui/ZSelectableDisplay.h"

/** The base of the editors: a selectable display that the editors build their editing on. The
    display is the canvas: views, their thumbs and link labels are its child components, and it is
    the drag container of the drags its views start. A concrete editor places it in its window
    (usually inside a viewport). Message thread only.
*/
class ZBaseEditor : public ZSelectableDisplay
{
public:
    explicit ZBaseEditor(ZBaseContainer* container = nullptr);
    ~ZBaseEditor() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseEditor)
};
