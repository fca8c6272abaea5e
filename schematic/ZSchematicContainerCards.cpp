#include "schematic/ZSchematicContainer.h"

#include "app/ZLog.h"
#include "definitions/ZDSPType.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZDSPTriggerActionIOCardComponent.h"

#include <optional>

namespace
{
constexpr int emptySlotType = 9999999;
constexpr int highestOptionSlot = 24;
constexpr int ioCardSlot32 = 32;
constexpr int firstNetworkSlot = 31;
constexpr int lastNetworkSlot = 34;

/** The output card made together with an input card type in the same slot; 0 for none. */
int companionOf(int cardType) noexcept
{
    switch (cardType)
    {
        case 65525: return 65524; // network audio
        case 65511: return 65510; // network logic
        case 65509: return 65508; // network control
        case 65507: return 65506; // serial
        default: return 0;
    }
}

/** Where the cards outside the slot end: the inputs' leftmost edge and lowest bottom, the
    outputs' rightmost edge and lowest bottom. A card is at least as tall as its points need. */
struct CardExtents
{
    std::optional<int> inputX, inputBottom, outputX, outputBottom;

    void add(const ZDSPPhysicalIOCardComponent& card)
    {
        const int pointsHeight = ((card.ZgetPointsPerCard() * 10 + 54) / 10) * 10;
        const int bottom = card.ZgetY() + juce::jmax(card.ZgetHeight(), pointsHeight);
        if (card.ZisInputCard())
        {
            inputX = inputX ? juce::jmin(*inputX, card.ZgetX()) : card.ZgetX();
            inputBottom = inputBottom ? juce::jmax(*inputBottom, bottom) : bottom;
        }
        else
        {
            outputX = outputX ? juce::jmax(*outputX, card.ZgetX()) : card.ZgetX();
            outputBottom = outputBottom ? juce::jmax(*outputBottom, bottom) : bottom;
        }
    }

    /** A new card goes below the others of its direction: inputs on the left (10), outputs at the
        right edge of the canvas. */
    juce::Point<int> placeFor(bool input, int containerWidth) const
    {
        if (input)
            return { inputX.value_or(10), inputBottom ? *inputBottom + 10 : 40 };
        return { outputX.value_or(containerWidth - 150), outputBottom ? *outputBottom + 10 : 40 };
    }
};
} // namespace

//==============================================================================
juce::Array<ZDSPPhysicalIOCardComponent*> ZSchematicContainer::ZgetCardModules() const
{
    return ZgetChildrenOfType<ZDSPPhysicalIOCardComponent>();
}

ZDSPPhysicalIOCardComponent* ZSchematicContainer::zaddCardModule(int cardType, int slot, int pointsPerCard,
                                                                 juce::Point<int> place)
{
    auto card = ZcreateObjectAs<ZDSPPhysicalIOCardComponent>(cardType, this);
    if (card == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZSchematicContainer::zaddCardModule: Not a card module type " + juce::String(cardType));
        return nullptr;
    }
    card->ZsetCardSlot(slot, pointsPerCard);
    card->ZsetPosition(place.x, place.y);
    card->ZsetFixedComponents(hardwareModule.get(), systemModule.get(), cpuModule.get());
    return ZadoptChild(std::move(card));
}

bool ZSchematicContainer::zclearSlotOrRefuse(int slot)
{
    if (! zclearCardModuleFromSchematic(slot))
        return false;
    zreOrderCardModulesInSchematic();
    return true;
}

bool ZSchematicContainer::ZreplaceNetworkCardModuleToSchematic(int cardType, int slot, int pointsPerCard)
{
    ZASSERT_MESSAGE_THREAD();
    if (cardType == emptySlotType)
        return zclearSlotOrRefuse(slot);

    if (! ZisCardBasedDSPType(dspType))
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZreplaceNetworkCardModuleToSchematic: Not supported for NON Tolven system. Abort!");
        return false;
    }
    if (slot != 31 && slot != 33 && slot != 34)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZSchematicContainer::ZreplaceNetworkCardModuleToSchematic: Invalid slot number for network IO slots"
                            + juce::String(slot));
        return false;
    }

    CardExtents extents;
    juce::Array<ZDSPPhysicalIOCardComponent*> inSlot;
    for (auto* card : ZgetCardModules())
    {
        if (card->ZgetSlot() == slot)
            inSlot.add(card);
        else
            extents.add(*card);
    }

    if (! inSlot.isEmpty())
    {
        // The slot keeps its cards (their kind and place); only their size follows the device.
        std::stable_sort(inSlot.begin(), inSlot.end(),
                         [](auto* a, auto* b) { return a->ZisInputCard() && ! b->ZisInputCard(); });
        for (auto* card : inSlot)
        {
            card->ZsetInputChannelCount(pointsPerCard);
            card->ZreConstructIOPointsFromDefinition();
            card->ZsendChangeMessage();
        }
    }
    else
    {
        const bool input = ZDSPPhysicalIOCardComponent::ZisInputCardDefinition(cardType);
        if (zaddCardModule(cardType, slot, pointsPerCard, extents.placeFor(input, ZgetContainerWidth())) == nullptr)
            return false;
        if (const int companion = companionOf(cardType); companion != 0 && companion != 65506)
            zaddCardModule(companion, slot, pointsPerCard, extents.placeFor(false, ZgetContainerWidth()));
    }

    zreOrderCardModulesInSchematic();
    return true;
}

