#pragma once

#include "model/ZComponent.h"
#include "model/ZIOListener.h"
#include "platform/ZSmallObjectPool.h"

#include <cstdint>

class ZLink;
class ZConnectivityComponent;

/** One input, output or in-out point of a connectable component, and the owner of the links that
    leave it.

    A point knows its kind (PT), direction (IO), number (NU, its position in its component's list),
    group and group index (GT, GI: the definition category and repetition it came from), the user's
    label and the definition's base label. An output point owns its output links and an in-out point
    its in-out source links; the link arriving at an input point and the links arriving at an in-out
    point belong to their source points.

    Links are attached and detached through the eight add/remove operations, which refuse the wrong
    direction and a second input link, and which record add and removal entries in the undo buffer
    of the document that holds the point's component (only on the source side). Attaching an output
    or in-out source link hands it to the point; detaching one hands it to the undo buffer when the
    document records, otherwise it is free and whoever detached it disposes of it (ZdisposeObject).

    Concrete point kinds choose their element prefix (LA, SA, CL ...), their link type and read their
    own link elements. Message thread only.
*/
class ZIO : public ZComponent
{
public:
    ZDECLARE_SMALL_OBJECT_POOL

    enum Direction
    {
        input = 0,
        output = 1,
        inOut = 2
    };

    /** The link type of the base point. */
    static constexpr int baseLinkTypeId = 90000;

    /** A loaded PT of this value means "no kind given": the point keeps its own. */
    static constexpr int missingPointType = 21;

    ZIO();
    ~ZIO() override;

    //==============================================================================
    void ZobjectInitialize() override;

    /** The point's values; deep also copies every output and in-out source link into the target's
        lists, the copies having the target point as parent. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The attributes, then the link elements of an output or in-out point (LNK and the kind's own). */
    bool ZloadXML(const juce::XmlElement& element) override;

    /** Loads the point from an element whose tag gives its direction: the tag decides, and an IO
        attribute that says otherwise is logged and ignored, so a loaded point is written back
        under the tag it was read from. */
    bool ZloadXMLWithDirection(const juce::XmlElement& element, int tagDirection);
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The element of the point kind (when it has a prefix): attributes, ">", every output and in-out
        source link, end tag. A point without a prefix writes the body only. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** Row 73 labels this point; row 74 (output points) labels it and the points downstream. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The label, then every output and in-out source link. */
    bool ZwriteDXF(juce::OutputStream& stream, juce::Point<int> position, juce::Point<int> size,
                   int& handleCounter) override;

