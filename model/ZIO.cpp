#include "model/ZIO.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZObjectVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZBaseContainer.h"
#include "model/ZConnectivityComponent.h"
#include "model/ZLink.h"
#include "model/ZObjectDisposal.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZUndoableContainer.h"
#include "platform/ZThreadCheck.h"

#include <set>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace
{
constexpr int labelRow = 73;
constexpr int propagatedLabelRow = 74;
constexpr float labelTextHeight = 5.0f;

/** The points one label walk (check, apply or after apply) has reached. A design may loop back on
    itself through partner points and links; a point reached again answers without walking on. */
template <int walkKind>
class LabelWalkVisit
{
public:
    explicit LabelWalkVisit(const ZIO* point)
    {
        if (visited == nullptr)
        {
            visited = &points;
            outermost = true;
        }

        firstVisit = visited->insert(point).second;
    }

    ~LabelWalkVisit()
    {
        if (outermost)
        {
            points.clear();
            visited = nullptr;
        }
    }

    bool isFirstVisit() const noexcept { return firstVisit; }

private:
    static inline thread_local std::unordered_set<const ZIO*> points;
    static inline thread_local std::unordered_set<const ZIO*>* visited = nullptr;
    bool outermost = false;
    bool firstVisit = false;
};

enum LabelWalkKind
{
    checkWalk,
    applyWalk,
    afterApplyWalk
};

juce::String withNumber(const char* text, int number)
{
    return juce::String(text) + juce::String(number);
}
} // namespace

ZIO::ZIO() = default;

// The links that leave the point are its own (they go with it); arriving links belong to other
// points.
ZIO::~ZIO()
{
    // The owned links go first, while the point is whole: a link being deleted may still ask it
    // to forget the link.
    deleteOwnedLinks();
}

void ZIO::deleteOwnedLinks()
{
    if (auto* made = links.block())
    {
        made->output.clear();
        if (made->inOut != nullptr)
            made->inOut->source.clear();
    }
}

namespace
{
// Set only while ZloadXMLWithDirection runs (-1 otherwise).
thread_local int directionFromTag = -1;
} // namespace

ZIO::Details& ZIO::zdetails()
{
    if (details == nullptr)
        details = std::make_unique<Details>();
    return *details;
}

const ZIO::Details& ZIO::zdetailsOrNone() const noexcept
{
    static const Details none;
    return details != nullptr ? *details : none;
}

namespace
{
/** Base labels come from the definitions: thousands of points carry the same few texts, which they
    share instead of holding a copy each. */
juce::String sharedBaseLabel(const juce::String& text)
{
    static juce::StringPool pool;
    return text.isEmpty() ? juce::String() : pool.getPooledString(text);
}
} // namespace

void ZIO::ZsetOptionSlot(int slot)
{
    if (details != nullptr || slot != -1)
        zdetails().optionSlot = slot;
}

void ZIO::ZsetLabelColour(int colour)
{
    if (details != nullptr || colour != -1)
        zdetails().labelColour = colour;
}

void ZIO::ZsetGroup(int type, int index)
{
    if (details == nullptr && type == 0 && index == 0)
        return;

    auto& made = zdetails();
    made.groupType = type;
    made.groupIndex = index;
}

void ZIO::ZsetTypeIndex(int index)
{
    if (details != nullptr || index != 0)
        zdetails().typeIndex = index;
}

void ZIO::ZsetBaseLabel(const juce::String& text)
{
    if (details != nullptr || text.isNotEmpty())
        zdetails().baseLabel = sharedBaseLabel(text);
}

ZIO::LinkSlot::~LinkSlot()
{
    delete block();
}

ZIO::Links& ZIO::LinkSlot::makeBlock()
{
    if (auto* made = block())
        return *made;

    auto* made = new Links();
    made->input = reinterpret_cast<ZLink*>(word);
    word = reinterpret_cast<std::uintptr_t>(made) | blockBit;
    return *made;
}

const ZIO::Links& ZIO::zlinksOrNone() const noexcept
{
    static const Links none;
    const auto* made = links.block();
    return made != nullptr ? *made : none;
}

ZIO::Links::InOut& ZIO::zinOut()
{
    auto& made = zlinks();
    if (made.inOut == nullptr)
        made.inOut = std::make_unique<Links::InOut>();
    return *made.inOut;
}

ZIO::Links::InOut* ZIO::inOutIfAny() const noexcept
{
    const auto* made = links.block();
    return made != nullptr ? made->inOut.get() : nullptr;
}

const juce::OwnedArray<ZLink>& ZIO::ZgetInOutSourceLinks() const noexcept
{
    static const juce::OwnedArray<ZLink> none;
    const auto* inOut = inOutIfAny();
    return inOut != nullptr ? inOut->source : none;
}

const juce::Array<ZLink*>& ZIO::ZgetInOutDestLinks() const noexcept
{
    static const juce::Array<ZLink*> none;
    const auto* inOut = inOutIfAny();
    return inOut != nullptr ? inOut->dest : none;
}

//==============================================================================
template <typename Call>
void ZIO::callListeners(Call&& call)
{
    if (details == nullptr)
        return;

    auto& listeners = details->listeners;
    for (int i = listeners.size() - 1; i >= 0; i = juce::jmin(i - 1, listeners.size() - 1))
        call(*listeners.getUnchecked(i));
}

