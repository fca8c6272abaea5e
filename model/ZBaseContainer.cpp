#include "model/ZBaseContainer.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZObjectVocabulary.h"
#include "model/ZConnectivityComponent.h"
#include "model/ZContainerEditingAttributes.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZNamedComponent.h"
#include "model/ZObjectDisposal.h"
#include "model/detail/ZModelLimits.h"
#include "platform/ZThreadCheck.h"

#include <algorithm>

namespace
{
/** Holes are closed up once they outnumber the children, and never for a handful. */
constexpr size_t minimumHolesBeforeCompacting = 16;
} // namespace

ZBaseContainer::ZBaseContainer() = default;

ZBaseContainer::~ZBaseContainer()
{
    // Children go in list order; none of them reaches back into the container while it dies.
    for (auto& slot : slots)
        slot.reset();

    slots.clear();
    slotIds.clear();
    editingAttributes.reset();
    nameRegistry.reset();
    idRegistry32.reset();
}

//==============================================================================
template <typename Call>
void ZBaseContainer::callListeners(juce::Array<ZContainerListener*>& list, Call&& call)
{
    // Last to first; a listener that removes itself (or others) does not make the walk skip anyone
    // below it.
    for (int i = list.size() - 1; i >= 0; i = juce::jmin(i - 1, list.size() - 1))
        call(*list.getUnchecked(i));
}

ZBaseObject* ZBaseContainer::ZasObject()
{
    return dynamic_cast<ZBaseObject*>(this);
}

const ZBaseObject* ZBaseContainer::ZasObject() const
{
    return dynamic_cast<const ZBaseObject*>(this);
}

ZComponent* ZBaseContainer::ZasComponent()
{
    return dynamic_cast<ZComponent*>(this);
}

//==============================================================================
ZBaseObject* ZBaseContainer::ZgetNextChild(int& iterator) const
{
    for (auto slot = (size_t) juce::jmax(0, iterator); slot < slots.size(); ++slot)
    {
        if (slots[slot] != nullptr)
        {
            iterator = (int) slot + 1;
            return slots[slot].get();
        }
    }

    return nullptr;
}

juce::Array<ZBaseObject*> ZBaseContainer::ZgetChildren() const
{
    juce::Array<ZBaseObject*> children;
    children.ensureStorageAllocated(numChildren);
    for (auto* child : rawSlots())
        if (child != nullptr)
            children.add(child);

    return children;
}

ZBaseObject* ZBaseContainer::ZgetChildAt(int index) const
{
    if (index < 0 || index >= numChildren)
        return nullptr;

    if ((size_t) numChildren == slots.size())
        return slots[(size_t) index].get();

    for (auto* child : rawSlots())
        if (child != nullptr && index-- == 0)
            return child;

    return nullptr;
}

juce::uint32 ZBaseContainer::slotOf(const ZBaseObject* child) const
{
    return child != nullptr ? slotIndex.find(child, childAtSlot()) : ZChildSlotIndex::none;
}

bool ZBaseContainer::ZisChild(const ZBaseObject* object) const
{
    return slotOf(object) != ZChildSlotIndex::none;
}

void ZBaseContainer::compactIfSparse()
{
    const auto holes = slots.size() - (size_t) numChildren;
    if (holes > minimumHolesBeforeCompacting && holes > (size_t) numChildren)
        compact();
}

void ZBaseContainer::compact()
{
    size_t next = 0;
    for (size_t slot = 0; slot < slots.size(); ++slot)
    {
        if (slots[slot] == nullptr)
            continue;

        slotIds[next] = slotIds[slot];
        slots[next++] = std::move(slots[slot]);
    }

    slots.resize(next);
    slotIds.resize(next);
    if (slots.capacity() > 2 * juce::jmax<size_t>(16, next))
    {
        slots.shrink_to_fit();
        slotIds.shrink_to_fit();
    }

    slotIndex.rebuild(slots.size(), childAtSlot());
}

