#pragma once

#include "app/ZUniqueName.h"
#include "definitions/ZStaticNameTables.h"
#include "dspdata/ZUnique16BitID.h"
#include "dspdata/ZUnique32BitID.h"
#include "model/ZContainerListener.h"
#include "model/detail/ZChildSlotIndex.h"

#include <memory>
#include <vector>

class ZBaseObject;
class ZComponent;
class ZComponentEditingAttributes;
class ZIO;
class ZLink;
class ZWebPageMap;

/** The owner of child objects in the persistent object tree: every document (project, schematics,
    control panels, scheduler, 3rd-party control list, Lua drivers) derives from it.

    Children are kept in the order they were added (also the order in which they are saved) and by
    their 16-bit component id. The container hands out component ids (1, 2, 3 ...; a freed id above
    1 is handed out again before new ones, 1 never), keeps the children's display orders 0 .. n-1
    after every removal, tells its listeners of additions, removals and size changes, loads the child
    elements whose tags it accepts, writes its children, copies them into another container,
    re-attaches the links between them and creates editors through hooks that documents override.

    Removal is cheap whatever the number of children: a removed child leaves a hole in the ordered
    list that is closed up in one pass once holes outnumber children, and removing all children
    renumbers the display orders once, not per child.

    A container is not an object by itself; classes that are also components derive through
    ZNamedContainer from this class and ZNamedComponent. The container owns its children (they go in
    list order when it goes), its editing attributes and its optional registries; listeners are not
    owned. Message thread only, no locking.
*/
class ZBaseContainer
{
public:
    /** The kind bit of the project container. */
    static constexpr int projectKindMask = 1;

    static constexpr int defaultWidth = 3000;
    static constexpr int defaultHeight = 2000;

    ZBaseContainer();
    virtual ~ZBaseContainer();

    //==============================================================================
    /** Copies every child (deep) into another container, then attaches the copies' links. */
    virtual bool ZcloneChildrenInto(ZBaseContainer& target);

    /** Creates, loads and adds the children found under the container's element, then attaches
        their links. False at the first child that cannot be made or loaded; children added before
        stay. */
    virtual bool ZloadContainerXML(const juce::XmlElement& element);

    /** The web server's lines of the children's parameters, children in display order; false at
        the first failed write. */
    bool ZwriteChildrenControlConfig(juce::OutputStream& stream, ZWebPageMap* pageMap);

    /** Writes every child, then the editing attributes; false at the first failed write. */
    virtual bool ZwriteChildrenXML(juce::OutputStream& stream, int mode, int contextA, int contextB);

    virtual bool ZloadContainerXMLFromResource(const juce::String& resourceName);
    virtual bool ZloadContainerXMLFromDataBuffer(const void* data, size_t size);

