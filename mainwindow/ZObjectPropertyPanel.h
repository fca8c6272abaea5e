#pragma once

#include "mainwindow/ZSidePanel.h"

#include <memory>

class ZComponent;
class ZGUIComponent;
class ZGUIIO;
class ZGUILink;
class ZObjectPropertyDisplay;
class ZScrollWindow;
class ZUndoableContainer;

/** The main window's right side panel: the property sheet of what is selected in the active
    editor, in a scroll window. On line the notice covers the sheet.

    One panel serves the program: made on first use, it hands its sheet to the displays
    (gui/ZSideDisplays.h) and takes it back when it is deleted, once, at shutdown, after the editors
    whose views the sheet showed; the sheet lets go of them first. Message thread only.
*/
class ZObjectPropertyPanel final : public ZSidePanel
{
public:
    /** The program's panel, made on first use. */
    static ZObjectPropertyPanel& ZgetInstance() { return ZSidePanelInstance<ZObjectPropertyPanel>::Zget(); }
    /** Deletes the panel, when there is one; called once at shutdown. */
    static void ZdeleteInstance() { ZSidePanelInstance<ZObjectPropertyPanel>::Zdelete(); }
    /** The panel when it exists, without making one. */
    static ZObjectPropertyPanel* ZgetInstanceIfMade() noexcept
    {
        return ZSidePanelInstance<ZObjectPropertyPanel>::ZgetIfMade();
    }

    ~ZObjectPropertyPanel() override;

    /** Each makes the sheet show exactly the rows of the given list, and nothing of what it showed
        before. The owner records the edits (none: they are not recorded); the two flags reach
        every object's property list unchanged. */
    void ZsetPropertyObject(ZUndoableContainer* owner, ZComponent* object, bool editable, bool interactive);
    void ZsetPropertyObjects(ZUndoableContainer* owner, const juce::Array<ZComponent*>& objects, bool editable,
                             bool interactive);
    void ZsetPropertyViews(ZUndoableContainer* owner, const juce::Array<ZGUIComponent*>& views, bool editable,
                           bool interactive);
    void ZsetPropertyPoints(ZUndoableContainer* owner, const juce::Array<ZGUIIO*>& points, bool editable,
                            bool interactive);
    void ZsetPropertyPoints(ZUndoableContainer* owner, const juce::Array<ZGUILink*>& links, bool editable,
                            bool interactive);

    ZObjectPropertyDisplay& ZgetPropertySheet() noexcept { return *sheet; }
    ZScrollWindow& ZgetScrollWindow() noexcept { return *scrollWindow; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    friend class ZSidePanelInstance<ZObjectPropertyPanel>;
    ZObjectPropertyPanel();

    void zonlineModeChanged() override;

    std::unique_ptr<ZScrollWindow> scrollWindow;
    std::unique_ptr<ZObjectPropertyDisplay> sheet;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZObjectPropertyPanel)
};