void ZBaseContainer::ZmoveChild(int fromIndex, int toIndex)
{
    ZASSERT_MESSAGE_THREAD();
    if (fromIndex < 0 || fromIndex >= numChildren || toIndex < 0 || toIndex >= numChildren || fromIndex == toIndex)
        return;

    compact();
    auto moved = std::move(slots[(size_t) fromIndex]);
    const auto movedId = slotIds[(size_t) fromIndex];
    slots.erase(slots.begin() + fromIndex);
    slotIds.erase(slotIds.begin() + fromIndex);
    slots.insert(slots.begin() + toIndex, std::move(moved));
    slotIds.insert(slotIds.begin() + toIndex, movedId);
    slotIndex.rebuild(slots.size(), childAtSlot());
}

//==============================================================================
bool ZBaseContainer::ZcloneChildrenInto(ZBaseContainer& target)
{
    auto* targetObject = target.ZasObject();
    if (targetObject == nullptr)
        return false;

    target.ZsetContainerSize(containerWidth, containerHeight);

    for (auto* child : ZgetChildren())
    {
        auto copy = ZBaseObject::ZcreateObject(child->ZgetDefinitionID(), targetObject);
        if (copy == nullptr)
            continue;

        // The copy keeps the child's component id and display order, so links between the copies
        // (saved by component id) still meet.
        child->ZobjectClone(*copy, true);

        auto* childContainer = dynamic_cast<ZBaseContainer*>(child);
        auto* copyContainer = dynamic_cast<ZBaseContainer*>(copy.get());
        if (childContainer != nullptr && copyContainer != nullptr)
            childContainer->ZcloneChildrenInto(*copyContainer);

        target.ZadoptChild(std::move(copy));
    }

    target.ZupdateChildParentContainer();
    return target.ZreConnectChildComponentLinks();
}

bool ZBaseContainer::isAcceptedTag(const juce::String& tag) const
{
    return ZNameTables::ZlistContains(acceptedChildTags, tag);
}

int ZBaseContainer::refineLoadedType(const juce::XmlElement& childElement, int definitionId)
{
    using namespace ZModelXML;

    if (definitionId != systemDantePointTypeA && definitionId != systemDantePointTypeB)
        return definitionId;

    const auto name = childElement.getStringAttribute(ContainerChild::DEF_NAME);
    if (name == danteTransmitterName)
        return systemDanteTransmitterType;
    if (name == danteReceiverName)
        return systemDanteReceiverType;

    return definitionId;
}

void ZBaseContainer::zchildElementLeftOut(const juce::XmlElement& element)
{
    if (auto* self = ZasObject())
        ZtellElementLeftOut(self->ZgetParent(), element);
}

void ZBaseContainer::ZtellElementLeftOut(ZBaseObject* object, const juce::XmlElement& element)
{
    for (; object != nullptr; object = object->ZgetParent())
        if (auto* container = dynamic_cast<ZBaseContainer*>(object))
        {
            container->zchildElementLeftOut(element);
            return;
        }
}

