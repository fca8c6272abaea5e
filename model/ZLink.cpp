#include "model/ZLink.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZObjectVocabulary.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZBaseContainer.h"
#include "model/ZConnectivityComponent.h"
#include "model/ZIO.h"
#include "model/ZObjectPropertySet.h"

#include <algorithm>

namespace
{
constexpr int sourceLabelRow = 35;
constexpr int destinationLabelRow = 36;
constexpr int bothLabelsRow = 37;
constexpr int tagNameRow = 199;

int bendCountOf(int routeType) noexcept
{
    switch (routeType)
    {
        case 2: return 2;
        case 3: return 4;
        case 4: return 6;
        default: return 0;
    }
}

/** Applies a label to one point the way its own label row does, with or without propagation. */
bool labelPoint(ZIO* point, const juce::String& text, bool propagate)
{
    if (point == nullptr)
        return false;

    juce::String message;
    if (! point->ZpropagateLinkTag(propagate, point, point, text, message))
    {
        ZComponent::ZshowInvalidPropertyWarning(message);
        return false;
    }

    point->ZpropagatePointLabel(propagate, point, point, text, message);
    point->ZcheckLinkTag(propagate, point, point, text);
    point->ZnotifyChange();
    return true;
}
} // namespace

ZLink::ZLink() = default;

ZLink::~ZLink() = default;

juce::String ZLink::ZgetElementNameFor(const juce::String& prefix)
{
    return prefix.isEmpty() ? juce::String(ZModelXML::oldLink) : prefix + ZModelXML::linkSuffix;
}

juce::String ZLink::ZgetElementPrefix() const
{
    return {};
}

//==============================================================================
void ZLink::ZobjectInitialize()
{
    sourceId = destinationId = 0;
    sourceIndex = destinationIndex = 0;
    sourceComponent = destinationComponent = nullptr;
    attachedDestination = nullptr;
    inOut = 0;
    startPoint = endPoint = {};
    route.reset();
    routeType = 0;
    hasBendPoints = false;
    tagged = false;
    viewFlag = false;
    ZComponent::ZobjectInitialize();
}

void ZLink::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZComponent::ZobjectClone(target, deepCopy);

    auto* link = zcloneTargetAs<ZLink>(target, "ZLink");
    if (link == nullptr)
        return;

    link->sourceId = sourceId;
    link->destinationId = destinationId;
    link->sourceIndex = sourceIndex;
    link->destinationIndex = destinationIndex;
    link->inOut = inOut;
    link->startPoint = startPoint;
    link->endPoint = endPoint;
    link->route = route != nullptr ? std::make_unique<Route>(*route) : nullptr;
    link->routeType = routeType;
    link->hasBendPoints = hasBendPoints;
    link->tagged = tagged;
    link->viewFlag = viewFlag;
}

bool ZLink::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::Link;

    if (! ZComponent::ZloadXMLAttribute(element))
        return false;

    inOut = ZreadIntAttribute(element, B, 0);
    sourceId = ZreadIntegerAttribute<juce::uint16>(element, SRCID, 0);
    destinationId = ZreadIntegerAttribute<juce::uint16>(element, DSTID, 0);
    sourceIndex = ZreadIntAttribute(element, SRCIDX, 0);
    destinationIndex = ZreadIntAttribute(element, DSTIDX, 0);
    startPoint = { ZreadIntAttribute(element, SX, 0), ZreadIntAttribute(element, SY, 0) };
    endPoint = { ZreadIntAttribute(element, EX, 0), ZreadIntAttribute(element, EY, 0) };
    tagged = ZxmlToBool(element.getStringAttribute(TAG));
    setTagName(element.getStringAttribute(TAG_N));
    ZsetRouteType(ZreadIntAttribute(element, T, 0));

    BendPoints read;
    hasBendPoints = false;
    for (int i = 0; i < numBendPoints; ++i)
    {
        read[(size_t) i] = { ZreadIntAttribute(element, ZwaypointKeyName(i, true), 0),
                             ZreadIntAttribute(element, ZwaypointKeyName(i, false), 0) };
        hasBendPoints = hasBendPoints || ! read[(size_t) i].isOrigin();
    }
    setBendPoints(read);

    return true;
}