void ZIO::ZobjectInitialize()
{
    pointType = juce::jmax(0, zkindPointType());
    direction = input;
    pointNumber = 0;
    hasLinks = false;

    // Listeners stay: they watch the object, whatever it holds.
    if (details != nullptr)
    {
        auto listeners = std::move(details->listeners);
        *details = {};
        details->listeners = std::move(listeners);
    }

    // A point initialised again lets the links it owns go.
    deleteOwnedLinks();
    if (auto* inOut = inOutIfAny())
        inOut->dest.clear();
    links.setInput(nullptr);

    ZComponent::ZobjectInitialize();
}

void ZIO::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZComponent::ZobjectClone(target, deepCopy);

    auto* point = zcloneTargetAs<ZIO>(target, "ZIO");
    if (point == nullptr)
        return;

    point->pointType = pointType;
    point->direction = direction;
    point->pointNumber = pointNumber;
    if (details != nullptr || point->details != nullptr)
    {
        const auto& mine = zdetailsOrNone();
        auto& theirs = point->zdetails();
        theirs.label = mine.label;
        theirs.baseLabel = mine.baseLabel;
        theirs.typeIndex = mine.typeIndex;
        theirs.groupType = mine.groupType;
        theirs.groupIndex = mine.groupIndex;
    }

    if (deepCopy)
    {
        // The copies belong to the target point: it is their parent and it owns them.
        const auto copyInto = [point, this](const juce::OwnedArray<ZLink>& list, juce::OwnedArray<ZLink>& targetList)
        {
            for (auto* link : list)
            {
                auto copy = ZcreateObjectAs<ZLink>(ZgetLinkTypeID(), point);
                if (copy == nullptr)
                    continue;

                link->ZobjectClone(*copy, true);
                targetList.add(std::move(copy));
            }
        };

        if (! zlinksOrNone().output.isEmpty())
            copyInto(links.block()->output, point->zlinks().output);
        if (! ZgetInOutSourceLinks().isEmpty())
            copyInto(ZgetInOutSourceLinks(), point->zinOut().source);
    }

    point->refreshHasLinks();
}

//==============================================================================
bool ZIO::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::IO;

    if (! ZComponent::ZloadXMLAttribute(element))
        return false;

    // Kinds and directions outside their ranges (21 means "none given") leave the point as made.
    const int loadedType = ZreadIntAttribute(element, PT, missingPointType);
    if (const int kindPointType = zkindPointType(); kindPointType >= 0)
    {
        if (element.hasAttribute(PT) && loadedType != kindPointType)
            ZwriteLogString(ZLOG_ERROR,
                            "ZIO::ZloadXML: Point " + element.getTagName() + " holds PT=\""
                                + element.getStringAttribute(PT) + "\", its kind decides the point type");
        pointType = kindPointType;
    }
    else if (loadedType >= 0 && loadedType < missingPointType)
    {
        pointType = loadedType;
    }

    const int loadedDirection = ZreadIntAttribute(element, IO, -1);
    if (directionFromTag >= input)
    {
        if (element.hasAttribute(IO) && loadedDirection != directionFromTag)
            ZwriteLogString(ZLOG_ERROR, "ZIO::ZloadXML: Point " + element.getTagName() + " holds IO=\""
                                            + element.getStringAttribute(IO) + "\", its element decides the direction");
        direction = static_cast<juce::int8>(directionFromTag);
    }
    else if (loadedDirection >= input && loadedDirection <= inOut)
    {
        direction = static_cast<juce::int8>(loadedDirection);
    }

    pointNumber = ZreadIntAttribute(element, NU, 0);
    const int loadedGroupType = ZreadIntAttribute(element, GT, 0);
    const int loadedGroupIndex = ZreadIntAttribute(element, GI, 0);
    const auto& loadedLabel = element.getStringAttribute(LBL);
    const auto& loadedBaseLabel = element.getStringAttribute(BLBL);
    if (details != nullptr || loadedGroupType != 0 || loadedGroupIndex != 0 || loadedLabel.isNotEmpty()
        || loadedBaseLabel.isNotEmpty())
    {
        auto& made = zdetails();
        made.groupType = loadedGroupType;
        made.groupIndex = loadedGroupIndex;
        made.label = loadedLabel;
        made.baseLabel = sharedBaseLabel(loadedBaseLabel);
    }
    return true;
}

bool ZIO::loadLinkElement(const juce::XmlElement& child, int linkType, bool oldForm)
{
    auto link = ZcreateObjectAs<ZLink>(linkType, this);

    // A link is written under its own kind's element, which this point would not read back: the
    // link would be lost on the second load, so it is left out now and the file guarded.
    if (link != nullptr && ! oldForm && link->ZgetElementName() != child.getTagName())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZIO::ZloadXML: DEF_ID " + juce::String(linkType) + " of a " + child.getTagName()
                            + " element makes a " + link->ZgetElementName() + " link; the element is left out");
        ZBaseContainer::ZtellElementLeftOut(this, child);
        return true;
    }

    if (link == nullptr || ! link->ZloadXML(child))
    {
        ZwriteLogString(ZLOG_ERROR, withNumber(oldForm ? "ZIO::ZloadXML: Error loading OLD Link for point #"
                                                       : "ZIO::ZloadXML: Error loading Link for point #",
                                               pointNumber));
        return false;
    }

    // An in-out point keeps the links it is the source of in its in-out source list; attached, the
    // link is the point's.
    const bool attached = direction == inOut ? ZaddInOutSourceLink(link.get()) : ZaddOutputLink(link.get());
    if (attached)
        link.release();
    else
    {
        zlogLinkNotAttached(oldForm);
        return false;
    }

    return true;
}