    /** The shown label as a text entity at the point's position (size.x is the component width). */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> position, juce::Point<int> size,
                         int& handleCounter, juce::uint32 colour) override;

    /** One row per arriving link (the input link and the in-out destination links): "Input n(Kind)". */
    void ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                      bool topLevel, int& itemCounter, int& subItemCounter) override;

    bool ZsetModifiedFlag(bool flag) override;

    /** Check, apply and after-apply of a label change: with an origin the parent component is asked
        (partner points); with propagation an output point carries the request along its links to
        the points downstream. A walk visits every point once, so loops in a design end. */
    bool ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                           juce::String& message) override;
    bool ZpropagatePointLabel(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                              juce::String& message) override;
    bool ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text) override;

    /** The owner of the point's component. */
    ZComponent* ZgetOwnerComponent() override;

    /** Detaches every link of the point and disposes of those the undo buffer does not hold. */
    void Zdisconnect() override;

    /** Stores the owner and passes it to the links that leave the point. */
    void ZsetOwnerComponent(ZComponent* owner) override;

    //==============================================================================
    /** The definition id of the links this point kind creates. */
    virtual int ZgetLinkTypeID() const;

    /** The element prefix of the point kind ("LA"); empty for the base point. */
    virtual juce::String ZgetElementPrefix() const;

    /** The element name of the link elements this point kind reads beside "LNK": the prefix and
        "_LNK" unless the kind's links carry a prefix of their own (physical points, whose links
        are local links, read "LA_LNK" under "PA_OUT"). */
    virtual juce::String ZgetLinkElementName() const;

    /** Attach and detach; see the class description. Each answers whether the point's lists now hold
        (or no longer hold) the link; refusals are logged with the point number. */
    virtual bool ZaddOutputLink(ZLink* link);
    virtual bool ZaddInputLink(ZLink* link);
    virtual bool ZaddInOutSourceLink(ZLink* link);
    virtual bool ZaddInOutDestLink(ZLink* link);
    virtual bool ZremoveOutputLink(ZLink* link);
    virtual bool ZremoveInputLink(ZLink* link);
    virtual bool ZremoveInOutSourceLink(ZLink* link);
    virtual bool ZremoveInOutDestLink(ZLink* link);

    /** Network audio points take their channel number here; other points answer false. */
    virtual bool ZsetNetworkChannelNumber(int channel);

    //==============================================================================
    /** Creates a link from this point (its component must have the source id), attaches it at its
        destination and here, tells the listeners and marks the point modified. A link that either
        end refuses is detached from the other and deleted; null then. */
    ZLink* ZcreateNewOutputLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                int destinationIndex);
    ZLink* ZcreateNewInputAndOutputSourceLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                              int destinationIndex);

    /** The same, with the geometry of a model link shifted by (dx, dy) (paste). */
    ZLink* ZcreateNewOutputLinkWithExistingPosition(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                                    int destinationIndex, const ZLink* model, int dx, int dy);
    ZLink* ZcreateNewInputAndOutputSourceLinkWithExistingPosition(juce::uint16 sourceId, int sourceIndex,
                                                                  juce::uint16 destinationId, int destinationIndex,
                                                                  const ZLink* model, int dx, int dy);

    /** Detaches a link that leaves this point, tells the listeners, marks the point modified and
        disposes of the link unless the undo buffer now holds it. Not a link: nothing. */
    void ZdeleteOutputLink(ZBaseObject* link);
    void ZdeleteInputAndOutputSourceLink(ZBaseObject* link);

    /** Re-attaches a detached link (undo): its source id must be this point's component; it is
        reconnected at its destination and attached here. Null (logged) when that fails; the link is
        then attached nowhere. */
    ZLink* ZreConnectRemovedOutputLink(ZBaseObject* link);
    ZLink* ZreConnectRemovedInputAndOutputLink(ZBaseObject* link);

    /** Whether a link with these ends already leaves this point. */
    bool ZcheckLinkAlreadyExists(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                 int destinationIndex) const;

    /** The first output link that arrives at the given input point. */
    ZLink* ZgetOutputLinkTo(const ZIO* inputPoint) const;

    /** Reconnects every link that leaves the point (after a load); false when any failed. */
    bool ZreConnectIOLinks();

    /** Removes (and disposes of) output links with the same ends as an earlier one; false when any
        went. */
    bool ZremoveDuplicateOutputLinks();

    /** Re-creates, from this pasted point, the links of the model point whose destination was pasted
        too, towards the copy of that destination. */
    bool ZreConnectIOLinksFromPastedObjects(const ZIO* modelPoint, const juce::Array<juce::uint16>& copiedIds,
                                            const juce::Array<juce::uint16>& newIds, int dx, int dy);

    /** Link tags of an output point. */
    bool ZhasLinkTag(juce::String& tagName) const;
    bool ZapplyLinkTagName(const juce::String& tagName);
    bool ZcheckLinkTagName(const juce::String& tagName) const;

    //==============================================================================
    void ZaddIOListener(ZIOListener* listener);
    void ZremoveIOListener(ZIOListener* listener);
    /** Tells the listeners that the connection text they show is void, or hands them a text to
        append to it (a Dante connection-detail point's subscription). Message thread. */
    void ZnotifyConnectionInfoCleared();
    void ZnotifyConnectionInfoAdded(const juce::String& text);

    /** The label, or the base label when the label is empty. */
    juce::String ZgetLabel() const;

    /** Stores the text when it has a non-blank character, else clears the label. */
    void ZsetPointLabel(const juce::String& text);

    /** Stores the number and writes it into the attached links as their end index. */
    void ZsetPointNumber(int number);

    int ZgetPointType() const noexcept { return pointType; }
    int ZgetDirection() const noexcept { return direction; }
    int ZgetPointNumber() const noexcept { return pointNumber; }
    int ZgetGroupType() const noexcept { return zdetailsOrNone().groupType; }
    int ZgetGroupIndex() const noexcept { return zdetailsOrNone().groupIndex; }
    int ZgetTypeIndex() const noexcept { return zdetailsOrNone().typeIndex; }
    int ZgetOptionSlot() const noexcept { return zdetailsOrNone().optionSlot; }
    const juce::String& ZgetUserLabel() const noexcept { return zdetailsOrNone().label; }
    const juce::String& ZgetBaseLabel() const noexcept { return zdetailsOrNone().baseLabel; }
    bool ZhasLinks() const noexcept { return hasLinks; }
    int ZgetLabelColour() const noexcept { return zdetailsOrNone().labelColour; }

    void ZsetPointType(int type) noexcept
    {
        jassert(type >= 0 && type <= 127);
        pointType = static_cast<juce::int8>(type);
    }
    void ZsetDirection(int newDirection) noexcept
    {
        jassert(newDirection >= input && newDirection <= inOut);
        direction = static_cast<juce::int8>(newDirection);
    }
    void ZsetGroup(int type, int index);
    void ZsetTypeIndex(int index);
    void ZsetOptionSlot(int slot);
    void ZsetBaseLabel(const juce::String& text);
    void ZsetLabelColour(int colour);

    const juce::OwnedArray<ZLink>& ZgetOutputLinks() const noexcept { return zlinksOrNone().output; }
    ZLink* ZgetInputLink() const noexcept { return links.input(); }
    const juce::OwnedArray<ZLink>& ZgetInOutSourceLinks() const noexcept;
    const juce::Array<ZLink*>& ZgetInOutDestLinks() const noexcept;

    /** The component id of the point's component (0 without one). */
    juce::uint16 ZgetParentCompID() const;

    /** The connectable component that holds the point. */
    ZConnectivityComponent* ZgetParentConnectivity() const;

    /** The element name: prefix and "_IN", "_OUT" or "_INOUT"; empty without a prefix. */
    juce::String ZgetElementName() const;

    /** Forgets a link in every list of this point, without undo records and without deleting it
        (used before a link that nobody holds any more is disposed of). */
    void ZforgetLink(const ZLink* link);