bool ZLink::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::Link;

    if (! ZComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    for (const auto& [key, value] : { std::pair { &B, inOut }, std::pair { &SRCID, (int) sourceId },
                                      std::pair { &DSTID, (int) destinationId }, std::pair { &SRCIDX, sourceIndex },
                                      std::pair { &DSTIDX, destinationIndex }, std::pair { &SX, startPoint.x },
                                      std::pair { &SY, startPoint.y }, std::pair { &EX, endPoint.x },
                                      std::pair { &EY, endPoint.y }, std::pair { &T, routeType } })
        if (value != 0 && ! ZwriteAttribute(stream, *key, value))
            return false;

    if (tagged && ! ZwriteAttribute(stream, TAG, true))
        return false;
    if (const auto& tagName = ZgetTagName(); tagName.isNotEmpty() && ! ZwriteAttribute(stream, TAG_N, tagName))
        return false;

    for (int i = 0; i < numBendPoints; ++i)
    {
        for (const bool xCoordinate : { true, false })
        {
            const auto point = ZgetBendPoint(i);
            const int value = xCoordinate ? point.x : point.y;
            if (value != 0
                && ! (ZwriteText(ZwaypointKeyPrefix(i, xCoordinate), stream) && ZwriteAttributeValue(stream, value)
                      && ZwriteASCII(ZXMLKeys::closingQuote, stream)))
                return false;
        }
    }

    return true;
}

bool ZLink::ZwriteXML(juce::OutputStream& stream, int, int contextA, int contextB)
{
    // The name in its two pieces, as ZgetElementNameFor joins them.
    const auto prefix = ZgetElementPrefix();
    const char* suffix = prefix.isEmpty() ? ZModelXML::oldLink : ZModelXML::linkSuffix;
    return ZwriteOpeningTag(prefix, suffix, stream) && ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteASCII(">", stream) && ZwriteClosingTag(prefix, suffix, stream);
}

//==============================================================================
bool ZLink::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = ! editable || ! secondFlag || ! ZisEditable();
    const auto* source = sourceComponent != nullptr ? sourceComponent->ZgetOutputPoint(sourceIndex) : nullptr;
    const auto* destination = ZgetDestinationPoint();
    properties.ZsetProperty(sourceLabelRow, readOnly, source != nullptr ? source->ZgetLabel() : juce::String());
    properties.ZsetProperty(destinationLabelRow, readOnly, destination != nullptr ? destination->ZgetLabel() : juce::String());
    properties.ZsetProperty(bothLabelsRow, readOnly, juce::String());
    if (tagged)
        properties.ZsetProperty(tagNameRow, readOnly, ZgetTagName());

    return true;
}

bool ZLink::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZComponent::ZsetPropertyValue(propertyId, value))
        return true;

    const auto text = value.toString();
    switch (propertyId)
    {
        case sourceLabelRow:
            if (! labelPoint(ZgetSourcePoint(), text, false))
                return false;
            break;

        case destinationLabelRow:
            if (! labelPoint(ZgetDestinationPoint(), text, false))
                return false;
            break;

        case bothLabelsRow:
            if (! labelPoint(ZgetSourcePoint(), text, false) || ! labelPoint(ZgetDestinationPoint(), text, true))
                return false;
            break;

        case tagNameRow:
            if (! tagged || text == ZgetTagName() || text.isEmpty() || ! ZisLinkTagNameFree(text)
                || ! ZapplyLinkTagName(text))
                return false;
            break;

        default:
            return false;
    }

    ZmarkModified(true);
    return true;
}

//==============================================================================
bool ZLink::ZwriteDXF(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                      int& handleCounter)
{
    return ZwriteDXFEntity(stream, origin, size, handleCounter, ZDXF_DEFAULT_COLOUR);
}

bool ZLink::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int>, juce::Point<int>, int& handleCounter,
                            juce::uint32 colour)
{
    // A link's points are canvas positions of the document being exported.
    const auto& state = ZgetDXFExportState();
    const auto toDrawing = [&state](juce::Point<int> p) { return juce::Point<int>(state.originX + p.x, state.originY - p.y); };

    juce::Array<juce::Point<int>> vertices;
    vertices.add(toDrawing(startPoint));
    for (int i = 0; i < ZgetBendCount() && i < numBendPoints; ++i)
        vertices.add(toDrawing(ZgetBendPoint(i)));
    vertices.add(toDrawing(endPoint));

    return ZwriteDXFPolyline(stream, handleCounter, vertices, colour);
}

void ZLink::ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                         bool topLevel, int& itemCounter, int& subItemCounter)
{
    if (entry == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZLink::ZfillBOMList: null bomData");
        return;
    }

    if (topLevel)
        ++itemCounter;
    else
        ++subItemCounter;

    entry->itemNumber = itemCounter;
    entry->cableNumber = subItemCounter;
    if (addEntry)
        list.add(entry);

    added = true;
}

ZComponent* ZLink::ZgetOwnerComponent()
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr ? parent->ZgetOwnerComponent() : nullptr;
}

void ZLink::ZdisconnectDestination()
{
    if (auto* point = attachedDestination)
    {
        attachedDestination = nullptr;
        if (point->ZgetDirection() == ZIO::inOut)
            point->ZremoveInOutDestLink(this);
        else
            point->ZremoveInputLink(this);
    }

    destinationComponent = nullptr;
}

