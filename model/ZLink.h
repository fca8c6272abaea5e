#pragma once

#include "model/ZComponent.h"
#include "platform/ZSmallObjectPool.h"

#include <array>
#include <memory>

class ZIO;
class ZConnectivityComponent;
class ZBaseContainer;

/** One connection from a source point (an output point, or an in-out point acting as source) to a
    destination point (an input or in-out point) of another component in the same container.

    A link is identified by the component ids and point indices of both ends (SRCID, SRCIDX, DSTID,
    DSTIDX), not by pointers, so that it survives saving, loading, copying, pasting and undo; the
    end components are resolved again from the container whenever it is (re)connected. It also
    keeps its drawn route (start, end, up to six bend points, the route type) and an optional name
    tag shown instead of a line.

    The source point owns the link; the link owns nothing. Concrete link kinds choose their element
    prefix (LA gives LA_LNK); the base link is written as LNK. Message thread only.
*/
class ZLink : public ZComponent
{
public:
    ZDECLARE_SMALL_OBJECT_POOL

    static constexpr int numBendPoints = 6;

    ZLink();
    ~ZLink() override;

    //==============================================================================
    void ZobjectInitialize() override;

    /** Every link value except the resolved end components; the copy is not connected. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The link element: start tag, attributes, ">", end tag. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** Rows 35 and 36: the shown labels of the source and destination points; 37 empty; 199 the tag
        name of a tagged link. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** Row 35 labels the source point, 36 the destination point, 37 both (the destination with
        propagation); 199 renames the tag when the name is free. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    bool ZwriteDXF(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                   int& handleCounter) override;

    /** A polyline through the start point, the bend points in use and the end point, in drawing
        coordinates of the document being exported. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                         int& handleCounter, juce::uint32 colour) override;

    /** Counts the link (device counter when the flag is set, else the other counter) into the row. */
    void ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                      bool topLevel, int& itemCounter, int& subItemCounter) override;

    /** The owner of the source point. */
    ZComponent* ZgetOwnerComponent() override;

    /** Detaches from the destination point, then from the source point, and forgets both ends. */
    void Zdisconnect() override;

    //==============================================================================
    /** Stores the ends, resets the route and attaches the link at its destination. */
    virtual bool ZinitializeNewLink(bool inOut, juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                    int destinationIndex);

    /** The element prefix of the link kind ("LA"); empty for the base link. */
    virtual juce::String ZgetElementPrefix() const;

    /** prefix + "_LNK", or "LNK" for the base link. */
    juce::String ZgetElementName() const { return ZgetElementNameFor(ZgetElementPrefix()); }
    static juce::String ZgetElementNameFor(const juce::String& prefix);

    //==============================================================================
    /** Resolves both end components in the owning container and attaches the link at its destination
        point. True without a container and for an end id of 0. */
    bool ZreConnectLinks();

    /** Detaches the link from its destination point only. */
    void ZdisconnectDestination();

    /** The source point found by the source id and index in the container (undo): it becomes the
        link's parent and is returned; null when the component or the point is missing. */
    ZIO* ZreObtainSourceDestintaionIOObject();
    ZIO* ZreObtainSourceDestintaionIOObject(ZBaseContainer& container);

    /** The end points on the resolved end components; null when unresolved or out of range. */
    ZIO* ZgetSourcePoint() const;
    ZIO* ZgetDestinationPoint() const;

    /** The container that holds the source component. */
    ZBaseContainer* ZgetOwningContainer() const;

    bool ZisOutputToInput() const;

    /** Link tags, through the source point and the owning container. */
    bool ZhasLinkTag(juce::String& tagName) const;
    bool ZisLinkTagNameFree(const juce::String& tagName) const;
    bool ZapplyLinkTagName(const juce::String& tagName);

    /** Tags or untags the link (the name is emptied when untagged) and tells the views. */
    void ZsetLinkTag(bool tag, const juce::String& tagName);

    /** Stores the route type; the bend count follows from it (2 gives 2, 3 gives 4, 4 gives 6,
        anything else 0). */
    void ZsetRouteType(int type);
    void ZsetLineType(int type) { ZsetRouteType(type); }

    /** Sets the target's start and end points to this link's shifted by (dx, dy); the bend points in
        use are shifted, the others copied; route type, bend count and has-bend-points copied. */
    void ZcopyGeometry(ZLink& target, int dx, int dy) const;

    bool ZisSameEnds(const ZLink& other) const noexcept;

    //==============================================================================
    juce::uint16 ZgetSourceID() const noexcept { return sourceId; }
    juce::uint16 ZgetDestinationID() const noexcept { return destinationId; }
    int ZgetSourceIndex() const noexcept { return sourceIndex; }
    int ZgetDestinationIndex() const noexcept { return destinationIndex; }
    bool ZisInOut() const noexcept { return inOut != 0; }
    int ZgetRouteType() const noexcept { return routeType; }
    int ZgetBendCount() const noexcept;
    bool ZhasBendPoints() const noexcept { return hasBendPoints; }
    bool ZisTagged() const noexcept { return tagged; }
    const juce::String& ZgetTagName() const noexcept;
    juce::Point<int> ZgetStartPoint() const noexcept { return startPoint; }
    juce::Point<int> ZgetEndPoint() const noexcept { return endPoint; }
    juce::Point<int> ZgetBendPoint(int index) const noexcept;
    ZConnectivityComponent* ZgetSourceComponent() const noexcept { return sourceComponent; }
    ZConnectivityComponent* ZgetDestinationComponent() const noexcept { return destinationComponent; }
    bool ZgetViewFlag() const noexcept { return viewFlag; }

    /** The end indices; each answers whether the value changed. */
    bool ZsetSourceIndex(int index) noexcept;
    bool ZsetDestinationIndex(int index) noexcept;

    void ZsetStartPoint(juce::Point<int> point) noexcept { startPoint = point; }
    void ZsetEndPoint(juce::Point<int> point) noexcept { endPoint = point; }
    void ZsetBendPoint(int index, juce::Point<int> point);
    void ZsetViewFlag(bool flag) noexcept { viewFlag = flag; }

private:
    using BendPoints = std::array<juce::Point<int>, numBendPoints>;

    /** Most links run straight and carry no tag: the bend points and the tag name live in a block
        of their own, kept only while a bend point is away from the origin or the name is set. */
    struct Route
    {
        ZDECLARE_SMALL_OBJECT_POOL

        BendPoints bendPoints {};
        juce::String tagName;
    };

    /** Stores the points, keeping the block only while it holds something. */
    void setBendPoints(const BendPoints& points);
    void setTagName(const juce::String& name);
    Route& zroute();
    void dropEmptyRoute() noexcept;

    // Ordered so that the links of a large schematic (tens of thousands) carry no padding: the
    // flags take the bytes the component part leaves free at its end.
    bool tagged = false;
    bool viewFlag = false;
    bool hasBendPoints = false;
    int sourceIndex = 0;
    ZConnectivityComponent* sourceComponent = nullptr;
    ZConnectivityComponent* destinationComponent = nullptr;
    // The point the link is attached to at its destination, so that it can always be detached there.
    ZIO* attachedDestination = nullptr;
    std::unique_ptr<Route> route;
    juce::Point<int> startPoint;
    juce::Point<int> endPoint;
    int destinationIndex = 0;
    int inOut = 0;
    int routeType = 0;
    juce::uint16 sourceId = 0;
    juce::uint16 destinationId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZLink)
};