    /** Editor hooks of the document classes; the base has no editor. */
    virtual bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& editors);
    virtual bool ZcreateObjectControlPanel(ZBaseObject* editorParent, int& panelType,
                                           juce::OwnedArray<ZBaseObject>& panels);
    virtual std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child);

    /** Each document class tests its own kind bit; the base matches nothing. */
    virtual bool ZmatchesContainerKind(int kindMask) const;

    virtual ZBaseObject* ZgetChild(juce::uint16 compId) const;

    /** The NAME of the child with that id when it is a named component, else empty. */
    virtual juce::String ZgetChildName(juce::uint16 compId) const;

    /** Stores the size and tells the listeners; nothing when both values are unchanged. */
    virtual void ZsetContainerSize(int width, int height);

    /** Takes ownership of the child: gives it a unique name (when the container keeps names) and a
        component id, lists it, gives it a display order and tells the listeners. A null child, or
        one that is already a child of this container, is refused with a log line. */
    virtual void ZaddChild(ZBaseObject* child);

    /** ZaddChild for a child held by a std::unique_ptr; answers the child (null for none). */
    template <typename ObjectClass>
    ObjectClass* ZadoptChild(std::unique_ptr<ObjectClass> child)
    {
        auto* added = child.get();
        ZaddChild(child.release());
        return added;
    }

    virtual void ZremoveChildByCompID(juce::uint16 compId);

    /** Disconnects a sizable child's links, releases its name and component id, unlists it,
        renumbers the display orders, tells the removal listeners and hands it to
        zreleaseRemovedChild (disposed of, unless the undo buffer keeps it). An object that is not a
        child is refused with a log line. */
    virtual void ZremoveChild(ZBaseObject* child);

    /** Removes every child through ZremoveChild, each exactly once, in list order. */
    virtual void ZremoveAllChildren();

    virtual ZBaseObject* ZcreateDefaultChild();

    //==============================================================================
    int ZgetNumChildren() const noexcept { return numChildren; }

    /** The child at the iterator (start with 0) and the iterator moved past it; null at the end. */
    ZBaseObject* ZgetNextChild(int& iterator) const;

    /** The children in list order. */
    juce::Array<ZBaseObject*> ZgetChildren() const;

    /** The children of one class (or interface) in list order. */
    template <typename ObjectClass>
    juce::Array<ObjectClass*> ZgetChildrenOfType() const
    {
        juce::Array<ObjectClass*> found;
        int iterator = 0;
        while (auto* child = ZgetNextChild(iterator))
            if (auto* object = dynamic_cast<ObjectClass*>(child))
                found.add(object);
        return found;
    }

    /** The child at a position of the list order, or null. */
    ZBaseObject* ZgetChildAt(int index) const;

    bool ZisChild(const ZBaseObject* object) const;

    /** Moves a child within the list order; positions outside the list are ignored. */
    void ZmoveChild(int fromIndex, int toIndex);

    //==============================================================================
    /** Every other child at or above the order moves up one; then the child takes the order. */
    void ZsetChildDisplayOrder(ZBaseObject* child, int order);

    /** The first child whose display order equals the counter; the counter advances either way. */
    ZBaseObject* ZgetChildByDisplayOrder(int& counter) const;

    void ZbringChildToFront(juce::uint16 compId);
    void ZsendChildToBack(juce::uint16 compId);

    /** Display orders become 0 .. n-1 in their former relative order (ties in list order, children
        without an order last); answers the highest. */
    int ZrenumberDisplayOrder();

    int ZgetHighestDisplayOrder() const noexcept { return highestDisplayOrder; }

    //==============================================================================
    int ZgetContainerWidth() const noexcept { return containerWidth; }
    int ZgetContainerHeight() const noexcept { return containerHeight; }

    /** The right and bottom edges of the sizable children (0 without any). */
    void ZgetContentExtent(int& right, int& bottom) const;

    const ZNameTables::ZPageSizeChoices& ZgetSizeChoices() const noexcept { return *sizeChoices; }

    /** CONTAINER_WIDTH and CONTAINER_HEIGHT, for the attribute writers of sizable containers. */
    bool ZwriteContainerSizeXML(juce::OutputStream& stream) const;
    void ZloadContainerSizeXML(const juce::XmlElement& element);

    //==============================================================================
    /** Names of named children: free in the container's name registry (unchanged without one). */
    juce::String ZgetUniqueChildName(const juce::String& name) const;

    /** Gives a name back / takes one, when the container keeps a name registry; without one both
        answer true. ZreleaseChildName fails for a name that is not held, ZreserveChildName for one
        that is. */
    bool ZreleaseChildName(const juce::String& name);
    bool ZreserveChildName(const juce::String& name);

    /** Fresh registries, replacing any previous: the unique-name registry and the 32-bit id
        registry. The factory switches them on for the container types that need them. */
    void ZenableUniqueRegistries(bool names, bool ids32);

    /** The factory's container-options step: switches the registries on for a new object that is a
        container (the first flag is the name registry); nothing for any other object. */
    static void ZapplyFactoryOptions(ZBaseObject& object, bool names, bool ids32);

    ZUniqueName* ZgetNameRegistry() const noexcept { return nameRegistry.get(); }
    ZUnique32BitID* ZgetIdRegistry32() const noexcept { return idRegistry32.get(); }
    const ZUnique16BitID& ZgetCompIdRegistry() const noexcept { return compIds; }

    /** The editor settings, created on first use. */
    ZComponentEditingAttributes* ZgetEditingAttributes();
    ZComponentEditingAttributes* ZgetEditingAttributesIfPresent() const noexcept { return editingAttributes.get(); }

    //==============================================================================
    /** Every connectivity child gets this container as its owner component. */
    void ZupdateChildParentContainer();

    /** Every connectivity child attaches its links again; false when any failed (each logged). */
    bool ZreConnectChildComponentLinks();

    /** The link that leaves output point `sourceIndex` (in-out source point for the second) of the
        connectivity child `sourceId` towards the given destination; null when there is none. */
    ZLink* ZfindOutputLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                           int destinationIndex) const;
    ZLink* ZfindInOutSourceLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                int destinationIndex) const;

    /** False when an output link of a point (other than the excluded one) of any connectivity child
        carries the tag name. */
    bool ZisLinkTagNameFree(const juce::String& tagName, const ZIO* excludedPoint) const;

    //==============================================================================
    /** Listeners: added once, null ignored; removal takes the first equal entry. */
    void ZaddContainerListener(ZContainerListener* listener);
    void ZremoveContainerListener(ZContainerListener* listener);
    void ZaddRemovalListener(ZContainerListener* listener);
    void ZremoveRemovalListener(ZContainerListener* listener);

    //==============================================================================
    bool ZusesPageList() const noexcept { return pageListFlag; }
    bool ZgrowsAutomatically() const noexcept { return autoGrowFlag; }

    /** A container drawn as a page: its children are drawn instead of a box. */
    bool ZshowsChildren() const noexcept { return showsChildrenFlag; }

    int ZgetContainerKindCode() const noexcept { return kindCode; }

    /** Which tree of the component library the container's editor offers: 0 none, 1 devices, 2 DSP
        modules, 3 control-logic blocks, 4 panel controls, 5 project presets, 6 Lua UI components,
        8 the web browser component. The document classes answer their own; the base offers none. */
    virtual int ZgetLibraryKind() const { return 0; }

    /** The container as an object or as a component; null when the class is neither. */
    ZBaseObject* ZasObject();
    const ZBaseObject* ZasObject() const;
    ZComponent* ZasComponent();

    /** Hands an element the load left out to the nearest container at or above the object (its
        zchildElementLeftOut); nothing when there is none, as for an object read on its own. */
    static void ZtellElementLeftOut(ZBaseObject* object, const juce::XmlElement& element);

    /** True while ZremoveAllChildren (or an undo) removes children one by one: subclasses may leave
        work that only the end result needs (renumbering, document size) until it is done. */
    bool ZisRemovingInBulk() const noexcept { return bulkRemovalDepth > 0; }