void ZLink::Zdisconnect()
{
    ZdisconnectDestination();

    // The source point is the link's parent: detached there (which records the removal for undo)
    // whether or not the source end was ever resolved.
    if (auto* sourcePoint = dynamic_cast<ZIO*>(ZgetParent()))
    {
        if (sourcePoint->ZgetOutputLinks().contains(this))
            sourcePoint->ZremoveOutputLink(this);
        else if (sourcePoint->ZgetInOutSourceLinks().contains(this))
            sourcePoint->ZremoveInOutSourceLink(this);
    }

    sourceComponent = nullptr;
}

//==============================================================================
bool ZLink::ZinitializeNewLink(bool newInOut, juce::uint16 newSourceId, int newSourceIndex,
                               juce::uint16 newDestinationId, int newDestinationIndex)
{
    inOut = newInOut ? 1 : 0;
    sourceId = newSourceId;
    sourceIndex = newSourceIndex;
    destinationId = newDestinationId;
    destinationIndex = newDestinationIndex;
    ZsetRouteType(0);

    if (! ZreConnectLinks())
    {
        ZwriteLog(ZLOG_ERROR, "ZLink::ZinitializeNewLink: Error connecting link! Abourt link add");
        return false;
    }

    return true;
}

bool ZLink::ZreConnectLinks()
{
    auto* container = dynamic_cast<ZBaseContainer*>(ZgetOwnerComponent());
    if (container == nullptr)
        return true;

    if (sourceId != 0)
    {
        if (auto* source = dynamic_cast<ZConnectivityComponent*>(container->ZgetChild(sourceId)))
        {
            if (sourceComponent != nullptr && sourceComponent != source)
                ZwriteLog(ZLOG_WARNING, "ZLink::ZreConnectLinks: Reconnecting with a different source object");
            sourceComponent = source;
        }
    }

    if (destinationId == 0)
        return true;

    auto* destination = dynamic_cast<ZConnectivityComponent*>(container->ZgetChild(destinationId));
    if (destination == nullptr)
        return true;

    if (destinationComponent != nullptr && destinationComponent != destination)
        ZwriteLog(ZLOG_WARNING, "ZLink::ZreConnectLinks: Reconnecting with a different destination object");

    auto* point = destination->ZgetInputPoint(destinationIndex);
    const auto id = juce::String(destinationId);
    if (point == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZLink::ZreConnectLinks: Cannot get point. Error connecting inputs for destination object :" + id);
        return false;
    }

    // A point already holding this link elsewhere lets go first, so that it is attached once.
    if (attachedDestination != nullptr && attachedDestination != point)
        ZdisconnectDestination();

    switch (point->ZgetDirection())
    {
        case ZIO::input:
            if (! destination->ZconnectInputPoint(destinationIndex, this))
            {
                ZwriteLogString(ZLOG_ERROR, "ZLink::ZreConnectLinks: Error connecting inputs for destination object :" + id);
                return false;
            }
            break;

        case ZIO::inOut:
            if (! destination->ZconnectInOutDestPoint(destinationIndex, this))
            {
                ZwriteLogString(ZLOG_ERROR, "ZLink::ZreConnectLinks: Error connecting inout for destination object :" + id);
                return false;
            }
            break;

        default:
            ZwriteLogString(ZLOG_ERROR, "ZLink::ZreConnectLinks: Invlid type. Error connecting inputs for destination object :" + id);
            return false;
    }

    destinationComponent = destination;
    attachedDestination = point;
    return true;
}

ZIO* ZLink::ZreObtainSourceDestintaionIOObject()
{
    auto* container = dynamic_cast<ZBaseContainer*>(ZgetOwnerComponent());
    return container != nullptr ? ZreObtainSourceDestintaionIOObject(*container) : nullptr;
}

ZIO* ZLink::ZreObtainSourceDestintaionIOObject(ZBaseContainer& container)
{
    if (sourceId == 0)
        return nullptr;

    auto* source = dynamic_cast<ZConnectivityComponent*>(container.ZgetChild(sourceId));
    if (source == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZLink::ZreObtainSourceDestintaionIOObject: Source Component Not found for ID :"
                                        + juce::String(sourceId));
        return nullptr;
    }

    sourceComponent = source;
    auto* point = inOut != 0 ? source->ZgetInputPoint(sourceIndex) : source->ZgetOutputPoint(sourceIndex);
    if (point != nullptr)
        zsetParent(point);

    return point;
}