void ZIO::zlogLinkNotAttached(bool oldForm) const
{
    ZwriteLogString(ZLOG_ERROR, withNumber(oldForm ? "ZIO::ZloadXML: Error Adding OLD Link for point #"
                                                   : "ZIO::ZloadXML: Error Adding Link for point #",
                                           pointNumber));
}

bool ZIO::ZloadXML(const juce::XmlElement& element)
{
    if (! ZloadXMLAttribute(element))
        return false;

    if (direction == input)
        return true;

    const auto linkElement = ZgetLinkElementName();
    for (auto* child : element.getChildIterator())
    {
        if (child->hasTagName(ZModelXML::oldLink))
        {
            if (! loadLinkElement(*child, ZgetLinkTypeID(), true))
                return false;
        }
        else if (child->hasTagName(linkElement) && child->hasAttribute(ZXMLKeys::BaseObject::DEF_ID))
        {
            const int linkType = ZBaseObject::ZreadDefinitionID(*child);
            if (linkType == ZBaseObject::noneId && zskipsPlaceholderLinks())
                continue;
            if (! loadLinkElement(*child, linkType, false))
                return false;
        }
    }

    return true;
}

bool ZIO::ZloadXMLWithDirection(const juce::XmlElement& element, int tagDirection)
{
    // The tag's direction reaches the attribute reader of the point being loaded only; points are
    // many, so it is not kept in each of them.
    const auto previous = std::exchange(directionFromTag, tagDirection);
    const juce::ScopeGuard restore { [previous] { directionFromTag = previous; } };
    return ZloadXML(element);
}

bool ZIO::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::IO;

    if (! ZComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    const auto& texts = zdetailsOrNone();
    if (texts.label.isNotEmpty() && ! ZwriteAttribute(stream, LBL, texts.label))
        return false;
    if (texts.baseLabel.isNotEmpty() && ! ZwriteAttribute(stream, BLBL, texts.baseLabel))
        return false;

    for (const auto& [key, value] :
         { std::pair { &GT, texts.groupType }, std::pair { &GI, texts.groupIndex },
           std::pair { &PT, int { pointType } }, std::pair { &IO, int { direction } }, std::pair { &NU, pointNumber } })
        if (value != 0 && ! ZwriteAttribute(stream, *key, value))
            return false;

    return true;
}

bool ZIO::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    const auto prefix = ZgetElementPrefix();
    const auto* suffix = directionSuffix();
    if (prefix.isNotEmpty() && ! ZwriteOpeningTag(prefix, suffix, stream))
        return false;

    if (! ZwriteXMLAttribute(stream, contextA, contextB) || ! ZwriteText(">", stream))
        return false;

    for (const auto* list : { &zlinksOrNone().output, &ZgetInOutSourceLinks() })
        for (auto* link : *list)
            if (! link->ZwriteXML(stream, mode, contextA, contextB))
                return false;

    return prefix.isEmpty() || ZwriteClosingTag(prefix, suffix, stream);
}

const char* ZIO::directionSuffix() const noexcept
{
    return direction == output ? ZNameTables::outputSuffix
        : direction == inOut   ? ZNameTables::inOutSuffix
                               : ZNameTables::inputSuffix;
}

juce::String ZIO::ZgetElementName() const
{
    const auto prefix = ZgetElementPrefix();
    if (prefix.isEmpty())
        return {};

    return prefix + directionSuffix();
}

//==============================================================================
bool ZIO::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = ! editable || ! secondFlag || ! ZisEditable();
    properties.ZsetProperty(labelRow, readOnly, ZgetUserLabel());
    if (direction == output)
        properties.ZsetProperty(propagatedLabelRow, readOnly, juce::String());

    return true;
}

bool ZIO::applyLabelRow(const juce::String& text, bool propagate)
{
    juce::String message;
    if (! ZpropagateLinkTag(propagate, this, this, text, message))
    {
        ZshowInvalidPropertyWarning(message);
        return false;
    }

    ZpropagatePointLabel(propagate, this, this, text, message);
    ZcheckLinkTag(propagate, this, this, text);
    ZnotifyChange();
    ZmarkModified(true);
    return true;
}

bool ZIO::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZComponent::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId == labelRow)
        return applyLabelRow(value.toString(), false);

    if (propertyId == propagatedLabelRow && direction == output)
        return applyLabelRow(value.toString(), true);

    return false;
}

//==============================================================================
bool ZIO::ZwriteDXF(juce::OutputStream& stream, juce::Point<int> position, juce::Point<int> size,
                    int& handleCounter)
{
    if (! ZwriteDXFEntity(stream, position, size, handleCounter, defaultDrawingColour))
        return false;

    for (const auto* list : { &zlinksOrNone().output, &ZgetInOutSourceLinks() })
        for (auto* link : *list)
            if (! link->ZwriteDXF(stream, position, size, handleCounter))
                return false;

    return true;
}

