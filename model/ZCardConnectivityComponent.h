#pragma once

#include "model/ZConnectivityComponent.h"
#include "model/ZDeviceIOCard.h"

#include <array>
#include <memory>

class ZObjectDefinition;

/** The connectivity component of a device whose points come from IO cards: a master card, a Dante
    card, a network logic and a network control card, and up to 24 option slot cards.

    It makes the cards from the device definition, saves the card choices as attributes (and a
    configurable master card as a DEVICE_IO_CARD child), and rebuilds its point lists from the cards
    kind by kind, reusing the existing point at each place where a point of the same kind and
    direction is still wanted, so that points and their links survive a rebuild. The card setters
    (property rows, by board id, the custom master card, the sampling-rate switch) rebuild at once
    and tell the subclass which card module to replace.

    The component owns its cards; replacing a card deletes the old one. Devices of the project
    derive from it. Message thread only.
*/
class ZCardConnectivityComponent : public ZConnectivityComponent
{
public:
    static constexpr int numSlots = 24;
    static constexpr int noCard = 9999999;

    /** The sampling-rate indexes a device keeps card lists for. */
    static constexpr int numRates = 3;

    using Counts = ZDeviceIOCard::Counts;

    /** Property rows of the card options. */
    enum PropertyRow
    {
        masterEthernetRow = 96, masterRS232Row = 97, masterRS485Row = 98, masterPotRow = 99, masterUSBRow = 100,
        masterAudioInRow = 101, masterAudioOutRow = 102, masterLogicInRow = 103, masterLogicOutRow = 104,
        masterControlInRow = 105, masterControlOutRow = 106, masterDanteInRow = 107, masterDanteOutRow = 108,
        firstSlotRow = 114, lastSlotRow = 137, danteCardRow = 162,
        dantePointCountRow = 184, networkLogicPointCountRow = 185, networkControlPointCountRow = 186
    };

    ZCardConnectivityComponent();
    ~ZCardConnectivityComponent() override;

    //==============================================================================
    /** Cards from the device definition (master, default Dante card, network cards, fixed slot
        cards); no points yet. */
    void ZobjectInitialize() override;

    /** Cards, names, counts and ranges into another card-based component, then the connectivity
        clone (which rebuilds the target's points). */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** Connectivity load, the configurable master card's DEVICE_IO_CARD child, then a rebuild that
        reuses the loaded points. */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The connectivity drawing, then a marker beside each run of points of one option slot. */
    bool ZwriteDXF(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                   int& handleCounter) override;

    /** Rebuilds both point lists from the cards; false when a card's points could not be made. */
    bool ZreConstructIOPointsFromDefinition() override;

    //==============================================================================
    /** The device's sampling-rate index; 0 here. */
    virtual int ZgetSchematicMode() const;

    /** Told after a card changed: slot number 1..24 (or the network card), the card module id
        (9999999 for none) and the point count. Nothing here. */
    virtual void ZreplaceCardModule(int slotNumber, int cardModuleId, int pointCount);
    virtual void ZreplaceDanteCardModule(int cardModuleId, int pointCount);
    virtual void ZreplaceNetworkLogicCardModule(int cardModuleId, int pointCount);
    virtual void ZreplaceNetworkControlCardModule(int cardModuleId, int pointCount);

    /** Makes (or reuses) the points of one card for one card kind position and direction. The limit
        caps the card's count when it is neither 0 nor -1; the slot number (-1 for master and
        network cards) is recorded in each point. */
    virtual bool ZgenerateCardPoints(const ZDeviceIOCard& card, int limit, int slotNumber, int position, int kind,
                                     int direction, juce::OwnedArray<ZIO>& oldList, juce::OwnedArray<ZIO>& newList,
                                     int& oldIndex, int& newCount);

    //==============================================================================
    /** Card choices by board id; 9999999, a non-positive id or one that names no IO board empties
        the slot or removes the Dante card. False without a card-based device definition. */
    bool ZsetSlotCard(int slot, int boardId);
    bool ZsetDanteOptionCard(int boardId);

    /** Replaces the master card by a custom card with these counts. The new card is built and
        checked first: on any failure the old master card and points stay. */
    bool ZsetCustomMasterCardConfig(const Counts& inputCounts, const Counts& inOutCounts, const Counts& outputCounts);

    /** The warning before a change to the sampling-rate index; true when no card is affected. */
    bool ZgetUnsupportedCardsText(int rateIndex, juce::String& text) const;

    /** Removes or replaces the cards that do not work at the sampling-rate index. */
    void ZswitchCardVariant(int rateIndex);

