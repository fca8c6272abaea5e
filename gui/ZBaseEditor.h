#pragma once

#include "gui/ZEditorListener.h"
#include "gui/ZGUIRectangle.h"
#include "gui/ZSelectableDisplay.h"

#include <memory>
#include <vector>

class ZProjectContainer;
class ZUndoableContainer;

/** The base of the editors: a selectable display that the user edits. While it is editable and
    interactive the selection moves and resizes on the 10-unit grid, one undo step per move, and is
    deleted and re-ordered; the arrow keys nudge it and Ctrl+Z undoes while it is editable. A double
    click or a view's menu asks the hosting panel (the editor listeners) to open the editor or the
    parameter panel of the object behind a view. After every change of the selection the shared
    property sheet and component library follow.

    The display is the canvas: views, their thumbs and link labels are its child components, and it
    is the drag container of the drags its views start. A concrete editor places it in its window
    (usually inside a viewport). It holds its listeners and the project without owning them. Message
    thread only.
*/
class ZBaseEditor : public ZSelectableDisplay, public juce::DragAndDropTarget
{
public:
    static constexpr juce::uint32 editorBackground = 0xFFEAEAEA;

    /** Display popup items. */
    static constexpr int pasteItem = 44;
    static constexpr int undoItem = 45;

    explicit ZBaseEditor(ZBaseContainer* container = nullptr);
    ~ZBaseEditor() override;

    //==============================================================================
    void ZinstantiateContainerGUIComponent() override;
    void ZsetInteractive(bool interactive) override;
    virtual void ZsetEditable(bool editable);
    bool ZisEditable() const noexcept { return editable; }

    /** Where every drop and paste lands: the base hands the object to the displayed container. A
        derived editor applies its own placement rules. False when the object was not taken (it
        stays the caller's). */
    virtual bool ZdropOrPasteComponentToContainer(ZBaseObject* object);

    /** The editors of control panels and schematics show live values and definition names; the
        base has neither. */
    virtual void ZsetLiveUpdates(bool) {}
    virtual void ZsetDefinitionNames(bool) {}

    /** The device whose design is edited, as its hosting panel knows it: the physical model and the
        processor names. Only the schematic editor uses them. */
    virtual void ZsetDefinitionNames(const juce::String& /*physicalModel*/, const juce::String& /*processor*/) {}

    void ZaddEditorListener(ZEditorListener* listener);
    void ZremoveEditorListener(ZEditorListener* listener);
    /** A request the hosting panel makes on the editor's behalf goes to every editor listener, in
        the order the editor's own requests do. */
    template <typename Call>
    void ZcallEditorListeners(Call&& call)
    {
        zcallEditorListeners(std::forward<Call>(call));
    }

    bool ZisZoomable() const noexcept { return zoomable; }
    ZProjectContainer* ZgetProjectContainer() const noexcept { return projectContainer; }

    /** True while a move shows outlines in place of the views (more views than the editing
        simplification setting allows are moving). */
    bool ZisShowingOutlines() const noexcept { return ! outlines.empty(); }
    int ZgetNumOutlines() const noexcept { return (int) outlines.size(); }

    /** Reverts the last undo group of the displayed container. */
    void ZundoLastAction();

    //==============================================================================
    /** The editor's own properties are those of its container. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    bool ZfillDisplayPopupMenu(juce::PopupMenu& menu) override;
    void ZperformDisplayPopupAction(int itemId) override;

    //==============================================================================
    void ZrefreshPropertyPanels() override;
    void ZguiComponentDoubleClickHandler(ZGUIComponent* view) override;
    void ZguiComponentEditRequestHandler(ZGUIComponent* view, int requestKind, ZBaseObject* device) override;
    void ZcloseParameterPanel(ZGUIComponent* view) override;
    void ZisParameterPanelOpen(ZGUIComponent* view, bool& isOpen) override;

    void ZbeginSelectionMove() override;
    void ZmoveSelection(int dx, int dy, int dw, int dh) override;
    void ZendSelectionMove() override;
    void ZdeleteSelection() override;

    /** Replaces the clipboard's copies with deep copies of the selected, copyable models. */
    void ZcopySelection() override;

    /** Pastes the clipboard, further along with every paste; the pasted views become the
        selection and one undo removes them all. */
    void ZpasteSelection() override { ZpasteClipboard(); }
    virtual void ZpasteClipboard();
    void ZbringSelectionToFront() override;
    void ZsendSelectionToBack() override;

    void ZcontainerSizeChanged(int width, int height) override;

    //==============================================================================
    void mouseUp(const juce::MouseEvent& event) override;

    /** Consumes only the keys of the editor's table; every other key goes on to the window, whose
        command shortcuts must keep working while an editor has the focus. */
    bool keyPressed(const juce::KeyPress& key) override;

    bool isInterestedInDragSource(const SourceDetails&) override { return false; }
    void itemDragMove(const SourceDetails& details) override;
    void itemDropped(const SourceDetails&) override {}

protected:
    void zwillApplyMoveStep(juce::Rectangle<int> offsets) override;

    /** The editor listeners, the last registered first, over a copy; one removed during the walk is
        not called. */
    template <typename Call>
    void zcallEditorListeners(Call&& call)
    {
        const auto copy = editorListeners;
        for (int i = copy.size(); --i >= 0;)
            if (editorListeners.contains(copy.getUnchecked(i)))
                call(*copy.getUnchecked(i));
    }

    ZUndoableContainer* zgetUndoableContainer() const;
    bool zmayEdit() const noexcept { return editable && ZisInteractive(); }

    bool zoomable = false;

private:
    enum MoveState
    {
        idle = 0,
        begun = 1,
        moving = 2
    };

    void updateGrid();
    void selectionActionEnded();
    void recordMoveUndoGroup();
    void nudge(int dx, int dy);
    void askForEditor(ZComponent& model);
    void beginOutlines();
    void reorderSelection(bool toFront);
    void endOutlines();

    ZProjectContainer* projectContainer = nullptr;
    bool editable = true;
    int moveState = idle;
    bool keyMoveUnderWay = false;
    juce::Array<ZEditorListener*> editorListeners;

    // During an outlined move: one outline per selected view, and the views hidden meanwhile.
    std::vector<std::unique_ptr<ZGUIRectangle>> outlines;
    juce::Array<juce::Component::SafePointer<ZGUISizableComponent>> hiddenViews;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseEditor)
};