bool ZBaseContainer::ZloadContainerXML(const juce::XmlElement& element)
{
    auto* self = ZasObject();
    if (self == nullptr)
    {
        ZwriteLog(ZLOG_INFO, "ZBaseContainer->ZloadContainerXML: Non Base Object passed in. Invalid object!");
        return false;
    }

    for (auto* childElement : element.getChildIterator())
    {
        if (! isAcceptedTag(childElement->getTagName()))
            continue;

        if (! childElement->hasAttribute(ZXMLKeys::BaseObject::DEF_ID))
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZBaseContainer->ZloadContainerXML: A " + childElement->getTagName()
                                + " element without DEF_ID is left out");
            zchildElementLeftOut(*childElement);
            continue;
        }

        const int definitionId = refineLoadedType(*childElement, ZBaseObject::ZreadDefinitionID(*childElement));
        if (definitionId == ZBaseObject::noneId)
            continue;

        auto child = ZBaseObject::ZcreateObject(definitionId, self);
        if (child == nullptr)
            return false;

        // Points and links live inside components: as a child they would be saved under their own
        // element (or none) and not come back; so would an object saved as another element.
        const bool pointOrLink =
            dynamic_cast<ZIO*>(child.get()) != nullptr || dynamic_cast<ZLink*>(child.get()) != nullptr;
        if (const auto tag = child->ZgetElementTag();
            pointOrLink || (tag.isNotEmpty() && tag != childElement->getTagName()))
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZBaseContainer->ZloadContainerXML: DEF_ID " + juce::String(definitionId) + " of a "
                                + childElement->getTagName() + " element makes a "
                                + (pointOrLink ? juce::String("point or a link") : tag + " object")
                                + "; the element is left out");
            zchildElementLeftOut(*childElement);
            continue;
        }

        const bool loaded = zprepareChildElement(*childElement) && child->ZloadXML(*childElement);
        zchildElementRead(*childElement);
        if (! loaded)
            return false;

        ZadoptChild(std::move(child));
    }

    compIds.ZrebuildFreeList();

    for (auto* attributesElement : element.getChildWithTagNameIterator(ZXMLKeys::EDIT_ATTR))
    {
        editingAttributes.reset();

        auto attributes = ZBaseObject::ZcreateObjectAs<ZComponentEditingAttributes>(ZContainerEditingAttributes::definitionId, self);
        if (attributes == nullptr || ! attributes->ZloadXML(*attributesElement))
        {
            ZwriteLog(ZLOG_ERROR, "ZBaseContainer->ZloadXML: Error loading Editing Attriubte!");
            return false;
        }

        editingAttributes = std::move(attributes);
    }

    if (! ZreConnectChildComponentLinks())
    {
        ZwriteLog(ZLOG_INFO, "ZBaseContainer->ZloadContainerXML: Error re-connecting all links");
        return false;
    }

    return true;
}

bool ZBaseContainer::ZwriteChildrenXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    for (auto* child : rawSlots())
        if (child != nullptr && ! child->ZwriteXML(stream, mode, contextA, contextB))
            return false;

    if (editingAttributes != nullptr)
        return editingAttributes->ZwriteXML(stream, mode, contextA, contextB);

    return true;
}

bool ZBaseContainer::ZloadContainerXMLFromResource(const juce::String& resourceName)
{
    ZwriteLogString(ZLOG_ERROR, "ZBaseContainer->ZloadContainerXMLFromResource: Not implemented for resource:"
                                    + resourceName);
    return false;
}

bool ZBaseContainer::ZloadContainerXMLFromDataBuffer(const void*, size_t)
{
    ZwriteLog(ZLOG_ERROR, "ZBaseContainer->ZloadContainerXMLFromDataBuffer: Not implemented");
    return false;
}

bool ZBaseContainer::ZcreateObjectEditor(ZBaseObject*, int&, juce::OwnedArray<ZBaseObject>&)
{
    ZwriteLog(ZLOG_ERROR, "ZBaseContainer->ZcreateObjectEditor: No Editor defined for object!");
    return false;
}

bool ZBaseContainer::ZcreateObjectControlPanel(ZBaseObject*, int&, juce::OwnedArray<ZBaseObject>&)
{
    ZwriteLog(ZLOG_ERROR, "ZBaseContainer->ZcreateObjectControlPanel: No Control Panel defined for object!");
    return false;
}

std::unique_ptr<ZBaseObject> ZBaseContainer::ZcreateObjectEditorForChild(ZBaseObject*, ZBaseObject*)
{
    ZwriteLog(ZLOG_ERROR, "ZBaseContainer->ZcreateObjectEditorForChild: No Editor defined for object!");
    return nullptr;
}

bool ZBaseContainer::ZmatchesContainerKind(int) const
{
    return false;
}

