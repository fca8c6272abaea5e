#pragma once

#include "gui/ZGUIComponentListener.h"
#include "model/ZBaseObject.h"
#include "model/ZComponentDestroyedListener.h"
#include "net/ZListenerList.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

class ZComponent;

/** The root of every view: the object that shows one model object on a canvas, paired with it for
    the view's life.

    The view watches its model for changes (each change message runs ZobtainDataFromModel, then
    ZrefreshGUI) and for its destruction. It never owns the model: the editor that shows the view
    owns the view, and the model may go first, after which the view holds null and every operation
    that needs the model takes its "no model" answer. Views are made by the object factory from the
    model's GUI type id and are never saved, loaded or cloned.

    A view asks its listeners (the displays that show it) to select, move or delete it; it never
    decides such things itself. Message thread only.
*/
class ZGUIComponent : public ZBaseObject, public ZComponentDestroyedListener, public juce::ChangeListener
{
public:
    /** Pairs the view with the model, which may be null (then nothing is registered). */
    explicit ZGUIComponent(ZComponent* model);

    /** Unregisters from the model when the model still lives; the listeners are not told. */
    ~ZGUIComponent() override;

    //==============================================================================
    /** Flags cleared, display mode 0, interactive, the model's component id, no view type, display
        order -1. */
    void ZobjectInitialize() override;

    /** Views are never cloned: logged, false. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The model's rows; true without a model, so that a selection holding such a view still
        shows the rows of the others. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** The model takes the value; false without a model. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    //==============================================================================
    // Each kind of view gives these their meaning: the sizable view for blocks and widgets, the
    // point and link views their own forms.
    virtual bool ZtriggerContainerAutoSelectNewComponent(bool autoSelect) = 0;
    virtual bool ZtriggerContainerMultiObjectUndo(bool open) = 0;
    virtual void ZrequestSelect() = 0;
    virtual void ZrequestToggleSelect() = 0;
    virtual void ZnotifyGUIChanged() = 0;
    virtual void ZrequestMultipleSelect() = 0;
    virtual void ZrequestPropertyRefresh() = 0;
    virtual void ZrequestDeSelect() = 0;
    virtual void ZattachGUI() = 0;
    virtual void ZdetachGUI() = 0;

    /** Re-applies the bounds after a change of the model and repaints. */
    virtual void ZrefreshGUI() = 0;

    //==============================================================================
    /** The view's parent object as a model component; the base has none. */
    virtual ZComponent* ZgetParentComponent();

    virtual void ZsetDisplayMode(int mode, bool interactive);
    virtual void ZsetSelected(bool selected);
    virtual void ZsetHighlighted(bool highlighted);
    virtual void ZsetMarked(bool marked);

    /** Widens the box that the editor accumulates over its selection before a move: the extent
        (minX, minY, maxX, maxY) and the most that any view may grow or must not shrink; the base
        leaves every value as it is. */
    virtual void ZgetBoundingBox(int& minX, int& minY, int& maxX, int& maxY, int& growWidth, int& growHeight,
                                 int& shrinkWidth, int& shrinkHeight);

    /** Whether the view lies in (or, unless `containedOnly`, touches) the area; the base never does. */
    virtual bool ZselectIfInArea(int x1, int y1, int x2, int y2, bool containedOnly);

    virtual void ZbeginMove();
    virtual void ZendMove();

    /** The preset requests of a display's selection. Views whose models keep module presets act on
        them (false when they could not, logged); the base has nothing to store and answers true. */
    virtual bool ZcopyValueToPreset(int presetNumber);
    virtual bool ZremovePreset(int presetNumber);

    /** Whether the display marks the view for presets and 3rd-party control entries (module and
        DSP device views); the others' highlight and mark are left alone. */
    virtual bool ZshowsPresetMarks() const { return false; }

    /** Whether the view's model takes part in the module preset (0 to 199). */
    virtual bool ZholdsPreset(int /*presetNumber*/) const { return false; }

    /** Whether the view's model carries 3rd-party control entries. */
    virtual bool ZhasThirdPartyControls() const { return false; }

