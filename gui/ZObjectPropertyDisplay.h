#pragma once

#include "gui/ZPropertyIdentifiers.h"
#include "gui/ZPropertyInputBox.h"
#include "model/ZComponentDestroyedListener.h"
#include "model/ZObjectPropertySet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class ZBaseObject;
class ZComponent;
class ZGUIComponent;
class ZGUIIO;
class ZGUILink;
class ZSelectableDisplay;
class ZUndoableContainer;

/** The property sheet: the properties of what is selected in the active editor, merged into one
    list of labelled input boxes grouped under headers, and every edit applied to all of the
    selected objects as one undo step. With nothing selected it shows the editor's own object.

    The sheet knows nothing of what a property means: objects report rows by property id
    (ZPropertyIdentifiers) through `ZfillPropertyList` and take edits through `ZsetPropertyValue`.
    All 213 labels and 216 boxes are made at construction and only filled, shown, hidden and
    moved afterwards; the boxes skip values they already show, so a refresh after an edit leaves
    untouched rows alone.

    The sheet owns its boxes, labels and property set, and never the objects it shows: it holds the
    views and the displayed object weakly and skips those that went away (undo, deletion, a closing
    editor), whenever that happens, also while an edit is being applied. An edit walks the source as
    it stood when the edit began, so an object that changes the selection from inside its edit (a
    box with a modal loop) cannot make the edit reach the new selection, and the undo group is
    closed on every path. The undo container is touched only while some object of the source is
    still there. Message thread only.
*/
class ZObjectPropertyDisplay : public juce::Component,
                               public ZPropertyInputBoxListener,
                               public ZComponentDestroyedListener
{
public:
    static constexpr juce::uint32 backgroundColour = 0xFFBFC6CD;
    static constexpr juce::uint32 frameColour = 0xFFDDDDDD;
    static constexpr juce::uint32 headerColour = 0xFF323232;
    static constexpr juce::uint32 labelColour = 0xFF4D4D4D;
    static constexpr int minimumWidth = 200;
    /** What is left beside the content for the scroll window's vertical bar. */
    static constexpr int scrollBarWidth = 12;

    ZObjectPropertyDisplay();
    ~ZObjectPropertyDisplay() override;

    /** The width to lay out in (never below 200) and the height in which the sheet is seen; lays
        out again. The hosting panel calls it from its own resize. */
    void ZsetDisplaySize(int width, int visibleHeight);

    /** Each replaces what the sheet shows with the given objects and shows their merged rows. The
        undo container records edits (none: edits are not recorded); the two flags reach every
        `ZfillPropertyList` unchanged. Null entries are skipped. */
    void ZshowComponentProperties(ZUndoableContainer* undoContainer, const juce::Array<ZGUIComponent*>& views,
                                  bool editable, bool interactive);
    void ZshowLinkProperties(ZUndoableContainer* undoContainer, const juce::Array<ZGUILink*>& links, bool editable,
                             bool interactive);
    void ZshowIOProperties(ZUndoableContainer* undoContainer, const juce::Array<ZGUIIO*>& points, bool editable,
                           bool interactive);
    /** Data objects rather than their views (a project, a driver, what a dialog edits). The sheet
        follows their destruction; an object deleted from inside an edit, or an edit that shows
        another selection, ends the edit for the objects not yet reached. */
    void ZshowObjectProperties(ZUndoableContainer* undoContainer, const juce::Array<ZComponent*>& objects,
                               bool editable, bool interactive);
    /** The editor's own object, for an empty selection; its edits are never recorded. */
    void ZshowDisplayProperties(ZUndoableContainer* undoContainer, ZSelectableDisplay* display, bool editable,
                                bool interactive);

    /** Shows the rows that hold a value, lays out and repaints. */
    void ZrefreshPropertyGroups();

    /** Places the shown rows in group and id order and sizes the sheet. */
    void ZlayoutProperties();

    /** Puts one slot's value and state into the box of the property id. */
    void ZshowPropertySlot(int propertyId, const ZObjectPropertySlot& slot);

    /** A box's committed value: applied to every object shown, then the rows are refilled. */
    void ZpropertyDataChangedHandler(int propertyId, juce::var& value) override;

    void ZcomponentDestroyed(ZComponent& component) override;

    void paint(juce::Graphics& g) override;

    //==============================================================================
    /** The box of the property id; null for an id outside 0..212. */
    ZPropertyInputBox* ZgetBox(int propertyId) const;
    /** The label of the property id; null for an id outside 0..212. */
    juce::Label* ZgetLabel(int propertyId);

    const ZObjectPropertySet& ZgetPropertySet() const noexcept { return propertySet; }
    bool ZisSlotShown(int propertyId) const;
    bool ZisGroupShown(int group) const;
    /** -1 while the row is not placed. */
    int ZgetRowY(int propertyId) const;
    int ZgetRowHeight(int propertyId) const;
    int ZgetGroupHeight(int group) const;
    int ZgetLayoutWidth() const noexcept { return width; }
    int ZgetVisibleHeight() const noexcept { return visibleHeight; }
    /** How many boxes the sheet owns (all made at construction). */
    int ZgetNumBoxes() const noexcept { return numBoxes; }

private:
    enum class Source
    {
        none,
        components,
        links,
        ioPoints,
        objects,
        display
    };

    struct Row
    {
        ZPropertyInputBox* box = nullptr;
        int boxNumber = -1;
        int y = -1;
        int height = 0;
        bool shown = false;
    };

    template <typename View>
    void showViews(Source kind, ZUndoableContainer* undoContainer, const juce::Array<View*>& views, bool editable,
                   bool interactive);
    void beginShowing(Source kind, ZUndoableContainer* undoContainer, bool editable, bool interactive);
    void clearShownFlags();
    void forgetObjects();
    bool isShownObject(const ZComponent* object) const;
    void fillFromSource();
    bool hasLiveSource() const;
    ZBaseObject* displayedObject() const;
    // Static: an edit calls it after objects that may have deleted the sheet.
    static ZBaseObject* undoSubjectOf(Source kind, ZGUIComponent& view);

    int visibleHeight = 0;
    int width = 0;
    ZObjectPropertySet propertySet;

    std::array<std::vector<int>, ZPropertyIdentifiers::groupCount> groupIds;
    std::array<bool, ZPropertyIdentifiers::groupCount> groupShown {};
    std::array<int, ZPropertyIdentifiers::groupCount> groupHeight {};
    std::array<Row, ZPropertyIdentifiers::idCount> rows;
    std::array<juce::Label, ZPropertyIdentifiers::idCount> labels;
    // Per editor kind, in kind order; a row holds a pointer into these.
    std::array<std::vector<std::unique_ptr<ZPropertyInputBox>>, ZPropertyIdentifiers::kindCount> boxes;
    int numBoxes = 0;

    Source source = Source::none;
    std::vector<juce::WeakReference<ZGUIComponent>> views;
    // Followed through their destroyed-listeners while they are the source.
    std::vector<ZComponent*> objects;
    juce::WeakReference<ZSelectableDisplay> display;
    ZUndoableContainer* undoContainer = nullptr;
    bool editableFlag = false;
    bool interactiveFlag = false;
    // Counts the show operations, so that an edit notices one that ran from inside it.
    juce::uint64 showCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZObjectPropertyDisplay)
};