ZIO* ZLink::ZgetSourcePoint() const
{
    if (sourceComponent == nullptr)
        return nullptr;

    return inOut != 0 ? sourceComponent->ZgetInputPoint(sourceIndex) : sourceComponent->ZgetOutputPoint(sourceIndex);
}

ZIO* ZLink::ZgetDestinationPoint() const
{
    return destinationComponent != nullptr ? destinationComponent->ZgetInputPoint(destinationIndex) : nullptr;
}

ZBaseContainer* ZLink::ZgetOwningContainer() const
{
    return sourceComponent != nullptr ? dynamic_cast<ZBaseContainer*>(sourceComponent->ZgetParent()) : nullptr;
}

bool ZLink::ZisOutputToInput() const
{
    const auto* source = ZgetSourcePoint();
    const auto* destination = ZgetDestinationPoint();
    return source != nullptr && destination != nullptr && source->ZgetDirection() == ZIO::output
        && destination->ZgetDirection() == ZIO::input;
}

bool ZLink::ZhasLinkTag(juce::String& name) const
{
    const auto* source = ZgetSourcePoint();
    return source != nullptr && source->ZhasLinkTag(name);
}

bool ZLink::ZisLinkTagNameFree(const juce::String& name) const
{
    const auto* source = ZgetSourcePoint();
    const auto* container = dynamic_cast<ZBaseContainer*>(const_cast<ZLink*>(this)->ZgetOwnerComponent());
    return source != nullptr && container != nullptr && container->ZisLinkTagNameFree(name, source);
}

bool ZLink::ZapplyLinkTagName(const juce::String& name)
{
    auto* source = ZgetSourcePoint();
    return source != nullptr && source->ZapplyLinkTagName(name);
}

void ZLink::ZsetLinkTag(bool tag, const juce::String& name)
{
    tagged = tag;
    setTagName(tag ? name : juce::String());
    ZsendChangeMessage();
}

void ZLink::ZsetRouteType(int type)
{
    routeType = type;
}

int ZLink::ZgetBendCount() const noexcept
{
    return bendCountOf(routeType);
}

ZLink::Route& ZLink::zroute()
{
    if (route == nullptr)
        route = std::make_unique<Route>();
    return *route;
}

void ZLink::dropEmptyRoute() noexcept
{
    if (route != nullptr && route->tagName.isEmpty()
        && std::all_of(route->bendPoints.begin(), route->bendPoints.end(),
                       [](juce::Point<int> p) { return p.isOrigin(); }))
        route.reset();
}

void ZLink::setBendPoints(const BendPoints& points)
{
    if (route != nullptr
        || ! std::all_of(points.begin(), points.end(), [](juce::Point<int> p) { return p.isOrigin(); }))
        zroute().bendPoints = points;
    dropEmptyRoute();
}

void ZLink::setTagName(const juce::String& name)
{
    if (route != nullptr || name.isNotEmpty())
        zroute().tagName = name;
    dropEmptyRoute();
}

const juce::String& ZLink::ZgetTagName() const noexcept
{
    static const juce::String none;
    return route != nullptr ? route->tagName : none;
}

void ZLink::ZcopyGeometry(ZLink& target, int dx, int dy) const
{
    const juce::Point<int> offset(dx, dy);
    target.startPoint = startPoint + offset;
    target.endPoint = endPoint + offset;
    const int bendCount = ZgetBendCount();
    BendPoints moved;
    for (int i = 0; i < numBendPoints; ++i)
        moved[(size_t) i] = i < bendCount ? ZgetBendPoint(i) + offset : ZgetBendPoint(i);
    target.setBendPoints(moved);
    target.routeType = routeType;
    target.hasBendPoints = hasBendPoints;
}

bool ZLink::ZisSameEnds(const ZLink& other) const noexcept
{
    return sourceId == other.sourceId && sourceIndex == other.sourceIndex && destinationId == other.destinationId
        && destinationIndex == other.destinationIndex;
}

juce::Point<int> ZLink::ZgetBendPoint(int index) const noexcept
{
    return index >= 0 && index < numBendPoints && route != nullptr ? route->bendPoints[(size_t) index]
                                                                   : juce::Point<int>();
}

void ZLink::ZsetBendPoint(int index, juce::Point<int> point)
{
    if (index >= 0 && index < numBendPoints)
    {
        BendPoints points = route != nullptr ? route->bendPoints : BendPoints {};
        points[(size_t) index] = point;
        setBendPoints(points);
        hasBendPoints = hasBendPoints || ! point.isOrigin();
    }
}

bool ZLink::ZsetSourceIndex(int index) noexcept
{
    if (sourceIndex == index)
        return false;
    sourceIndex = index;
    return true;
}

bool ZLink::ZsetDestinationIndex(int index) noexcept
{
    if (destinationIndex == index)
        return false;
    destinationIndex = index;
    return true;
}