bool ZIO::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> position, juce::Point<int> size,
                          int& handleCounter, juce::uint32)
{
    // Labels take half of the component's width beside their point: inputs to the right of the
    // point, outputs ending 2 units left of it. A label colour of -1 is the drawing's default.
    const int textWidth = juce::jmax(10, size.x / 2 - 4);
    const int labelColour = ZgetLabelColour();
    const auto colour = labelColour == -1 ? ZDXF_DEFAULT_COLOUR : (juce::uint32) labelColour;
    const int top = position.y - 1;

    if (direction == output)
        return ZwriteDXFMText(stream, handleCounter, ZgetLabel(), textWidth, 0, labelTextHeight, 6, colour,
                              position.x - 2 - textWidth, top);

    return ZwriteDXFMText(stream, handleCounter, ZgetLabel(), textWidth, 0, labelTextHeight, 4, colour,
                          position.x + 15, top);
}

//==============================================================================
void ZIO::ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                       bool topLevel, int& itemCounter, int& subItemCounter)
{
    if (addEntry && entry != nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZIO::ZfillBOMList: bomData should be null");
        return;
    }

    const auto connection = "Input " + juce::String(pointNumber + 1) + "(" + ZNameTables::ZgetIOTypeName(pointType) + ")";

    juce::Array<ZLink*> arriving;
    if (auto* link = links.input())
        arriving.add(link);
    arriving.addArray(ZgetInOutDestLinks());

    // The given row takes the first arriving link; every further one gets a row of its own.
    auto* given = entry;
    for (auto* link : arriving)
    {
        const bool useGiven = given != nullptr;
        auto ownRow = useGiven ? nullptr : std::make_unique<ZBOMEntry>();
        auto* row = useGiven ? given : ownRow.get();
        given = nullptr;

        row->inputConnection = connection;
        bool linkAdded = false;
        link->ZfillBOMList(row, ! useGiven, linkAdded, list, topLevel, itemCounter, subItemCounter);

        // A row the link added belongs to the list now.
        if (linkAdded)
            ownRow.release();

        added = true;
    }
}

//==============================================================================
bool ZIO::ZsetModifiedFlag(bool flag)
{
    bool changed = ZchangeModifiedFlag(flag);
    for (const auto* list : { &zlinksOrNone().output, &ZgetInOutSourceLinks() })
        for (auto* link : *list)
            changed = link->ZsetModifiedFlag(flag) || changed;

    return changed;
}

bool ZIO::ZpropagateLinkTag(bool propagate, ZIO*, ZIO* origin, const juce::String& text, juce::String& message)
{
    const LabelWalkVisit<checkWalk> visit(this);
    if (! visit.isFirstVisit())
        return true;

    if (origin != nullptr)
        if (auto* parent = ZgetParentComponent(); parent != nullptr && ! parent->ZpropagateLinkTag(propagate, this, origin, text, message))
            return false;

    if (propagate && direction == output)
        for (auto* link : zlinksOrNone().output)
            if (auto* destination = link->ZgetDestinationPoint())
                if (! destination->ZpropagateLinkTag(true, destination, this, text, message))
                    return false;

    return true;
}

bool ZIO::ZpropagatePointLabel(bool propagate, ZIO*, ZIO* origin, const juce::String& text, juce::String& message)
{
    const LabelWalkVisit<applyWalk> visit(this);
    if (! visit.isFirstVisit())
        return true;

    ZsetPointLabel(text);
    if (! propagate)
        return true;

    if (direction == output)
    {
        for (auto* link : zlinksOrNone().output)
        {
            if (auto* destination = link->ZgetDestinationPoint())
            {
                if (! destination->ZpropagatePointLabel(true, destination, this, text, message))
                    return false;
                destination->ZnotifyChange();
            }
        }

        return true;
    }

    auto* parent = ZgetParentComponent();
    return parent == nullptr || parent->ZpropagatePointLabel(true, this, origin, text, message);
}

bool ZIO::ZcheckLinkTag(bool propagate, ZIO*, ZIO* origin, const juce::String& text)
{
    const LabelWalkVisit<afterApplyWalk> visit(this);
    if (! visit.isFirstVisit())
        return true;

    if (origin != nullptr)
        if (auto* parent = ZgetParentComponent(); parent != nullptr && ! parent->ZcheckLinkTag(propagate, this, origin, text))
            return false;

    if (propagate && direction == output)
        for (auto* link : zlinksOrNone().output)
            if (auto* destination = link->ZgetDestinationPoint())
                if (! destination->ZcheckLinkTag(true, destination, this, text))
                    return false;

    return true;
}

ZComponent* ZIO::ZgetOwnerComponent()
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr ? parent->ZgetOwnerComponent() : nullptr;
}

void ZIO::Zdisconnect()
{
    // Copies: each detach takes the link out of the lists being walked.
    for (const auto* list : { &zlinksOrNone().output, &ZgetInOutSourceLinks() })
    {
        for (auto* link : juce::Array<ZLink*>(list->begin(), list->size()))
        {
            link->Zdisconnect();
            ZdisposeObject(link);
        }
    }

    deleteOwnedLinks();

    // Arriving links are detached from both ends and so belong to nobody any more.
    if (auto* link = links.input())
    {
        link->Zdisconnect();
        ZdisposeObject(link);
        links.setInput(nullptr);
    }

    for (auto* link : juce::Array<ZLink*>(ZgetInOutDestLinks()))
    {
        link->Zdisconnect();
        ZdisposeObject(link);
    }

    if (auto* inOut = inOutIfAny())
        inOut->dest.clear();
    refreshHasLinks();
}