ZBaseObject* ZBaseContainer::ZgetChild(juce::uint16 compId) const
{
    // Only children are recorded as owners, and the container holds them as changeable objects.
    return const_cast<ZBaseObject*>(static_cast<const ZBaseObject*>(compIds.ZgetOwner(compId)));
}

juce::String ZBaseContainer::ZgetChildName(juce::uint16 compId) const
{
    if (const auto* named = dynamic_cast<const ZNamedComponent*>(ZgetChild(compId)))
        return named->ZgetName();

    return {};
}

void ZBaseContainer::ZsetContainerSize(int width, int height)
{
    if (width == containerWidth && height == containerHeight)
        return;

    containerWidth = width;
    containerHeight = height;
    callListeners(containerListeners, [width, height](ZContainerListener& l) { l.ZcontainerSizeChanged(width, height); });
}

void ZBaseContainer::zsetContainerSizeSilently(int width, int height) noexcept
{
    containerWidth = width;
    containerHeight = height;
}

//==============================================================================
void ZBaseContainer::ZaddChild(ZBaseObject* child)
{
    ZASSERT_MESSAGE_THREAD();
    if (child == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZBaseContainer::ZaddChild: trying to add null child");
        return;
    }

    // Listing one object twice would end its life twice.
    if (ZisChild(child))
    {
        ZwriteLog(ZLOG_ERROR, "ZBaseContainer::ZaddChild: child already in container");
        return;
    }

    if (nameRegistry != nullptr)
    {
        if (auto* named = dynamic_cast<ZNamedComponent*>(child))
        {
            const auto uniqueName = ZgetUniqueChildName(named->ZgetName());
            named->ZsetName(uniqueName);
            nameRegistry->ZaddName(uniqueName);
        }
    }

    auto compId = child->ZgetCompID();
    if (compId != 0)
    {
        if (compIds.ZisIDTaken(compId, child))
        {
            // The earlier child keeps the id: the new one is listed but not found by it.
            ZwriteLogString(ZLOG_ERROR, "ZBaseContainer::ZaddChild: duplicate child compID. Cannot add to ID list :"
                                            + juce::String(compId));
            ZwriteLogString(ZLOG_ERROR, "ZBaseContainer::ZaddChild: duplicate child compID :" + juce::String(compId));
        }
        else
        {
            compIds.ZaddID(compId, child);
        }
    }
    else
    {
        compId = compIds.ZgetNextID(child);
        child->ZsetCompID(compId);
    }

    slotIndex.insert(child, (juce::uint32) slots.size(), childAtSlot());
    slots.emplace_back(child);
    slotIds.push_back(compId);
    ++numChildren;

    if (child->ZgetDisplayOrder() < 0)
        child->ZsetDisplayOrder(++highestDisplayOrder);
    else if (child->ZgetDisplayOrder() > highestDisplayOrder)
        highestDisplayOrder = child->ZgetDisplayOrder();

    callListeners(containerListeners, [child](ZContainerListener& l) { l.ZchildAdded(child); });
}

void ZBaseContainer::ZremoveChildByCompID(juce::uint16 compId)
{
    if (auto* child = ZgetChild(compId))
        ZremoveChild(child);
}

void ZBaseContainer::ZremoveChild(ZBaseObject* child)
{
    ZASSERT_MESSAGE_THREAD();
    if (child == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZBaseContainer::ZremoveChild: trying to remove null child");
        return;
    }

    if (! ZisChild(child))
    {
        ZwriteLog(ZLOG_ERROR, "ZBaseContainer::ZremoveChild: object is not a child of this container");
        return;
    }

    if (auto* sizable = dynamic_cast<ZSizableComponent*>(child))
        sizable->Zdisconnect();

    if (nameRegistry != nullptr)
        if (auto* named = dynamic_cast<ZNamedComponent*>(child))
            nameRegistry->ZremoveName(named->ZgetName());

    // Disconnecting may have removed other children and closed up the list: the slot is found now.
    const auto slot = slotOf(child);
    if (slot == ZChildSlotIndex::none)
        return;

    // Only the child's own id is freed: an id it shares with another child (a logged duplicate)
    // stays with that one.
    const auto listedId = slotIds[slot];
    if (compIds.ZgetOwner(listedId) == child)
        compIds.ZremoveID(listedId);

    slotIndex.erase(child, childAtSlot());
    auto owned = std::move(slots[slot]);
    --numChildren;
    compactIfSparse();

    if (! ZisRemovingInBulk())
        ZrenumberDisplayOrder();

    callListeners(removalListeners, [child](ZContainerListener& l) { l.ZchildRemoved(child); });
    zreleaseRemovedChild(std::move(owned));
}