protected:
    /** Kinds whose files hold link elements without a class (DEF_ID 9999999) skip them instead of
        failing the point's load. */
    virtual bool zskipsPlaceholderLinks() const { return false; }

    /** Logs that a loaded link was refused by this point (the load then fails). */
    virtual void zlogLinkNotAttached(bool oldForm) const;

    /** For classes that stand for one kind of point: the point type, which a file's PT then cannot
        change, since the element is written under the kind's prefix and reads back as that kind;
        -1 for a class that stands for no one kind. The point takes it at initialisation. */
    virtual int zkindPointType() const noexcept { return -1; }

private:
    ZLink* createLink(bool inOutVariant, juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                      int destinationIndex, const ZLink* model, int dx, int dy, bool withPosition,
                      const char* operation);
    void deleteLink(ZBaseObject* object, bool inOutVariant);
    ZLink* reconnectRemoved(ZBaseObject* object, bool inOutVariant, const char* operation);
    void recordUndo(int type, ZLink* link);
    void detachOwnedLink(juce::OwnedArray<ZLink>& list, ZLink* link);
    /** "_OUT", "_INOUT" or "_IN" by the direction: the end of the element name. */
    const char* directionSuffix() const noexcept;
    void refreshHasLinks() noexcept;
    bool loadLinkElement(const juce::XmlElement& child, int linkType, bool oldForm);
    bool applyLabelRow(const juce::String& text, bool propagate);

    template <typename Call>
    void callListeners(Call&& call);

    // First, so that they take the bytes the component part leaves free at its end: a point's size
    // decides how many a project of hundreds of thousands of points holds per megabyte.
    bool hasLinks = false;
    juce::int8 direction = input; // one of Direction
    juce::int8 pointType = 0; // a point kind (0 to 20)
    int pointNumber = 0;

    /** The links of a linked point beyond the one arriving at an input point: the block the
        first of them makes. Most blocks are those of linked output points, so the lists only an
        in-out point has live in a block of their own. */
    struct Links
    {
        ZDECLARE_SMALL_OBJECT_POOL

        struct InOut
        {
            ZDECLARE_SMALL_OBJECT_POOL

            juce::OwnedArray<ZLink> source; // owned
            juce::Array<ZLink*> dest;
        };

        juce::OwnedArray<ZLink> output; // owned: links leaving the point go with it
        ZLink* input = nullptr; // the arriving link of a point that has the block
        std::unique_ptr<InOut> inOut;
    };

    /** What most points of a large project never get: a label of either kind, a group, a type
        index, a label colour, an option slot or a listener. The first of them makes the block; base
        labels are shared between the points that carry the same text. */
    struct Details
    {
        ZDECLARE_SMALL_OBJECT_POOL

        juce::String label;
        juce::String baseLabel;
        juce::Array<ZIOListener*> listeners;
        int typeIndex = 0;
        int groupType = 0;
        int groupIndex = 0;
        int labelColour = -1;
        int optionSlot = -1;
    };

    /** One word for the links: nothing, the one link arriving at a point that has no block (most
        linked input points), or the block, which then keeps that link. */
    class LinkSlot
    {
    public:
        LinkSlot() noexcept = default;
        ~LinkSlot();

        Links* block() const noexcept
        {
            return (word & blockBit) != 0 ? reinterpret_cast<Links*>(word & ~blockBit) : nullptr;
        }

        ZLink* input() const noexcept
        {
            const auto* made = block();
            return made != nullptr ? made->input : reinterpret_cast<ZLink*>(word);
        }

        void setInput(ZLink* link) noexcept
        {
            if (auto* made = block())
                made->input = link;
            else
                word = reinterpret_cast<std::uintptr_t>(link);
        }

        Links& makeBlock();

    private:
        static constexpr std::uintptr_t blockBit = 1; // links and blocks are aligned to 8 bytes
        std::uintptr_t word = 0;

        LinkSlot(const LinkSlot&) = delete;
        LinkSlot& operator=(const LinkSlot&) = delete;
    };

    LinkSlot links;
    Links& zlinks() { return links.makeBlock(); }
    const Links& zlinksOrNone() const noexcept;
    Links::InOut& zinOut();
    Links::InOut* inOutIfAny() const noexcept;
    /** Lets the owned links go: output links first, then in-out source links. */
    void deleteOwnedLinks();
    std::unique_ptr<Details> details;
    Details& zdetails();
    const Details& zdetailsOrNone() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZIO)
};