void ZIO::ZsetOwnerComponent(ZComponent* owner)
{
    ZComponent::ZsetOwnerComponent(owner);
    for (const auto* list : { &zlinksOrNone().output, &ZgetInOutSourceLinks() })
        for (auto* link : *list)
            link->ZsetOwnerComponent(owner);
}

//==============================================================================
int ZIO::ZgetLinkTypeID() const
{
    return baseLinkTypeId;
}

juce::String ZIO::ZgetElementPrefix() const
{
    return {};
}

juce::String ZIO::ZgetLinkElementName() const
{
    return ZLink::ZgetElementNameFor(ZgetElementPrefix());
}

bool ZIO::ZsetNetworkChannelNumber(int)
{
    return false;
}

void ZIO::recordUndo(int type, ZLink* link)
{
    if (auto* document = dynamic_cast<ZUndoableContainer*>(ZgetOwnerComponent()))
    {
        document->ZpushUndoGroupMarker();
        document->ZpushUndoBuffer(type, link);
    }
}

void ZIO::detachOwnedLink(juce::OwnedArray<ZLink>& list, ZLink* link)
{
    std::unique_ptr<ZBaseObject> detached(list.removeAndReturn(list.indexOf(link)));
    refreshHasLinks();

    if (auto* document = dynamic_cast<ZUndoableContainer*>(ZgetOwnerComponent()))
    {
        document->ZpushUndoGroupMarker();
        detached = document->ZkeepRemovedObject(std::move(detached));
    }

    // Not recorded: the link is free now and whoever detached it disposes of it.
    detached.release();
}

void ZIO::refreshHasLinks() noexcept
{
    hasLinks = ! zlinksOrNone().output.isEmpty() || links.input() != nullptr || ! ZgetInOutSourceLinks().isEmpty()
        || ! ZgetInOutDestLinks().isEmpty();
}

bool ZIO::ZaddOutputLink(ZLink* link)
{
    ZASSERT_MESSAGE_THREAD();
    if (direction != output)
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZaddOutputLink: Wrong point type cannot add output to input point: ", pointNumber));
        return false;
    }

    if (link == nullptr)
    {
        recordUndo(ZUndoEntry::add, nullptr);
        return false;
    }

    if (zlinksOrNone().output.contains(link))
    {
        ZwriteLogString(ZLOG_WARNING, withNumber("ZIO::ZaddOutputLink: IO point already has the link added to point: ", pointNumber));
        return true;
    }

    recordUndo(ZUndoEntry::add, link);
    auto& list = zlinks().output;
    list.add(link);
    // Most output points feed one link; the list's first growth step would reserve eight places.
    if (list.size() == 1)
        list.minimiseStorageOverheads();
    hasLinks = true;
    return true;
}

bool ZIO::ZaddInputLink(ZLink* link)
{
    ZASSERT_MESSAGE_THREAD();
    if (direction == output)
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZaddInputLink: Wrong point type cannot add input link pointer to point: ", pointNumber));
        return false;
    }

    if (link == nullptr)
        return false;

    if (links.input() == link)
        return true;

    if (links.input() != nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZaddInputLink: Input alrady connected, cannot add link: ", pointNumber));
        return false;
    }

    links.setInput(link);
    hasLinks = true;
    return true;
}

bool ZIO::ZaddInOutSourceLink(ZLink* link)
{
    ZASSERT_MESSAGE_THREAD();
    if (direction != inOut)
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZaddInOutSourceLink: Wrong point type cannot add INOUT link to point: ", pointNumber));
        return false;
    }

    if (link == nullptr)
    {
        recordUndo(ZUndoEntry::add, nullptr);
        return false;
    }

    if (ZgetInOutSourceLinks().contains(link))
    {
        ZwriteLogString(ZLOG_WARNING, withNumber("ZIO::ZaddInOutSourceLink: IO point already has the link added to point: ", pointNumber));
        return true;
    }

    recordUndo(ZUndoEntry::add, link);
    zinOut().source.add(link);
    hasLinks = true;
    return true;
}

bool ZIO::ZaddInOutDestLink(ZLink* link)
{
    ZASSERT_MESSAGE_THREAD();
    if (direction != inOut)
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZaddInOutDestLink: Wrong point type cannot add INOUT link to point: ", pointNumber));
        return false;
    }

    if (link == nullptr)
        return false;

    if (ZgetInOutDestLinks().contains(link))
    {
        ZwriteLogString(ZLOG_WARNING, withNumber("ZIO::ZaddInOutDestLink: IO point already has the link added to point: ", pointNumber));
        return true;
    }

    zinOut().dest.add(link);
    hasLinks = true;
    return true;
}

bool ZIO::ZremoveOutputLink(ZLink* link)
{
    ZASSERT_MESSAGE_THREAD();
    if (direction != output)
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZremoveOutputLink: Wrong point type cannot remote output to input point: ", pointNumber));
        return false;
    }

    if (link == nullptr || ! zlinksOrNone().output.contains(link))
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZremoveOutputLink: Cannot remove output link for point: ", pointNumber));
        return false;
    }

    detachOwnedLink(zlinks().output, link);
    return true;
}