void ZBaseContainer::ZremoveAllChildren()
{
    zbeginBulkRemoval();
    for (auto* child : ZgetChildren())
        if (ZisChild(child))
            ZremoveChild(child);
    zendBulkRemoval();
}

void ZBaseContainer::zendBulkRemoval()
{
    if (--bulkRemovalDepth == 0)
    {
        ZrenumberDisplayOrder();
        zbulkRemovalEnded();
    }
}

void ZBaseContainer::zreleaseRemovedChild(std::unique_ptr<ZBaseObject> child)
{
    ZdisposeObject(std::move(child), this);
}

ZBaseObject* ZBaseContainer::ZcreateDefaultChild()
{
    return nullptr;
}

//==============================================================================
void ZBaseContainer::ZsetChildDisplayOrder(ZBaseObject* child, int order)
{
    if (! ZisChild(child))
        return;

    for (auto* other : rawSlots())
        if (other != nullptr && other != child && other->ZgetDisplayOrder() >= order)
            other->ZsetDisplayOrder(other->ZgetDisplayOrder() + 1);

    child->ZsetDisplayOrder(order);
}

ZBaseObject* ZBaseContainer::ZgetChildByDisplayOrder(int& counter) const
{
    const int wanted = counter++;
    for (auto* child : rawSlots())
        if (child != nullptr && child->ZgetDisplayOrder() == wanted)
            return child;

    return nullptr;
}

void ZBaseContainer::ZbringChildToFront(juce::uint16 compId)
{
    for (auto* child : rawSlots())
    {
        if (child != nullptr && child->ZgetCompID() == compId)
        {
            child->ZsetDisplayOrder(++highestDisplayOrder);
            return;
        }
    }
}

void ZBaseContainer::ZsendChildToBack(juce::uint16 compId)
{
    ZBaseObject* target = nullptr;
    for (auto* child : rawSlots())
        if (child != nullptr && target == nullptr && child->ZgetCompID() == compId)
            target = child;

    if (target == nullptr)
        return;

    for (auto* child : rawSlots())
        if (child != nullptr && child != target && child->ZgetDisplayOrder() >= 0)
            child->ZsetDisplayOrder(child->ZgetDisplayOrder() + 1);

    target->ZsetDisplayOrder(0);
}

int ZBaseContainer::ZrenumberDisplayOrder()
{
    // Display orders become 0 .. n-1 in their former relative order; ties follow the list order and
    // children without an order go last. Orders usually lie within a few times n (they are dense
    // after every renumbering), so a counting pass does it in linear time; a sparse set is sorted.
    std::vector<ZBaseObject*> children;
    children.reserve((size_t) numChildren);
    int largest = -1;
    for (auto* child : rawSlots())
    {
        if (child != nullptr)
        {
            children.push_back(child);
            largest = juce::jmax(largest, child->ZgetDisplayOrder());
        }
    }

    const auto count = (int) children.size();
    const auto keyOf = [largest](const ZBaseObject* child)
    {
        return child->ZgetDisplayOrder() < 0 ? largest + 1 : child->ZgetDisplayOrder();
    };

    if (largest <= 4 * count + 64)
    {
        std::vector<int> next((size_t) largest + 3, 0);
        for (auto* child : children)
            ++next[(size_t) keyOf(child) + 1];
        for (size_t key = 1; key < next.size(); ++key)
            next[key] += next[key - 1];
        for (auto* child : children)
            child->ZsetDisplayOrder(next[(size_t) keyOf(child)]++);
    }
    else
    {
        std::stable_sort(children.begin(), children.end(),
                         [&keyOf](const ZBaseObject* a, const ZBaseObject* b) { return keyOf(a) < keyOf(b); });
        for (int i = 0; i < count; ++i)
            children[(size_t) i]->ZsetDisplayOrder(i);
    }

    highestDisplayOrder = count - 1;
    return highestDisplayOrder;
}

