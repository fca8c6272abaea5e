#pragma once

#include <juce_core/juce_core.h>

class ZBaseObject;
class ZGUIComponent;
class ZGUIIO;
class ZGUILink;

/** What a view asks of the display that shows it: the editors and the network view implement it,
    no view does. A view never changes the selection, the undo buffer or the model's geometry on its
    own; it asks here and the display decides for the whole selection.

    Views call their listeners from the last registered to the first, on the message thread; a
    listener may remove itself from the view during the call.
*/
class ZGUIComponentListener
{
public:
    virtual ~ZGUIComponentListener() = default;

    /** Whether components are selected as they are created. */
    virtual void ZsetAutoSelectNewComponent(bool autoSelect) = 0;

    /** True opens an undo group of the shown container, false closes it. */
    virtual void ZsetUndoGroup(bool open) = 0;

    /** A notification only; the editors ignore it. */
    virtual void ZguiComponentChangedHandler() = 0;
    virtual void ZrefreshPropertyPanels() = 0;

    virtual void ZguiComponentDeSelectRequestHandler(ZGUIComponent* view) = 0;

    /** Makes the view the only selected one. */
    virtual void ZselectComponent(ZGUIComponent* view) = 0;
    virtual void ZguiComponentMultipleSelectRequestHandler(ZGUIComponent* view) = 0;
    virtual void ZguiComponentToggleSelectRequestHandler(ZGUIComponent* view) = 0;

    virtual void ZguiIODeSelectRequestHandler(ZGUIIO* point) = 0;
    virtual void ZselectIO(ZGUIIO* point) = 0;
    virtual void ZguiIOMultipleSelectRequestHandler(ZGUIIO* point) = 0;
    virtual void ZguiIOToggleSelectRequestHandler(ZGUIIO* point) = 0;

    virtual void ZguiLinkDeSelectRequestHandler(ZGUILink* link) = 0;
    virtual void ZselectLink(ZGUILink* link) = 0;
    virtual void ZguiLinkMultipleSelectRequestHandler(ZGUILink* link) = 0;
    virtual void ZguiLinkToggleSelectRequestHandler(ZGUILink* link) = 0;

    /** The link follows a move of the selection (once, however often asked). */
    virtual void ZguiLinkStartEndSelectRequestHandler(ZGUILink* link) = 0;
    virtual void ZguiLinkStartEndDeSelectRequestHandler(ZGUILink* link) = 0;

    /** Opens the editor that belongs to the kind of the view's model. */
    virtual void ZguiComponentDoubleClickHandler(ZGUIComponent* view) = 0;

    /** Opens editor number 0 to 5 of the device, or of the view's model when the device is null:
        a processor's block names the touch panel bound to it (kinds 3 and 4). */
    virtual void ZguiComponentEditRequestHandler(ZGUIComponent* view, int editorNumber, ZBaseObject* device) = 0;

    virtual void ZcloseParameterPanel(ZGUIComponent* view) = 0;

    /** Leaves `isOpen` as it is (false) unless the display shows the view's parameter panel. */
    virtual void ZisParameterPanelOpen(ZGUIComponent* view, bool& isOpen) = 0;

    /** Drops the view from the selection lists without telling anyone: the view is going. */
    virtual void ZforgetComponent(ZGUIComponent* view) = 0;
    virtual void ZforgetIO(ZGUIIO* point) = 0;
    virtual void ZforgetLink(ZGUILink* link) = 0;

    /** Only the Dante connection-detail display acts on the two Dante requests. */
    virtual void ZguiComponentDanteConnectionRequestHandler(ZGUIComponent* view, int x, int y) = 0;

    /** `found` is set to the point at (x, y), or to null. */
    virtual void ZguiComponentDanteLocateIOObjectRequestHandler(ZGUIComponent* view, int x, int y, ZGUIIO*& found) = 0;

    virtual void ZrepaintDisplay() = 0;

    /** Appends the selected views that the array does not hold yet. */
    virtual void ZgetSelectedComponents(juce::Array<ZGUIComponent*>& views) = 0;
    virtual void ZnotifySelectionChanged() = 0;

    /** One move or resize of the selection: begin, any number of moves, end. The deltas of
        ZmoveSelection are measured from where the move began, not from the previous call. */
    virtual void ZbeginSelectionMove() = 0;
    virtual void ZendSelectionMove() = 0;
    virtual void ZmoveSelection(int dx, int dy, int dw, int dh) = 0;

    virtual void ZdeleteSelection() = 0;
    virtual void ZcopySelection() = 0;
    virtual void ZpasteSelection() = 0;
    virtual void ZbringSelectionToFront() = 0;
    virtual void ZsendSelectionToBack() = 0;

    /** Project preset numbers, 0 to 199. */
    virtual void ZcopyValueToPreset(int presetNumber) = 0;
    virtual void ZremovePreset(int presetNumber) = 0;
};
