#pragma once

#include "model/ZIO.h"

#include <span>

/** A connector of an equipment block in the system view: audio, logic, control, network audio,
    logic and control, Ethernet, RS-232, RS-485, potentiometer, USB and the Dante connection-detail
    point. The members differ only in their data (point type, element prefix, link class), so one
    class carries the kind; the factory registers each member's class name with its kind.

    A network audio point also keeps its Dante channel index; a Dante detail point is not editable
    and cannot be cloned. Owned by its component. Message thread only. */
class ZSystemIO : public ZIO
{
public:
    struct Kind
    {
        const char* className;
        int definitionId;
        int pointType;
        const char* prefix;
        const char* linkClassName;
        int linkDefinitionId;
    };

    /** The members of the family, in the order of their point classes. */
    static std::span<const Kind> ZgetKinds();
    static const Kind* ZfindKind(int pointType);

    static constexpr int baseDefinitionId = 80002;
    static constexpr int networkAudioPointType = 2;
    static constexpr int networkLogicPointType = 3;
    static constexpr int networkControlPointType = 7;
    static constexpr int danteDetailPointType = 13;

    explicit ZSystemIO(const Kind& kind);
    ~ZSystemIO() override;

    void ZobjectInitialize() override;
    int zkindPointType() const noexcept override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    /** The point's label, then its symbol at the point's drawing position: a filled rectangle,
        triangle or arrow, or the kind's embedded picture 13 units wide (registered with the export
        state). The symbol is darker while the point holds a link. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> position, juce::Point<int> size,
                         int& handleCounter, juce::uint32 colour) override;
    int ZgetLinkTypeID() const override { return kind.linkDefinitionId; }
    juce::String ZgetElementPrefix() const override { return kind.prefix; }

    const Kind& ZgetKind() const noexcept { return kind; }
    /** DANTE_IDX: the 0-based Dante channel of a network audio point. */
    int ZgetDanteIndex() const noexcept { return danteIndex; }
    void ZsetDanteIndex(int index) noexcept { danteIndex = index; }

    /** The Dante identity of a network audio point's channel: the name of the found device that the
        owning device is mapped to (empty when it is not mapped or the owner is no device) and the
        point's shown label. False, with both texts emptied, for every other kind of point. */
    bool ZgetDanteIdentity(juce::String& deviceName, juce::String& channelLabel) const;

    /** For a network audio input fed by a network audio point of another device: the Dante device
        name of that device's found device (empty when it is not mapped or has no Dante part) and
        the feeding point's label (its name when the label is empty). Both empty otherwise. */
    void ZgetDanteSubscription(juce::String& deviceName, juce::String& channelLabel) const;

    /** For a network logic or network control input fed by a point of its own kind: the mapped
        device id of the feeding device and the feeding point's index among the points of that kind
        on its component. Zeros otherwise. */
    void ZgetNetworkSource(juce::int64& deviceId, int& pointIndex) const;

    /** The highlight of a Dante detail point; a change posts an update to the point's views. */
    void ZsetHighlight(bool flag);
    bool ZisHighlighted() const noexcept { return highlight; }

    /** The routing matrix's column (a canvas x position) of a route asked of a Dante detail point
        and not yet confirmed by its link; -1 for none. Run-time only, never saved; a change posts
        an update to the point's views. */
    void ZsetPendingColumn(int column);
    int ZgetPendingColumn() const noexcept { return pendingColumn; }

    /** The embedded picture that draws the kind's symbol; empty for the kinds drawn as shapes. */
    static juce::String ZgetSymbolImageName(int pointType);

protected:
    /** Link elements without a class ("none", 9999999) are skipped rather than failing the point. */
    bool zskipsPlaceholderLinks() const override { return true; }

private:
    /** The point of the same kind that feeds this input point, on another component; null when
        there is none. */
    const ZSystemIO* feedingPointOfSameKind() const;

    const Kind& kind;
    int danteIndex = 0;
    bool highlight = false;
    int pendingColumn = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZSystemIO)
};