//==============================================================================
void ZBaseContainer::ZgetContentExtent(int& right, int& bottom) const
{
    right = 0;
    bottom = 0;
    for (auto* child : rawSlots())
    {
        if (const auto* sizable = dynamic_cast<const ZSizableComponent*>(child))
        {
            right = juce::jmax(right, sizable->ZgetX() + sizable->ZgetWidth());
            bottom = juce::jmax(bottom, sizable->ZgetY() + sizable->ZgetHeight());
        }
    }
}

bool ZBaseContainer::ZwriteContainerSizeXML(juce::OutputStream& stream) const
{
    using namespace ZXMLKeys::SizableComponent;
    return ZwriteAttribute(stream, CONTAINER_WIDTH, containerWidth)
        && ZwriteAttribute(stream, CONTAINER_HEIGHT, containerHeight);
}

void ZBaseContainer::ZloadContainerSizeXML(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::SizableComponent;
    containerWidth = ZclampCoordinate(ZreadIntAttribute(element, CONTAINER_WIDTH, 0));
    containerHeight = ZclampCoordinate(ZreadIntAttribute(element, CONTAINER_HEIGHT, 0));
}

//==============================================================================
juce::String ZBaseContainer::ZgetUniqueChildName(const juce::String& name) const
{
    if (nameRegistry == nullptr)
        return name;

    return nameRegistry->ZmakeUniqueName(name);
}

bool ZBaseContainer::ZreleaseChildName(const juce::String& name)
{
    if (nameRegistry == nullptr)
        return true;

    if (! nameRegistry->ZhasName(name))
        return false;

    nameRegistry->ZremoveName(name);
    return true;
}

bool ZBaseContainer::ZreserveChildName(const juce::String& name)
{
    if (nameRegistry == nullptr)
        return true;

    if (nameRegistry->ZhasName(name))
        return false;

    nameRegistry->ZaddName(name);
    return true;
}

void ZBaseContainer::ZenableUniqueRegistries(bool names, bool ids32)
{
    if (names)
        nameRegistry = std::make_unique<ZUniqueName>();
    if (ids32)
        idRegistry32 = std::make_unique<ZUnique32BitID>();
}

void ZBaseContainer::ZapplyFactoryOptions(ZBaseObject& object, bool names, bool ids32)
{
    if (auto* container = dynamic_cast<ZBaseContainer*>(&object))
        container->ZenableUniqueRegistries(names, ids32);
}

ZComponentEditingAttributes* ZBaseContainer::ZgetEditingAttributes()
{
    if (editingAttributes == nullptr)
    {
        editingAttributes = ZBaseObject::ZcreateObjectAs<ZComponentEditingAttributes>(ZContainerEditingAttributes::definitionId,
                                                                                       ZasObject());
    }

    return editingAttributes.get();
}

//==============================================================================
void ZBaseContainer::ZupdateChildParentContainer()
{
    auto* self = ZasComponent();
    if (self == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZBaseContainer::ZupdateChildParentContainer: Invalid parent container object!");
        return;
    }

    for (auto* child : rawSlots())
        if (auto* connectivity = dynamic_cast<ZConnectivityComponent*>(child))
            connectivity->ZsetOwnerComponent(self);
}

