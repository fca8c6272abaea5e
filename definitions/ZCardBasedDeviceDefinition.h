#pragma once

#include "definitions/ZCardChoices.h"
#include "definitions/ZDragableDefinition.h"

#include <array>
#include <cstdint>

class ZIOBoardDefinition;

/** The definition of a device that a project holds with IO cards in numbered slots: its master
    card, up to 24 slots whose card is fixed or chosen from a list per sampling rate, an optional
    Dante card, its configuration and control maps and its control driver (a generic protocol or a
    Lua driver). Tolven device definitions and Lua driver definitions derive from it.

    The card choice lists are built while the definition loads, from the IO board definitions
    (loaded before the device libraries): each board name is looked up once per definition. A
    choice list always starts with the empty card (id 1, "None"); a card taken from the slot-type
    lists has the id (position of its token) + 2, so ids can have gaps.

    Owned by its library; read-only after loading except for the custom-driver operations.
*/
class ZCardBasedDeviceDefinition : public ZDragableDefinition
{
public:
    static constexpr int numSlots = 24;
    static constexpr int numRates = 3;
    static constexpr int noProtocol = 9999999;
    static constexpr std::uint16_t customBootID = 0x4001;

    using CardChoices = ZCardChoices;

    ZCardBasedDeviceDefinition() = default;

    int ZloadXML(const juce::XmlElement* element) override;

    /** The manufacturer attributes, then MASTER_IO_CARD, BOOT_ID ("0x%04x"), PHYSICAL_MODEL,
        BASE_NAME, CONF_MAP, CTL_MAP, CTL_DRIVER_TYPE, CTL_PCOL and DANTE (texts and flags only when
        set). */
    bool ZwriteXMLAttribute(juce::OutputStream& stream) const override;

    /** The manufacturer copy, then every field of this class when the target is card based. */
    void ZcopyDefinition(ZObjectDefinition* target) const override;

    /** A user-made driver device: custom categories and maker, no configuration map, a control map,
        boot id 0x4001, driver type 1 with its own id as protocol, the custom master card. */
    void ZmarkAsCustom() override;

    /** The configuration-map flag takes the value of the Dante flag. */
    void ZresetConfigMap() override;

    //==============================================================================
    std::uint16_t ZgetBootID() const noexcept { return fields.bootId; }
    bool ZareCardsConfigurable() const noexcept { return fields.cardsConfigurable; }
    int ZgetMaximumCardCount() const noexcept { return fields.maximumCards; }
    const juce::String& ZgetMasterCardName() const noexcept { return fields.masterCard; }
    juce::String ZgetFixedCard(int slot) const;
    const juce::String& ZgetCommonSlotTypes() const noexcept { return fields.commonSlotTypes; }
    juce::String ZgetSlotTypes(int slot) const;
    bool ZisDanteOptionAvailable() const noexcept { return fields.danteOptionAvailable; }

    /** The default Dante card of a rate index; index 0's for any index of 3 or more. */
    juce::String ZgetDefaultDanteCard(int rateIndex) const;

    /** The card choices of a slot (0 to 23) at a rate index (0 to 2); an empty list outside. */
    const CardChoices& ZgetCardChoices(int slot, int rateIndex) const;

    /** The Dante card choices of a rate index; an empty list outside 0 to 2. */
    const CardChoices& ZgetDanteCardChoices(int rateIndex) const;

    bool ZareCardsHardcoded() const noexcept { return fields.cardsHardcoded; }
    const juce::Array<int>& ZgetHardcodedCardIDs() const noexcept { return fields.hardcodedCards; }
    const juce::String& ZgetPhysicalModel() const noexcept { return fields.physicalModel; }
    const juce::String& ZgetBaseName() const noexcept { return fields.baseName; }
    bool ZneedsConfigurationMap() const noexcept { return fields.configurationMap; }
    void ZsetConfigurationMap(bool needed) noexcept { fields.configurationMap = needed; }
    bool ZneedsControlMap() const noexcept { return fields.controlMap; }
    int ZgetControlDriverType() const noexcept { return fields.controlDriverType; }
    int ZgetControlProtocolID() const noexcept { return fields.controlProtocolId; }
    /** A Lua driver's protocol is its own id: the driver editor sets both together. */
    void ZsetControlProtocolID(int id) noexcept { fields.controlProtocolId = id; }
    bool ZhasDante() const noexcept { return fields.dante; }

    /** The IO board of that name, or null; the name lookup logs a miss. */
    static const ZIOBoardDefinition* ZfindBoard(const juce::String& name);

private:
    struct Fields
    {
        std::uint16_t bootId = 0;
        bool cardsConfigurable = false;
        int maximumCards = 0;
        juce::String masterCard;
        std::array<juce::String, numSlots> fixedCards;
        juce::String commonSlotTypes;
        std::array<juce::String, numSlots> slotTypes;
        bool danteOptionAvailable = false;
        std::array<juce::String, numRates> defaultDanteCards;
        std::array<std::array<CardChoices, numRates>, numSlots> cardChoices;
        bool cardsHardcoded = false;
        juce::Array<int> hardcodedCards;
        std::array<CardChoices, numRates> danteChoices;
        juce::String physicalModel;
        juce::String baseName;
        bool configurationMap = false;
        bool controlMap = false;
        int controlDriverType = 0;
        int controlProtocolId = noProtocol;
        bool dante = false;
    };

    Fields fields;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCardBasedDeviceDefinition)
};