    /** The analog channel limits of the option slots; false with a message when exceeded. */
    bool ZcheckSlotCardChoice(int slot, const juce::String& description, juce::String& message) const;
    bool ZcheckAnalogChannelLimits(juce::String& message) const;

    /** Whether a new count for one master card position and direction (0 input, 1 output, 2 in-out)
        keeps the device at 256 inputs (with in-outs) and 256 outputs. */
    bool ZcheckPointLimit(int position, int direction, int newCount) const;

    //==============================================================================
    bool ZhasOptionCards() const;
    juce::String ZgetSlotCardText(int slot) const;
    int ZgetSlotCardID(int slot) const;
    int ZgetDanteOptionCardID() const;
    juce::String ZgetSlotCardName(int slot) const;
    const juce::String& ZgetDanteOptionName() const noexcept { return danteName; }

    ZDeviceIOCard* ZgetMasterCard() const noexcept { return masterCard.get(); }
    ZDeviceIOCard* ZgetDanteCard() const noexcept { return danteCard.get(); }
    ZDeviceIOCard* ZgetNetworkLogicCard() const noexcept { return networkLogicCard.get(); }
    ZDeviceIOCard* ZgetNetworkControlCard() const noexcept { return networkControlCard.get(); }
    ZDeviceIOCard* ZgetSlotCard(int slot) const noexcept;

    juce::uint32 ZgetDantePointCount() const noexcept { return dantePoints; }
    juce::uint32 ZgetNetworkLogicPointCount() const noexcept { return networkLogicPoints; }
    juce::uint32 ZgetNetworkControlPointCount() const noexcept { return networkControlPoints; }
    void ZsetDantePointCount(juce::uint32 count) noexcept { dantePoints = count; }
    void ZsetNetworkLogicPointCount(juce::uint32 count) noexcept { networkLogicPoints = count; }
    void ZsetNetworkControlPointCount(juce::uint32 count) noexcept { networkControlPoints = count; }

    bool ZisDanteDevice() const noexcept { return danteDevice; }
    void ZsetDanteDevice(bool isDanteDevice) noexcept { danteDevice = isDanteDevice; }

    /** Points of a kind (0..20) and direction added by the last rebuild. */
    int ZgetPointTotal(int kind, int direction) const noexcept;

protected:
    /** The device definition, or null when the definition access does not call it a card device.
        Every question about it goes through the access. */
    const ZObjectDefinition* zgetDeviceDefinition() const;

    /** Creates the card objects that are named but missing. */
    void zreGenerateIOOptionCardObject();

private:
    struct Range
    {
        juce::uint32 minimum = 0;
        juce::uint32 maximum = 0;
    };

    static std::unique_ptr<ZDeviceIOCard> makeCard(const ZObjectDefinition* board, ZBaseObject* parent);
    static Range rangeOf(const ZObjectDefinition* board);
    int rateIndex() const;
    juce::String defaultDanteName(const ZObjectDefinition& definition) const;
    void takeNetworkCardNames(const ZObjectDefinition& definition, bool create);
    static void clampInto(juce::uint32& count, const ZDeviceIOCard* card);
    bool applySlotBoard(int slot, const ZObjectDefinition* board);
    void applyDanteBoard(const ZObjectDefinition* board);
    bool setMasterCount(int row, int count);

    /** Each point's list position as its number, its place in the run of its kind as type index,
        and the channel numbers of network audio points. */
    void zrenumberCardPoints();
    int slotAudioCount(int slot, int direction) const;
    bool writeSlotMarkers(juce::OutputStream& stream, juce::Point<int> origin, int& handleCounter, bool inputs) const;

    bool danteDevice = false;
    juce::uint32 dantePoints = 0;
    juce::uint32 networkLogicPoints = 0;
    juce::uint32 networkControlPoints = 0;
    std::unique_ptr<ZDeviceIOCard> masterCard;
    juce::String danteName;
    std::unique_ptr<ZDeviceIOCard> danteCard;
    juce::String networkLogicName;
    std::unique_ptr<ZDeviceIOCard> networkLogicCard;
    juce::String networkControlName;
    std::unique_ptr<ZDeviceIOCard> networkControlCard;
    std::array<juce::String, numSlots> slotNames;
    std::array<std::unique_ptr<ZDeviceIOCard>, numSlots> slotCards;
    std::array<std::array<int, 3>, 21> pointTotals {};
    Range danteRange, networkLogicRange, networkControlRange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCardConnectivityComponent)
};