bool ZIO::ZremoveInputLink(ZLink* link)
{
    ZASSERT_MESSAGE_THREAD();
    if (direction == output)
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZremoveInputLink: Wrong point type cannot remove input to output point: ", pointNumber));
        return false;
    }

    if (link == nullptr || links.input() != link)
    {
        ZwriteLogString(ZLOG_WARNING, withNumber("ZIO::ZremoveInputLink: Cannot remove input link for point : ", pointNumber));
        return false;
    }

    links.setInput(nullptr);
    refreshHasLinks();
    return true;
}

bool ZIO::ZremoveInOutSourceLink(ZLink* link)
{
    ZASSERT_MESSAGE_THREAD();
    if (direction != inOut)
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZremoveInOutSourceLink: Wrong point type cannot remote output to input point: ", pointNumber));
        return false;
    }

    if (link == nullptr || ! ZgetInOutSourceLinks().contains(link))
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZremoveInOutSourceLink: Cannot remove output link for point: ", pointNumber));
        return false;
    }

    detachOwnedLink(zinOut().source, link);
    return true;
}

bool ZIO::ZremoveInOutDestLink(ZLink* link)
{
    ZASSERT_MESSAGE_THREAD();
    if (direction != inOut)
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZremoveInOutDestLink: Wrong point type cannot remote output to input point: ", pointNumber));
        return false;
    }

    if (link == nullptr || ! ZgetInOutDestLinks().contains(link))
    {
        ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZremoveInOutDestLink: Cannot remove output link for point: ", pointNumber));
        return false;
    }

    zinOut().dest.removeFirstMatchingValue(link);
    refreshHasLinks();
    return true;
}

void ZIO::ZforgetLink(const ZLink* link)
{
    if (auto* made = links.block())
    {
        while (made->output.contains(link))
            made->output.removeObject(link, false);

        if (auto* inOut = made->inOut.get())
        {
            while (inOut->source.contains(link))
                inOut->source.removeObject(link, false);
            inOut->dest.removeAllInstancesOf(const_cast<ZLink*>(link));
        }
    }
    if (links.input() == link)
        links.setInput(nullptr);

    refreshHasLinks();
}

//==============================================================================
juce::uint16 ZIO::ZgetParentCompID() const
{
    const auto* parent = ZgetParentComponent();
    return parent != nullptr ? parent->ZgetCompID() : (juce::uint16) 0;
}

ZConnectivityComponent* ZIO::ZgetParentConnectivity() const
{
    return dynamic_cast<ZConnectivityComponent*>(ZgetParent());
}

ZLink* ZIO::createLink(bool inOutVariant, juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                       int destinationIndex, const ZLink* model, int dx, int dy, bool withPosition,
                       const char* operation)
{
    const auto* parent = ZgetParentComponent();
    if (parent == nullptr || parent->ZgetCompID() != sourceId || (withPosition && model == nullptr))
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(operation) + ": Cannot Add link. Expected Comp ID : " + juce::String(sourceId));
        return nullptr;
    }

    auto made = ZcreateObjectAs<ZLink>(ZgetLinkTypeID(), this);
    if (made == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(operation) + ": Cannot create link object");
        return nullptr;
    }

    if (! made->ZinitializeNewLink(inOutVariant, sourceId, sourceIndex, destinationId, destinationIndex))
    {
        ZdisposeObject(std::move(made));
        return nullptr;
    }

    if (model != nullptr)
        model->ZcopyGeometry(*made, dx, dy);

    auto* link = made.get();
    const bool attached = inOutVariant ? ZaddInOutSourceLink(link) : ZaddOutputLink(link);
    if (! attached)
    {
        // The destination already holds the link: it lets go before the link goes.
        ZdisposeObject(std::move(made));
        return nullptr;
    }

    made.release(); // the point holds it now

    callListeners([=](ZIOListener& l) {
        if (inOutVariant)
            l.ZIONewInputAndOutputSourceLinkCreatedHandler(link, sourceId, sourceIndex, destinationId, destinationIndex);
        else
            l.ZIONewOutputSourceLinkCreatedHandler(link, sourceId, sourceIndex, destinationId, destinationIndex);
    });

    ZmarkModified(true);
    return link;
}

void ZIO::ZnotifyConnectionInfoCleared()
{
    ZASSERT_MESSAGE_THREAD();
    callListeners([](ZIOListener& l) { l.ZIOConnectionInfoClearedHandler(); });
}

void ZIO::ZnotifyConnectionInfoAdded(const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    callListeners([&text](ZIOListener& l) { l.ZIOConnectionInfoAddedHandler(text); });
}

ZLink* ZIO::ZcreateNewOutputLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                 int destinationIndex)
{
    return createLink(false, sourceId, sourceIndex, destinationId, destinationIndex, nullptr, 0, 0, false,
                      "ZIO::ZcreateNewOutputLink");
}

ZLink* ZIO::ZcreateNewInputAndOutputSourceLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                               int destinationIndex)
{
    return createLink(true, sourceId, sourceIndex, destinationId, destinationIndex, nullptr, 0, 0, false,
                      "ZIO::ZcreateNewInputAndOutputSourceLink");
}

