#pragma once

#include "mainwindow/ZMultiPageEditorPanel.h"

/** The multi-page editor panel of a room controller: its first page is the LED panel of the touch
    panel, which keeps its place and name and cannot be deleted or resized, and the device takes at
    most two pages. Message thread only.
*/
class ZMultiPageLobrateEditorPanel : public ZMultiPageEditorPanel
{
public:
    /** The page list's minimum page count: renaming and resizing need both pages, and deleting
        never leaves fewer. */
    static constexpr int pageLimit = 2;

    using ZMultiPageEditorPanel::ZMultiPageEditorPanel;

    /** The pages, with the list's buttons read-only while the first page is shown. */
    void ZsetPages(ZSelectableDisplay* parentDisplay, juce::OwnedArray<ZBaseObject>& editors,
                   ZBaseContainer* container) override;
    /** The page shown; the list's change buttons are read-only on the first page. */
    void ZselectPage(int index) override;
    /** Nothing moves onto the first place, and the LED panel does not move. */
    void ZpageMoved(int insertIndex, ZBaseObject* page) override;
};