bool ZBaseContainer::ZreConnectChildComponentLinks()
{
    bool ok = true;
    for (auto* child : ZgetChildren())
    {
        auto* connectivity = dynamic_cast<ZConnectivityComponent*>(child);
        if (connectivity != nullptr && ! connectivity->ZreConnectComponentLinks())
        {
            ZwriteLogString(ZLOG_ERROR, "ZBaseContainer::ZreConnectChildComponentLinks: Error connecting component ID:"
                                            + juce::String(child->ZgetCompID()) + " Component Name:"
                                            + connectivity->ZgetName());
            ok = false;
        }
    }

    return ok;
}

ZLink* ZBaseContainer::findLeavingLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                       int destinationIndex, bool inOutSource) const
{
    // Output links leave output points; in-out source links leave in-out points of the input list.
    const auto* source = dynamic_cast<const ZConnectivityComponent*>(ZgetChild(sourceId));
    const auto* point = source == nullptr ? nullptr
                      : inOutSource        ? source->ZgetInputPoint(sourceIndex)
                                           : source->ZgetOutputPoint(sourceIndex);
    if (point == nullptr || point->ZgetDirection() != (inOutSource ? ZIO::inOut : ZIO::output))
        return nullptr;

    for (auto* link : inOutSource ? point->ZgetInOutSourceLinks() : point->ZgetOutputLinks())
        if (link->ZgetDestinationID() == destinationId && link->ZgetDestinationIndex() == destinationIndex)
            return link;

    return nullptr;
}

ZLink* ZBaseContainer::ZfindOutputLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                       int destinationIndex) const
{
    return findLeavingLink(sourceId, sourceIndex, destinationId, destinationIndex, false);
}

ZLink* ZBaseContainer::ZfindInOutSourceLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                            int destinationIndex) const
{
    return findLeavingLink(sourceId, sourceIndex, destinationId, destinationIndex, true);
}

bool ZBaseContainer::ZisLinkTagNameFree(const juce::String& tagName, const ZIO* excludedPoint) const
{
    for (auto* child : rawSlots())
        if (const auto* connectivity = dynamic_cast<const ZConnectivityComponent*>(child))
            if (! connectivity->ZcheckLinkTagName(tagName, excludedPoint))
                return false;

    return true;
}

//==============================================================================
void ZBaseContainer::ZaddContainerListener(ZContainerListener* listener)
{
    if (listener != nullptr)
        containerListeners.addIfNotAlreadyThere(listener);
}

void ZBaseContainer::ZremoveContainerListener(ZContainerListener* listener)
{
    containerListeners.removeFirstMatchingValue(listener);
}

void ZBaseContainer::ZaddRemovalListener(ZContainerListener* listener)
{
    if (listener != nullptr)
        removalListeners.addIfNotAlreadyThere(listener);
}

void ZBaseContainer::ZremoveRemovalListener(ZContainerListener* listener)
{
    removalListeners.removeFirstMatchingValue(listener);
}

bool ZBaseContainer::ZwriteChildrenControlConfig(juce::OutputStream& stream, ZWebPageMap* pageMap)
{
    for (int counter = 0; counter <= highestDisplayOrder;)
        if (auto* sizable = dynamic_cast<ZSizableComponent*>(ZgetChildByDisplayOrder(counter)))
            if (! sizable->ZwriteWebServerDSPEntry(stream, pageMap))
                return false;
    return true;
}

void ZBaseContainer::znotifyBackgroundChanged(const juce::String& colour, const juce::String& imageName)
{
    callListeners(containerListeners, [&](ZContainerListener& l) { l.ZcontainerBackgroundChanged(colour, imageName); });
}

void ZBaseContainer::znotifyUndoStarted()
{
    callListeners(containerListeners, [](ZContainerListener& l) { l.ZundoStarted(); });
}

void ZBaseContainer::znotifyUndoFinished()
{
    callListeners(containerListeners, [](ZContainerListener& l) { l.ZundoFinished(); });
}