    /** Deltas from where the move began; `apply` writes the result to the model. */
    virtual void ZsetComponentSizeAndPosition(int dx, int dy, int dw, int dh, bool apply);

    /** Action 0 press, 1 release, 2 drag; dx and dy are whole pixels from the press. */
    virtual void ZperformThumbAction(int thumbKind, int action, double dx, double dy, int index);

    /** False: the base has no menu. */
    virtual bool ZfillPopupMenu(juce::PopupMenu& menu);

    /** An item that no subclass handled is logged; 0 (a dismissed menu) is not. */
    virtual void ZperformPopupAction(int itemId);

    /** Fills the view's menu and shows it when it has items; the answer reaches the view only if
        `shownBy` (the view's own component) still exists by then. */
    void ZshowPopupMenu(juce::Component& shownBy);

    virtual void ZupdateSizePositionToDataModel();
    virtual void ZobtainDataFromModel();

    /** Point and link views drop their link connections here. */
    virtual void ZdisconnectGUI();

    //==============================================================================
    /** Null and listeners already present are ignored. */
    void ZaddGUIComponentListener(ZGUIComponentListener* listener);

    /** Removes the first occurrence; one that is absent is ignored. */
    void ZremoveGUIComponentListener(ZGUIComponentListener* listener);

    int ZgetNumGUIComponentListeners() const { return listeners.Zsize(); }

    /** Null once the model has been destroyed, or when the view was made without one. */
    ZComponent* ZgetDataModel() const noexcept { return dataModel; }

    int ZgetDisplayMode() const noexcept { return displayMode; }
    bool ZisInteractive() const noexcept { return interactive; }
    bool ZisSelected() const noexcept { return selected; }
    bool ZisHighlighted() const noexcept { return highlighted; }
    bool ZisMarked() const noexcept { return marked; }

    const juce::Image& ZgetIcon() const noexcept { return icon; }
    int ZgetIconWidth() const noexcept { return iconWidth; }
    int ZgetIconHeight() const noexcept { return iconHeight; }

    //==============================================================================
    /** The model sent a change message: ZobtainDataFromModel, then ZrefreshGUI. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** The model is going: the view forgets it and never touches it again. */
    void ZcomponentDestroyed(ZComponent& component) override;

protected:
    /** Calls `call (listener)` for every listener, last registered first; a listener may remove
        itself or others during its call (a removed one is not called any more, none twice). */
    template <typename Call>
    void zcallGUIComponentListeners(Call&& call)
    {
        listeners.ZcallLastToFirst(std::forward<Call>(call));
    }

    void zsetIcon(const juce::Image& newIcon);

    /** The editing items that block, device and widget menus share, with their ids: Copy (41),
        Delete (40), a separator, Move to Top (42) and Move to Back (43). */
    enum EditingItem
    {
        deleteEditingItem = 40,
        copyEditingItem = 41,
        moveToTopEditingItem = 42,
        moveToBackEditingItem = 43
    };
    void zaddEditingItems(juce::PopupMenu& menu, bool canCopy, bool canDelete);

    /** Asks the listeners to act on the selection for an editing item; false for other items. */
    bool zperformEditingItem(int itemId);

    /** Subclasses that look the parent component up keep it here after the first lookup. */
    ZComponent* parentComponent = nullptr;
    bool parentComponentLookedUp = false;

private:
    ZComponent* dataModel = nullptr;
    int displayMode = 0;
    bool interactive = true;
    bool selected = false;
    bool highlighted = false;
    bool marked = false;

    juce::Image icon;
    int iconWidth = 0;
    int iconHeight = 0;

    // Only the message thread touches the list; the list type asks for a lock all the same, and an
    // uncontended one costs nothing next to a repaint.
    ZCriticalSection listenerLock;
    ZListenerList<ZGUIComponentListener> listeners { listenerLock };

    // Holders that do not own the view (the property sheet) find out that it went.
    JUCE_DECLARE_WEAK_REFERENCEABLE(ZGUIComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIComponent)
};