ZLink* ZIO::ZcreateNewOutputLinkWithExistingPosition(juce::uint16 sourceId, int sourceIndex,
                                                     juce::uint16 destinationId, int destinationIndex,
                                                     const ZLink* model, int dx, int dy)
{
    return createLink(false, sourceId, sourceIndex, destinationId, destinationIndex, model, dx, dy, true,
                      "ZIO::ZcreateNewOutputLinkWithExistingPosition");
}

ZLink* ZIO::ZcreateNewInputAndOutputSourceLinkWithExistingPosition(juce::uint16 sourceId, int sourceIndex,
                                                                   juce::uint16 destinationId,
                                                                   int destinationIndex, const ZLink* model, int dx,
                                                                   int dy)
{
    return createLink(true, sourceId, sourceIndex, destinationId, destinationIndex, model, dx, dy, true,
                      "ZIO::ZcreateNewInputAndOutputSourceLinkWithExistingPosition");
}

void ZIO::deleteLink(ZBaseObject* object, bool inOutVariant)
{
    auto* link = dynamic_cast<ZLink*>(object);
    if (link == nullptr)
        return;

    link->Zdisconnect();

    // A link whose source end was never resolved is still in this point's list.
    auto& list = inOutVariant ? ZgetInOutSourceLinks() : zlinksOrNone().output;
    if (list.contains(link))
    {
        if (inOutVariant)
            ZremoveInOutSourceLink(link);
        else
            ZremoveOutputLink(link);
    }

    callListeners([=](ZIOListener& l) {
        if (inOutVariant)
            l.ZIOInputAndOutputSourceLinkDeletedHandler(link);
        else
            l.ZIOOutputSourceLinkDeletedHandler(link);
    });

    ZmarkModified(true);
    ZdisposeObject(link);
}

void ZIO::ZdeleteOutputLink(ZBaseObject* link)
{
    deleteLink(link, false);
}

void ZIO::ZdeleteInputAndOutputSourceLink(ZBaseObject* link)
{
    deleteLink(link, true);
}

ZLink* ZIO::reconnectRemoved(ZBaseObject* object, bool inOutVariant, const char* operation)
{
    auto* link = dynamic_cast<ZLink*>(object);
    if (link == nullptr || link->ZgetSourceID() != ZgetParentCompID())
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(operation) + ": Cannot Add link. Unexpected Comp ID ");
        return nullptr;
    }

    const bool attached = link->ZreConnectLinks() && (inOutVariant ? ZaddInOutSourceLink(link) : ZaddOutputLink(link));
    if (! attached)
    {
        link->ZdisconnectDestination();
        ZwriteLogString(ZLOG_ERROR, juce::String(operation) + ": Cannot Add link.");
        return nullptr;
    }

    callListeners([=](ZIOListener& l) {
        if (inOutVariant)
            l.ZIONewInputAndOutputSourceLinkCreatedHandler(link, link->ZgetSourceID(), link->ZgetSourceIndex(),
                                                           link->ZgetDestinationID(), link->ZgetDestinationIndex());
        else
            l.ZIONewOutputSourceLinkCreatedHandler(link, link->ZgetSourceID(), link->ZgetSourceIndex(),
                                                   link->ZgetDestinationID(), link->ZgetDestinationIndex());
    });

    ZmarkModified(true);
    return link;
}

ZLink* ZIO::ZreConnectRemovedOutputLink(ZBaseObject* link)
{
    return reconnectRemoved(link, false, "ZIO::ZreConnectRemovedOutputLink");
}

ZLink* ZIO::ZreConnectRemovedInputAndOutputLink(ZBaseObject* link)
{
    return reconnectRemoved(link, true, "ZIO::ZreConnectRemovedInputAndOutputLink");
}

bool ZIO::ZcheckLinkAlreadyExists(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                  int destinationIndex) const
{
    if (sourceId != ZgetParentCompID() || ZgetParentComponent() == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZIO::ZcheckLinkAlreadyExists: Cannot Add link. Expected Comp ID : " + juce::String(sourceId));
        return false;
    }

    for (const auto* list : { &zlinksOrNone().output, &ZgetInOutSourceLinks() })
        for (auto* link : *list)
            if (link->ZgetSourceID() == sourceId && link->ZgetSourceIndex() == sourceIndex
                && link->ZgetDestinationID() == destinationId && link->ZgetDestinationIndex() == destinationIndex)
                return true;

    return false;
}

ZLink* ZIO::ZgetOutputLinkTo(const ZIO* inputPoint) const
{
    if (direction == input || inputPoint == nullptr)
        return nullptr;

    for (auto* link : zlinksOrNone().output)
        if (link->ZgetDestinationPoint() == inputPoint)
            return link;

    return nullptr;
}

bool ZIO::ZreConnectIOLinks()
{
    if (direction == input)
        return true;

    bool ok = true;
    int index = 0;
    for (const auto* list : { &zlinksOrNone().output, &ZgetInOutSourceLinks() })
    {
        for (auto* link : juce::Array<ZLink*>(list->begin(), list->size()))
        {
            if (! link->ZreConnectLinks())
            {
                ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZreConnectIOLinks: Error reconnecting output link number:", index));
                ok = false;
            }
            ++index;
        }
    }

    return ok;
}