protected:
    /** Setup for subclass constructors. */
    void zsetAcceptedChildTags(ZNameTables::ZTextList tags) noexcept { acceptedChildTags = tags; }
    void zsetContainerKindCode(int code) noexcept { kindCode = code; }
    void zsetSizeChoices(const ZNameTables::ZPageSizeChoices& choices) noexcept { sizeChoices = &choices; }
    void zsetPageListFlag(bool flag) noexcept { pageListFlag = flag; }
    void zsetAutoGrowFlag(bool flag) noexcept { autoGrowFlag = flag; }
    void zsetShowsChildrenFlag(bool flag) noexcept { showsChildrenFlag = flag; }

    /** Component ids at or below the floor are not handed to children again once freed (and, for a
        floor above 1, not handed out fresh): a document whose own objects answer to low ids
        outside the child table keeps them clear. */
    void zsetReusedIdFloor(juce::uint16 floor) noexcept { compIds.ZsetReuseFloor(floor); }

    /** Stores the size without telling anyone (loading). */
    void zsetContainerSizeSilently(int width, int height) noexcept;

    /** Takes a child the container has just unlisted: the base disposes of it (ZdisposeObject);
        undoable containers keep it when they record the removal. */
    virtual void zreleaseRemovedChild(std::unique_ptr<ZBaseObject> child);

    /** Removal of many children: nested scopes count; the last to end renumbers once and calls
        zbulkRemovalEnded. */
    void zbeginBulkRemoval() noexcept { ++bulkRemovalDepth; }
    void zendBulkRemoval();

    /** After a bulk removal, for the work subclasses left until the end. */
    virtual void zbulkRemovalEnded() {}

    /** Told of an element of the file that the load of this container or of an object inside it
        left out (already logged), so that the document owning the file can guard it. The base
        passes it on to the nearest container above; a document without one forgets it. */
    virtual void zchildElementLeftOut(const juce::XmlElement& element);

    /** Around the load of each child element: a document that reads its file in parts builds the
        element's content before the child reads it (false stops the load) and frees it after. */
    virtual bool zprepareChildElement(const juce::XmlElement&) { return true; }
    virtual void zchildElementRead(const juce::XmlElement&) {}

    /** Tells the container listeners, last to first, of an edited page background. */
    void znotifyBackgroundChanged(const juce::String& colour, const juce::String& imageName);

    void znotifyUndoStarted();
    void znotifyUndoFinished();

