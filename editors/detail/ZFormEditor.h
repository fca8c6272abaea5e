#pragma once

#include "gui/ZBaseEditor.h"

/** The base of the editors whose canvas carries ordinary widgets instead of object views (a
    driver's description form, its script page): no views are made for the document's children,
    and the background has nothing to select, paste or undo, so it shows no grid, no selection
    band and no menu. Message thread only.
*/
class ZFormEditor : public ZBaseEditor
{
public:
    explicit ZFormEditor(ZBaseContainer* container);

    void ZinstantiateContainerGUIComponent() override {}
    bool ZfillDisplayPopupMenu(juce::PopupMenu&) override { return false; }

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZFormEditor)
};