bool ZIO::ZremoveDuplicateOutputLinks()
{
    std::set<std::tuple<int, int, int, int>> seen;
    juce::Array<ZLink*> duplicates;
    for (auto* link : zlinksOrNone().output)
    {
        const auto ends = std::make_tuple((int) link->ZgetSourceID(), link->ZgetSourceIndex(),
                                          (int) link->ZgetDestinationID(), link->ZgetDestinationIndex());
        if (! seen.insert(ends).second)
            duplicates.addIfNotAlreadyThere(link);
    }

    for (auto* link : duplicates)
    {
        ZforgetLink(link);
        ZdisposeObject(link);
        ZwriteLog(ZLOG_ERROR, "ZIO::ZremoveDuplicateOutputLinks: Detected duplicate links! Removing duplicates");
    }

    refreshHasLinks();
    return duplicates.isEmpty();
}

bool ZIO::ZreConnectIOLinksFromPastedObjects(const ZIO* modelPoint, const juce::Array<juce::uint16>& copiedIds,
                                             const juce::Array<juce::uint16>& newIds, int dx, int dy)
{
    if (modelPoint == nullptr || ZgetParentComponent() == nullptr)
        return false;

    if (direction == input)
    {
        refreshHasLinks();
        return true;
    }

    bool ok = true;
    const auto recreate = [&](const juce::OwnedArray<ZLink>& list, bool inOutVariant)
    {
        for (int i = 0; i < list.size(); ++i)
        {
            const auto* model = list.getUnchecked(i);
            const int k = copiedIds.indexOf(model->ZgetDestinationID());
            if (k < 0 || k >= newIds.size())
                continue;

            auto* link = inOutVariant
                           ? ZcreateNewInputAndOutputSourceLinkWithExistingPosition(
                               ZgetParentCompID(), model->ZgetSourceIndex(), newIds[k], model->ZgetDestinationIndex(),
                               model, dx, dy)
                           : ZcreateNewOutputLinkWithExistingPosition(ZgetParentCompID(), model->ZgetSourceIndex(),
                                                                      newIds[k], model->ZgetDestinationIndex(), model,
                                                                      dx, dy);
            if (link == nullptr || ! link->ZreConnectLinks())
            {
                ZwriteLogString(ZLOG_ERROR, withNumber("ZIO::ZreConnectIOLinksFromPastedObjects: Error reconnecting output link number:", i));
                ok = false;
            }
        }
    };

    recreate(modelPoint->zlinksOrNone().output, false);
    recreate(modelPoint->ZgetInOutSourceLinks(), true);
    refreshHasLinks();
    return ok;
}

//==============================================================================
bool ZIO::ZhasLinkTag(juce::String& tagName) const
{
    if (direction != output)
    {
        ZwriteLog(ZLOG_ERROR, "ZIO::ZhasLinkTag: Trying to check name tag for an input point");
        return false;
    }

    for (auto* link : zlinksOrNone().output)
    {
        if (link->ZisTagged())
        {
            tagName = link->ZgetTagName();
            return true;
        }
    }

    return false;
}

bool ZIO::ZapplyLinkTagName(const juce::String& tagName)
{
    if (direction != output)
    {
        ZwriteLog(ZLOG_ERROR, "ZIO::ZapplyLinkTagName: Trying to modify name tag for an input point");
        return false;
    }

    for (auto* link : zlinksOrNone().output)
        if (link->ZisTagged())
            link->ZsetLinkTag(true, tagName);

    return true;
}

bool ZIO::ZcheckLinkTagName(const juce::String& tagName) const
{
    if (direction != output)
    {
        ZwriteLog(ZLOG_ERROR, "ZIO::ZcheckLinkTagName: Trying to check name tag for an input point");
        return false;
    }

    for (auto* link : zlinksOrNone().output)
        if (link->ZisTagged() && link->ZgetTagName() == tagName)
            return false;

    return true;
}

//==============================================================================
void ZIO::ZaddIOListener(ZIOListener* listener)
{
    if (listener != nullptr)
        zdetails().listeners.addIfNotAlreadyThere(listener);
}

void ZIO::ZremoveIOListener(ZIOListener* listener)
{
    if (details != nullptr)
        details->listeners.removeFirstMatchingValue(listener);
}

juce::String ZIO::ZgetLabel() const
{
    const auto& texts = zdetailsOrNone();
    return texts.label.isNotEmpty() ? texts.label : texts.baseLabel;
}

void ZIO::ZsetPointLabel(const juce::String& text)
{
    const bool blank = text.trim().isEmpty();
    if (details != nullptr || ! blank)
        zdetails().label = blank ? juce::String() : text;
}

void ZIO::ZsetPointNumber(int number)
{
    if (number == pointNumber)
        return;

    pointNumber = number;

    for (auto* link : zlinksOrNone().output)
        if (link->ZsetSourceIndex(number))
            link->ZsendChangeMessage();
    for (auto* link : ZgetInOutSourceLinks())
        if (link->ZsetSourceIndex(number))
            link->ZsendChangeMessage();
    if (auto* link = links.input(); link != nullptr && link->ZsetDestinationIndex(number))
        link->ZsendChangeMessage();
    for (auto* link : ZgetInOutDestLinks())
        if (link->ZsetDestinationIndex(number))
            link->ZsendChangeMessage();
}