private:
    void compactIfSparse();
    void compact();
    juce::uint32 slotOf(const ZBaseObject* child) const;
    bool isAcceptedTag(const juce::String& tag) const;
    ZLink* findLeavingLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId, int destinationIndex,
                           bool inOutSource) const;
    static int refineLoadedType(const juce::XmlElement& childElement, int definitionId);

    template <typename Call>
    static void callListeners(juce::Array<ZContainerListener*>& list, Call&& call);

    /** The slots as plain pointers (holes are null), for range-for walks. A hand-made range: the
        standard views do not compile with every compiler the project builds with (the fuzz build). */
    struct SlotPointers
    {
        using Slots = std::vector<std::unique_ptr<ZBaseObject>>;

        struct Iterator
        {
            Slots::const_iterator at;
            ZBaseObject* operator*() const { return at->get(); }
            Iterator& operator++() { ++at; return *this; }
            bool operator!=(const Iterator& other) const { return at != other.at; }
        };

        const Slots& slots;
        Iterator begin() const { return { slots.begin() }; }
        Iterator end() const { return { slots.end() }; }
    };

    SlotPointers rawSlots() const { return { slots }; }

    /** The slot list's child at a slot, for the index. */
    auto childAtSlot() const
    {
        return [this](juce::uint32 slot) -> const void* { return slots[slot].get(); };
    }

    // The ordered list, owning the children: live children and holes (null) left by removals. Beside
    // each slot, the component id its child was listed under (an id given to a listed child later
    // does not move it). The id table is compIds: the owner it records for an id is the child that
    // answers to it; a child whose id another holds (a logged duplicate) is listed but not found by id.
    std::vector<std::unique_ptr<ZBaseObject>> slots;
    std::vector<juce::uint16> slotIds;
    ZChildSlotIndex slotIndex;
    int numChildren = 0;

    ZNameTables::ZTextList acceptedChildTags;
    int kindCode = 0;
    int highestDisplayOrder = -1;
    int containerWidth = defaultWidth;
    int containerHeight = defaultHeight;
    const ZNameTables::ZPageSizeChoices* sizeChoices = &ZNameTables::basePageSizes;
    juce::Array<ZContainerListener*> containerListeners;
    bool pageListFlag = true;
    bool autoGrowFlag = false;
    bool showsChildrenFlag = false;
    ZUnique16BitID compIds;
    std::unique_ptr<ZUniqueName> nameRegistry;
    std::unique_ptr<ZUnique32BitID> idRegistry32;
    juce::Array<ZContainerListener*> removalListeners;
    std::unique_ptr<ZComponentEditingAttributes> editingAttributes;
    int bulkRemovalDepth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZBaseContainer)
};