bool ZSchematicContainer::ZreplaceCardModuleToSchematic(int cardType, int slot, int pointsPerCard)
{
    ZASSERT_MESSAGE_THREAD();
    if (cardType == emptySlotType)
        return zclearSlotOrRefuse(slot);

    if (! ZisCardBasedDSPType(dspType))
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZreplaceCardModuleToSchematic: Not supported for NON Tolven system. Abort!");
        return false;
    }
    // Below 0 is no slot either.
    if (slot < 0 || (slot > highestOptionSlot && slot != ioCardSlot32))
    {
        ZwriteLogString(ZLOG_ERROR, "ZSchematicContainer::ZreplaceCardModuleToSchematic: Slot number larger than system max slot "
                                        + juce::String(slot));
        return false;
    }

    // The new card takes the place of the first card of the slot with its direction; the cards
    // met before that one decide where it goes when there is none.
    const bool input = ZDSPPhysicalIOCardComponent::ZisInputCardDefinition(cardType);
    CardExtents extents;
    std::optional<juce::Point<int>> place;
    for (auto* card : ZgetCardModules())
    {
        if (card->ZgetSlot() == slot && card->ZisInputCard() == input)
        {
            place = juce::Point<int> { card->ZgetX(), card->ZgetY() };
            break;
        }
        extents.add(*card);
    }

    zclearCardModuleFromSchematic(slot);

    if (zaddCardModule(cardType, slot, pointsPerCard, place.value_or(extents.placeFor(input, ZgetContainerWidth())))
        == nullptr)
        return false;
    if (companionOf(cardType) == 65506)
        zaddCardModule(65506, slot, pointsPerCard, extents.placeFor(false, ZgetContainerWidth()));

    zreOrderCardModulesInSchematic();
    return true;
}

bool ZSchematicContainer::zclearCardModuleFromSchematic(int slot)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZisCardBasedDSPType(dspType))
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::zclearCardModuleFromSchematic: Not supported for NON Tolven system. Abort!");
        return false;
    }
    if (slot < 0 || (slot > highestOptionSlot && (slot < firstNetworkSlot || slot > lastNetworkSlot)))
    {
        ZwriteLogString(ZLOG_ERROR, "ZSchematicContainer::zclearCardModuleFromSchematic: Slot number larger than system max slot "
                                        + juce::String(slot));
        return false;
    }

    bool removed = false;
    for (auto* card : ZgetCardModules())
    {
        if (card->ZgetSlot() != slot)
            continue;
        card->ZrefreshCardChannelValues();
        card->Zdisconnect();
        ZremoveChild(card);
        removed = true;
    }
    return removed;
}

void ZSchematicContainer::ZclearAllCardModulesFromSchematic()
{
    for (int slot = 1; slot <= highestOptionSlot; ++slot)
        zclearCardModuleFromSchematic(slot);
    for (const int slot : { 31, 33, 34, 32 })
        zclearCardModuleFromSchematic(slot);
}

void ZSchematicContainer::zreOrderCardModulesInSchematic()
{
    if (! ZisCardBasedDSPType(dspType))
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::zreOrderCardModulesInSchematic: Invalid Schematic type");
        return;
    }

    int audioIn = 0, audioOut = 0, logicIn = 0, logicOut = 0, controlIn = 0, controlOut = 0;
    const auto cards = ZgetCardModules();
    for (int slot = 1; slot <= highestOptionSlot; ++slot)
    {
        for (auto* card : cards)
        {
            if (card->ZgetSlot() != slot)
                continue;

            const bool input = card->ZisInputCard();
            // Relays count with the logic outputs, whatever their input flag.
            if (dynamic_cast<ZDSPRelayPhysicalOutputCardComponent*>(card) != nullptr)
                card->ZsetTypeOrder(logicOut++);
            else if (dynamic_cast<ZDSPAudioPhysicalIOCardComponent*>(card) != nullptr)
                card->ZsetTypeOrder(input ? audioIn++ : audioOut++);
            else if (dynamic_cast<ZDSPLogicPhysicalIOCardComponent*>(card) != nullptr)
                card->ZsetTypeOrder(input ? logicIn++ : logicOut++);
            else if (dynamic_cast<ZDSPControlPhysicalIOCardComponent*>(card) != nullptr)
                card->ZsetTypeOrder(input ? controlIn++ : controlOut++);
            else if (dynamic_cast<ZDSPNetworkPhysicalIOCardComponent*>(card) != nullptr)
                card->ZsetTypeOrder(0);
        }
    }
}

//==============================================================================
int ZSchematicContainer::ZgetCardKindCode(const ZDSPPhysicalIOCardComponent& card) noexcept
{
    if (dynamic_cast<const ZDSPAudioPhysicalIOCardComponent*>(&card) != nullptr)
        return 0;
    if (dynamic_cast<const ZDSPNetworkPhysicalIOCardComponent*>(&card) != nullptr)
        return 2;
    if (dynamic_cast<const ZDSPNetworkLogicPhysicalIOCardComponent*>(&card) != nullptr)
        return 3;
    if (dynamic_cast<const ZDSPLogicPhysicalIOCardComponent*>(&card) != nullptr
        || dynamic_cast<const ZDSPRelayPhysicalOutputCardComponent*>(&card) != nullptr)
        return 5;
    if (dynamic_cast<const ZDSPControlPhysicalIOCardComponent*>(&card) != nullptr
        || dynamic_cast<const ZDSPNetworkControlPhysicalIOCardComponent*>(&card) != nullptr)
        return 7;
    if (dynamic_cast<const ZDSPSerialPhysicalIOCardComponent*>(&card) != nullptr)
        return 8;
    return -1;
}

namespace
{
/** Whether the card shows this side of the device: side 0 (a device input) is an output of a
    source card, side 1 (a device output) an input of another card. A card without definition is
    neither a source nor anything else. */
bool servesSide(const ZDSPPhysicalIOCardComponent& card, int side)
{
    const int source = card.ZisSignalSource();
    return (side == 0 && source == 1) || (side == 1 && source == 0);
}

void labelCardPoint(ZDSPPhysicalIOCardComponent& card, int side, int point, const juce::String& label)
{
    if (side == 0)
        card.ZsetOutputPointLabel(point, label);
    else
        card.ZsetInputPointLabel(point, label);
}
} // namespace

void ZSchematicContainer::ZsetPhysicalIOCardModulePointLabel(int kindCode, int side, int pointIndex,
                                                             const juce::String& label)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZisCardBasedDSPType(dspType))
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZsetPhysicalIOCardModulePointLabel: Invalid Schematic type");
        return;
    }

    for (auto* card : ZgetCardModules())
    {
        if (dynamic_cast<ZDSPTriggerActionIOCardComponent*>(card) != nullptr || ZgetCardKindCode(*card) != kindCode
            || ! servesSide(*card, side))
            continue;

        int point = pointIndex;
        if (card->ZgetSlot() < firstNetworkSlot || card->ZgetSlot() > lastNetworkSlot)
        {
            // The index counts over all cards of the kind, points per card at a time.
            const int first = card->ZgetTypeOrder() * card->ZgetPointsPerCard();
            if (pointIndex < first || pointIndex >= first + card->ZgetPointsPerCard())
                continue;
            point = pointIndex - first;
        }

        labelCardPoint(*card, side, point, label);
        return;
    }
}

void ZSchematicContainer::ZsetSlotCardModulePointLabel(int slot, int pointKind, int side, int pointIndex,
                                                       const juce::String& label)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZisCardBasedDSPType(dspType))
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZsetSlotCardModulePointLabel: Invalid Schematic type");
        return;
    }
    if (auto* card = ZfindSlotCardModule(slot, pointKind, side); card != nullptr && pointIndex >= 0)
        labelCardPoint(*card, side, pointIndex, label);
}

ZDSPPhysicalIOCardComponent* ZSchematicContainer::ZfindSlotCardModule(int slot, int pointKind, int side) const
{
    for (auto* card : ZgetCardModules())
        if (card->ZgetSlot() == slot && card->ZgetSystemPointKind() == pointKind
            && dynamic_cast<ZDSPTriggerActionIOCardComponent*>(card) == nullptr && servesSide(*card, side))
            return card;
    return nullptr;
}
