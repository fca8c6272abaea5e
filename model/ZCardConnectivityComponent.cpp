#include "model/ZCardConnectivityComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZDeviceVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZIO.h"
#include "model/ZObjectPropertySet.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int audioPosition = 0;
constexpr int numPointKinds = 21;

// Message ids of the card texts.
constexpr int inputsExceededMessage = 192;
constexpr int outputsExceededMessage = 193;
constexpr int unsupportedCardsMessage = 383;
constexpr int removeCardsQuestion = 384;
constexpr int analogInputLimitMessage = 412;
constexpr int analogOutputLimitMessage = 413;
constexpr int sentenceEndMessage = 414;
constexpr int danteCardChangeMessage = 429;

constexpr juce::uint32 slotMarkerColour = 0xFF6060FFu;
constexpr juce::uint32 slotMarkerTextColour = 0xFFFFFFFFu;
constexpr int slotMarkerWidth = 28;
constexpr float slotMarkerTextHeight = 9.0f;
constexpr int middleCentreAttachment = 5;

/** The master card rows: card kind position and direction. */
struct MasterRow
{
    int row;
    int position;
    int direction;
};

constexpr std::array masterRows {
    MasterRow { ZCardConnectivityComponent::masterEthernetRow, 6, ZIO::inOut },
    MasterRow { ZCardConnectivityComponent::masterRS232Row, 7, ZIO::inOut },
    MasterRow { ZCardConnectivityComponent::masterRS485Row, 8, ZIO::inOut },
    MasterRow { ZCardConnectivityComponent::masterPotRow, 9, ZIO::inOut },
    MasterRow { ZCardConnectivityComponent::masterUSBRow, 11, ZIO::inOut },
    MasterRow { ZCardConnectivityComponent::masterAudioInRow, 0, ZIO::input },
    MasterRow { ZCardConnectivityComponent::masterAudioOutRow, 0, ZIO::output },
    MasterRow { ZCardConnectivityComponent::masterLogicInRow, 2, ZIO::input },
    MasterRow { ZCardConnectivityComponent::masterLogicOutRow, 2, ZIO::output },
    MasterRow { ZCardConnectivityComponent::masterControlInRow, 4, ZIO::input },
    MasterRow { ZCardConnectivityComponent::masterControlOutRow, 4, ZIO::output },
    MasterRow { ZCardConnectivityComponent::masterDanteInRow, 1, ZIO::input },
    MasterRow { ZCardConnectivityComponent::masterDanteOutRow, 1, ZIO::output },
};

const MasterRow* findMasterRow(int row)
{
    for (const auto& entry : masterRows)
        if (entry.row == row)
            return &entry;
    return nullptr;
}

const ZDefinitionAccess& access()
{
    return *ZDefinitionAccess::Zget();
}

const ZObjectDefinition* boardOf(const ZDeviceIOCard* card)
{
    return card != nullptr ? card->ZgetBoard() : nullptr;
}

const ZObjectDefinition* boardNamed(const juce::String& name)
{
    return ZDefinitionAccess::ZasIOBoard(ZDefinitionAccess::ZfindDefinitionByName(name));
}

const ZObjectDefinition* boardById(int boardId)
{
    if (boardId <= 0 || boardId == ZCardConnectivityComponent::noCard)
        return nullptr;
    return ZDefinitionAccess::ZasIOBoard(ZDefinitionAccess::ZfindDefinition(boardId));
}

int moduleIdOf(const ZObjectDefinition* board)
{
    return board != nullptr ? access().ZgetCardModuleID(*board) : ZCardConnectivityComponent::noCard;
}

juce::String descriptionOf(const ZDeviceIOCard& card)
{
    return card.ZgetBoard() != nullptr ? access().ZgetDescription(*card.ZgetBoard()) : juce::String();
}

bool supportsRate(const ZDeviceIOCard& card, int rate)
{
    // A card without board counts as working at rate 0 only.
    const auto* board = card.ZgetBoard();
    return board != nullptr ? access().ZsupportsRate(*board, rate) : rate == 0;
}

juce::String keyText(const char* piece, int index)
{
    return juce::String(piece) + juce::String(index);
}

int boardAudioCount(const ZObjectDefinition& board, int direction)
{
    return access().ZgetPointAttribute(board, ZDeviceIOCard::boardPointCategory,
                                       ZDeviceIOCard::cardKinds[audioPosition], direction);
}

juce::String limitMessage(bool inputs, int limit)
{
    return ZgetMessageText(inputs ? analogInputLimitMessage : analogOutputLimitMessage) + juce::String(limit)
         + ZgetMessageText(sentenceEndMessage);
}
} // namespace

ZCardConnectivityComponent::ZCardConnectivityComponent() = default;

ZCardConnectivityComponent::~ZCardConnectivityComponent()
{
    for (auto& card : slotCards)
        card.reset();
    danteCard.reset();
    networkLogicCard.reset();
    networkControlCard.reset();
    masterCard.reset();
}

//==============================================================================
std::unique_ptr<ZDeviceIOCard> ZCardConnectivityComponent::makeCard(const ZObjectDefinition* board, ZBaseObject* parent)
{
    if (board == nullptr)
        return {};

    return ZBaseObject::ZcreateObjectAs<ZDeviceIOCard>(access().ZgetDefinitionID(*board), parent, board);
}

ZCardConnectivityComponent::Range ZCardConnectivityComponent::rangeOf(const ZObjectDefinition* board)
{
    if (board == nullptr)
        return {};
    return { (juce::uint32) juce::jmax(0, access().ZgetMinimumPointCount(*board)),
             (juce::uint32) juce::jmax(0, access().ZgetPointCount(*board)) };
}

const ZObjectDefinition* ZCardConnectivityComponent::zgetDeviceDefinition() const
{
    const auto* definition = ZgetDefinition();
    return definition != nullptr && access().ZisCardDevice(*definition) ? definition : nullptr;
}

int ZCardConnectivityComponent::rateIndex() const
{
    const int mode = ZgetSchematicMode();
    return mode >= 0 && mode < numRates ? mode : 0;
}

juce::String ZCardConnectivityComponent::defaultDanteName(const ZObjectDefinition& definition) const
{
    return access().ZgetDefaultDanteCard(definition, rateIndex());
}

void ZCardConnectivityComponent::takeNetworkCardNames(const ZObjectDefinition& definition, bool create)
{
    if (! access().ZisNetworkGPIOAvailable(definition))
        return;

    networkLogicName = access().ZgetNetworkLogicType(definition);
    networkControlName = access().ZgetNetworkVoltageType(definition);

    if (create)
    {
        // A name without board makes no card; the type fields are optional.
        if (networkLogicName.isNotEmpty() && networkLogicCard == nullptr)
            networkLogicCard = makeCard(boardNamed(networkLogicName), this);
        if (networkControlName.isNotEmpty() && networkControlCard == nullptr)
            networkControlCard = makeCard(boardNamed(networkControlName), this);
    }
}

//==============================================================================
void ZCardConnectivityComponent::ZobjectInitialize()
{
    masterCard.reset();
    danteDevice = false;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        slotNames[(size_t) slot].clear();
        slotCards[(size_t) slot].reset();
    }
    danteCard.reset();
    danteName.clear();
    dantePoints = 0;
    networkLogicCard.reset();
    networkLogicName.clear();
    networkLogicPoints = 0;
    networkControlCard.reset();
    networkControlName.clear();
    networkControlPoints = 0;
    danteRange = networkLogicRange = networkControlRange = {};
    pointTotals = {};

    ZConnectivityComponent::ZobjectInitialize();
    zsetTagSet(&ZNameTables::systemIOTags);

    if (const auto* definition = zgetDeviceDefinition())
    {
        if (const auto masterName = access().ZgetMasterCardName(*definition); masterName.isNotEmpty())
        {
            if (const auto* board = boardNamed(masterName))
                masterCard = makeCard(board, this);
            else
                ZwriteLogString(ZLOG_ERROR, "ZCardConnectivityComponent::ZobjectInitialize: Unknown master card definition :" + masterName);
        }

        if (! access().ZisDanteOptionAvailable(*definition))
            danteName = defaultDanteName(*definition);

        takeNetworkCardNames(*definition, true);

        const int slotCount = juce::jmin(access().ZgetMaximumCardCount(*definition), (int) numSlots);
        if (access().ZareCardsConfigurable(*definition))
        {
            for (int slot = 0; slot < slotCount; ++slot)
            {
                const auto name = access().ZgetFixedCard(*definition, slot);
                if (name.isEmpty())
                    continue;

                slotNames[(size_t) slot] = name;
                if (const auto* board = boardNamed(name))
                    slotCards[(size_t) slot] = makeCard(board, this);
                else
                    ZwriteLogString(ZLOG_ERROR, "ZCardConnectivityComponent::ZobjectInitialize: Unknown IO card definition :"
                                                    + name + " for IO Slot #:" + juce::String(slot));
            }
        }
    }
    else
    {
        ZwriteLogString(ZLOG_ERROR, "ZCardConnectivityComponent::ZobjectInitialize: Cannot obtain Device Definition for ID :"
                                        + juce::String(ZgetDefinitionID()));
    }

    zreGenerateIOOptionCardObject();
}

void ZCardConnectivityComponent::zreGenerateIOOptionCardObject()
{
    danteRange = networkLogicRange = networkControlRange = {};

    // A card whose board no longer matches its name (a load replaced the name) is made again.
    const auto generate = [this](const juce::String& name, std::unique_ptr<ZDeviceIOCard>& card, Range* range,
                                 const juce::String& unknownText)
    {
        if (name.isEmpty())
            return;

        if (card != nullptr && (card->ZgetBoard() == nullptr || access().ZgetName(*card->ZgetBoard()) != name))
            card.reset();

        if (card != nullptr)
            return; // a card made earlier keeps the range 0 to 0

        const auto* board = boardNamed(name);
        if (board == nullptr)
        {
            ZwriteLogString(ZLOG_ERROR, unknownText);
            return;
        }

        card = makeCard(board, this);

        // Only a card made here records its board's range. A load reads a missing count from it:
        // a card the device already had (the built-in Dante card of a device without a Dante
        // option) gives 0, which the next rebuild raises to the board's minimum, as older files
        // expect.
        if (range != nullptr && card != nullptr)
            *range = rangeOf(board);
    };

    const juce::String prefix("ZCardConnectivityComponent::zreGenerateIOOptionCardObject: ");
    generate(danteName, danteCard, &danteRange, prefix + "Unknown dante option card definition :" + danteName);
    generate(networkLogicName, networkLogicCard, &networkLogicRange,
             prefix + "Unknown network logic option card definition :" + networkLogicName);
    generate(networkControlName, networkControlCard, &networkControlRange,
             prefix + "Unknown network control option card definition :" + networkControlName);

    for (int slot = 0; slot < numSlots; ++slot)
        generate(slotNames[(size_t) slot], slotCards[(size_t) slot], nullptr,
                 prefix + "Unknown IO card definition :" + slotNames[(size_t) slot] + " for IO Slot #:" + juce::String(slot));
}

//==============================================================================
void ZCardConnectivityComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    auto* component = zcloneTargetAs<ZCardConnectivityComponent>(target, "ZCardConnectivityComponent");
    if (component == nullptr)
    {
        ZConnectivityComponent::ZobjectClone(target, deepCopy);
        return;
    }

    const auto cloneCard = [&](const std::unique_ptr<ZDeviceIOCard>& from, std::unique_ptr<ZDeviceIOCard>& to)
    {
        to.reset();
        if (from == nullptr)
            return;

        // A card is made like any other, without parent; one without board is made directly.
        to = makeCard(from->ZgetBoard(), nullptr);
        if (to == nullptr)
        {
            to = std::make_unique<ZDeviceIOCard>(nullptr);
            to->ZobjectInitialize();
        }
        from->ZobjectClone(*to, deepCopy);
    };

    component->danteDevice = danteDevice;
    cloneCard(masterCard, component->masterCard);
    component->danteName = danteName;
    cloneCard(danteCard, component->danteCard);
    component->dantePoints = dantePoints;
    component->networkLogicName = networkLogicName;
    cloneCard(networkLogicCard, component->networkLogicCard);
    component->networkLogicPoints = networkLogicPoints;
    component->networkControlName = networkControlName;
    cloneCard(networkControlCard, component->networkControlCard);
    component->networkControlPoints = networkControlPoints;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        component->slotNames[(size_t) slot] = slotNames[(size_t) slot];
        cloneCard(slotCards[(size_t) slot], component->slotCards[(size_t) slot]);
    }
    component->pointTotals = pointTotals;
    component->danteRange = danteRange;
    component->networkLogicRange = networkLogicRange;
    component->networkControlRange = networkControlRange;

    ZConnectivityComponent::ZobjectClone(target, deepCopy);
}

//==============================================================================
bool ZCardConnectivityComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::CardConnectivityComponent;

    if (! ZConnectivityComponent::ZloadXMLAttribute(element))
        return false;

    zsetOffsets(ZgetInputOffset(), ZgetOutputOffset(), true);

    if (const auto* definition = zgetDeviceDefinition())
    {
        if (access().ZareCardsConfigurable(*definition))
            for (int slot = 0; slot < numSlots; ++slot)
                slotNames[(size_t) slot] = element.getStringAttribute(keyText(cardNamePiece, slot));

        danteName = access().ZisDanteOptionAvailable(*definition) ? element.getStringAttribute(DANTE_OPTION_NAME)
                                                                  : defaultDanteName(*definition);
        takeNetworkCardNames(*definition, false);
    }

    // Slots whose name was taken away lose their card.
    for (int slot = 0; slot < numSlots; ++slot)
        if (slotNames[(size_t) slot].isEmpty())
            slotCards[(size_t) slot].reset();
    if (danteName.isEmpty())
        danteCard.reset();

    zreGenerateIOOptionCardObject();

    const auto readCount = [&](const ZXMLKey& key, juce::uint32 fallback)
    {
        return ZreadIntegerAttribute<juce::uint32>(element, key, fallback);
    };
    dantePoints = readCount(DANTE_NUM_PTS, danteRange.maximum);
    networkLogicPoints = readCount(NET_LOGIC_NUM_PTS, networkLogicRange.minimum);
    networkControlPoints = readCount(NET_CONTROL_NUM_PTS, networkControlRange.minimum);
    return true;
}

bool ZCardConnectivityComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::CardConnectivityComponent;

    if (! ZConnectivityComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    // Card names can come from driver files: they are escaped like any other outside text.
    const auto writeName = [&stream](const juce::String& key, const juce::String& value)
    {
        return ZwriteText(ZcomposedKeyPrefix(key) + ZescapeXML(value) + ZXMLKeys::closingQuote, stream);
    };

    if (const auto* definition = zgetDeviceDefinition())
    {
        if (access().ZareCardsConfigurable(*definition))
            for (int slot = 0; slot < numSlots; ++slot)
                if (slotNames[(size_t) slot].isNotEmpty() && ! writeName(keyText(cardNamePiece, slot), slotNames[(size_t) slot]))
                    return false;

        if (access().ZisDanteOptionAvailable(*definition) && danteName.isNotEmpty() && ! writeName(DANTE_OPTION_NAME.name, danteName))
            return false;
    }

    if (dantePoints != 0 && ! ZwriteAttribute(stream, DANTE_NUM_PTS, dantePoints))
        return false;
    if (networkLogicPoints != 0 && ! ZwriteAttribute(stream, NET_LOGIC_NUM_PTS, networkLogicPoints))
        return false;
    if (networkControlPoints != 0 && ! ZwriteAttribute(stream, NET_CONTROL_NUM_PTS, networkControlPoints))
        return false;
    return true;
}

bool ZCardConnectivityComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    if (! ZConnectivityComponent::ZwriteXML(stream, mode, contextA, contextB))
        return false;

    return masterCard == nullptr || ! masterCard->ZisConfigurable() || masterCard->ZwriteXML(stream, mode, contextA, contextB);
}

bool ZCardConnectivityComponent::ZloadXML(const juce::XmlElement& element)
{
    if (! ZConnectivityComponent::ZloadXML(element))
        return false;

    if (masterCard != nullptr && masterCard->ZisConfigurable())
        if (const auto* child = element.getChildByName(ZXMLKeys::DeviceIOCard::element))
            if (! masterCard->ZloadXML(*child))
                return false;

    ZreConstructIOPointsFromDefinition();
    return true;
}

//==============================================================================
bool ZCardConnectivityComponent::ZgenerateCardPoints(const ZDeviceIOCard& card, int limit, int slotNumber, int position,
                                                     int kind, int direction, juce::OwnedArray<ZIO>& oldList,
                                                     juce::OwnedArray<ZIO>& newList, int& oldIndex, int& newCount)
{
    int count = card.ZgetCount(position, direction);
    if (limit != 0 && (juce::uint32) limit < (juce::uint32) count)
        count = limit;

    if (kind >= 0 && kind < numPointKinds && direction >= 0 && direction < 3)
        pointTotals[(size_t) kind][(size_t) direction] += count;

    const auto* board = card.ZgetBoard();

    for (int i = 0; i < count; ++i)
    {
        if (newCount >= maxPoints)
        {
            ZwriteLog(ZLOG_ERROR, "ZCardConnectivityComponent::ZgenerateCardPoints: More than 256 points, points refused");
            break;
        }

        ZIO* point = nullptr;
        auto* old = oldIndex < oldList.size() ? oldList.getUnchecked(oldIndex) : nullptr;
        if (old != nullptr && old->ZgetDefinitionID() == pointTypeIdBase + kind && old->ZgetDirection() == direction)
        {
            point = old;
            oldList.set(oldIndex, nullptr, false);
            ++oldIndex;
            newList.insert(newCount, point);
        }
        else
        {
            auto made = ZcreateObjectAs<ZIO>(pointTypeIdBase + kind, this);
            if (made == nullptr)
                continue;

            made->ZsetDirection(direction);
            made->ZsetPointNumber(newCount);
            point = newList.add(std::move(made));
        }
        ++newCount;

        auto label = board != nullptr
            ? access().ZgetPointLabel(*board, ZDeviceIOCard::boardPointCategory, kind, direction, i)
            : juce::String();
        if (label.isEmpty())
            label = juce::String(ZNameTables::ZgetIOTypeName(kind)) + " " + juce::String(i + 1);
        point->ZsetBaseLabel(label);
        point->ZsetOptionSlot(slotNumber);
    }

    return true;
}

void ZCardConnectivityComponent::clampInto(juce::uint32& count, const ZDeviceIOCard* card)
{
    const auto range = rangeOf(boardOf(card));
    if (count < range.minimum)
        count = range.minimum;
    else if (count > range.maximum)
        count = range.maximum;
}

bool ZCardConnectivityComponent::ZreConstructIOPointsFromDefinition()
{
    auto& oldInputs = zgetInputList();
    auto& oldOutputs = zgetOutputList();
    juce::OwnedArray<ZIO> newInputs, newOutputs;
    int oldInputIndex = 0, newInputCount = 0, oldOutputIndex = 0, newOutputCount = 0;

    // On a failure the points made so far go back behind the old ones, so none is lost or listed twice.
    const auto fail = [&](const juce::String& text)
    {
        ZwriteLogString(ZLOG_ERROR, text);
        for (const auto& [from, to] : { std::pair { &newInputs, &oldInputs }, std::pair { &newOutputs, &oldOutputs } })
        {
            while (! from->isEmpty())
                to->add(from->removeAndReturn(0));

            for (int i = to->size() - 1; i >= 0; --i)
                if (to->getUnchecked(i) == nullptr)
                    to->remove(i);
        }
        zsetCounts(juce::jmin(oldInputs.size(), (int) maxPoints), juce::jmin(oldOutputs.size(), (int) maxPoints));
        return false;
    };

    for (int position = 0; position < ZDeviceIOCard::numCardKinds; ++position)
    {
        const int kind = ZDeviceIOCard::cardKinds[(size_t) position];
        pointTotals[(size_t) kind] = {};

        const auto cardPoints = [&](const ZDeviceIOCard& card, int limit, int slotNumber)
        {
            return ZgenerateCardPoints(card, limit, slotNumber, position, kind, ZIO::input, oldInputs, newInputs,
                                       oldInputIndex, newInputCount)
                && ZgenerateCardPoints(card, limit, slotNumber, position, kind, ZIO::inOut, oldInputs, newInputs,
                                       oldInputIndex, newInputCount)
                && ZgenerateCardPoints(card, limit, slotNumber, position, kind, ZIO::output, oldOutputs, newOutputs,
                                       oldOutputIndex, newOutputCount);
        };

        const juce::String prefix("ZCardConnectivityComponent::ZreConstructIOPointsFromDefinition: ");
        if (masterCard != nullptr && ! cardPoints(*masterCard, -1, -1))
            return fail(prefix + "Error constructing Master Card!");

        const std::array networkCards {
            std::tuple { danteCard.get(), &dantePoints, "Error constructing Dante option card:" },
            std::tuple { networkLogicCard.get(), &networkLogicPoints, "Error constructing Network Logic option card:" },
            std::tuple { networkControlCard.get(), &networkControlPoints, "Error constructing Network Control option card:" },
        };
        for (const auto& [card, count, text] : networkCards)
        {
            if (card == nullptr)
                continue;
            clampInto(*count, card);
            if (! cardPoints(*card, (int) *count, -1))
                return fail(prefix + text);
        }

        for (int slotNumber = 1; slotNumber <= numSlots; ++slotNumber)
            if (const auto* card = slotCards[(size_t) slotNumber - 1].get(); card != nullptr && ! cardPoints(*card, -1, slotNumber))
                return fail(prefix + "Error constructing IO Card #:" + juce::String(slotNumber - 1));

        zdropLeftoverPoints(oldInputIndex, oldInputs, kind);
        zdropLeftoverPoints(oldOutputIndex, oldOutputs, kind);
    }

    for (auto* list : { &oldInputs, &oldOutputs })
        while (! list->isEmpty())
            zdisposePointAt(*list, 0);

    oldInputs.swapWith(newInputs);
    oldOutputs.swapWith(newOutputs);
    // Points made from the cards have their channel offsets settled, as loaded ones have.
    zsetCounts(oldInputs.size(), oldOutputs.size());
    zsetOffsets(ZgetInputOffset(), ZgetOutputOffset(), true);

    zrenumberCardPoints();
    return true;
}

void ZCardConnectivityComponent::zrenumberCardPoints()
{
    for (auto* list : { &zgetInputList(), &zgetOutputList() })
    {
        int typeIndex = 0;
        int previousKind = -1;
        for (int i = 0; i < list->size(); ++i)
        {
            auto* point = list->getUnchecked(i);
            if (point == nullptr)
                continue;
            point->ZsetPointNumber(i);
            typeIndex = point->ZgetPointType() == previousKind ? typeIndex + 1 : 0;
            previousKind = point->ZgetPointType();
            point->ZsetTypeIndex(typeIndex);
        }
    }
    znumberNetworkPoints();
}

//==============================================================================
bool ZCardConnectivityComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZConnectivityComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = ! editable || ! secondFlag || ! ZisEditable();

    if (masterCard != nullptr && masterCard->ZisConfigurable())
    {
        for (const int row : { 96, 97, 98, 99, 101, 103, 105, 102, 104, 106, 107, 108 })
        {
            const auto* entry = findMasterRow(row);
            if (entry->position == 1 && ! danteDevice)
                continue;
            properties.ZsetProperty(row, readOnly, masterCard->ZgetCount(entry->position, entry->direction) + 1);
        }
    }

    const auto* definition = zgetDeviceDefinition();
    if (definition == nullptr)
        return true;

    const int m = rateIndex();
    const auto fillChoiceRow = [&](int row, const ZCardChoices& choices, const juce::String& name,
                                   bool emptyWhenUnknown)
    {
        juce::String value;
        if (! choices.names.isEmpty())
        {
            const int index = choices.names.indexOf(name);
            value = index >= 0 ? choices.descriptions[index] : (emptyWhenUnknown ? juce::String() : choices.descriptions[0]);
        }
        properties.ZsetProperty(row, readOnly, value);
        if (auto* slot = properties.ZgetSlot(row))
            slot->ZsetChoices(choices.descriptions, choices.ids);
    };

    if (access().ZareCardsConfigurable(*definition))
        for (int slot = 0; slot < juce::jmin(access().ZgetMaximumCardCount(*definition), (int) numSlots); ++slot)
            fillChoiceRow(firstSlotRow + slot, access().ZgetCardChoices(*definition, slot, m), slotNames[(size_t) slot], false);

    if (access().ZisDanteOptionAvailable(*definition))
        fillChoiceRow(danteCardRow, access().ZgetDanteCardChoices(*definition, m), danteName, true);

    const auto fillCountRow = [&](int row, const ZDeviceIOCard* card, juce::uint32 count)
    {
        const auto* board = boardOf(card);
        if (board == nullptr || access().ZgetPointCount(*board) == access().ZgetMinimumPointCount(*board))
            return;
        properties.ZsetProperty(row, readOnly, (int) count);
        if (auto* slot = properties.ZgetSlot(row))
            slot->ZsetChoices(access().ZgetPointCountTexts(*board), access().ZgetPointCountChoices(*board));
    };

    fillCountRow(dantePointCountRow, danteCard.get(), dantePoints);
    if (access().ZisNetworkGPIOAvailable(*definition))
    {
        fillCountRow(networkLogicPointCountRow, networkLogicCard.get(), networkLogicPoints);
        fillCountRow(networkControlPointCountRow, networkControlCard.get(), networkControlPoints);
    }
    return true;
}

bool ZCardConnectivityComponent::setMasterCount(int row, int count)
{
    const auto* entry = findMasterRow(row);
    const bool inputSide = entry->direction != ZIO::output;

    bool accepted = masterCard != nullptr && count >= 0 && ZcheckPointLimit(entry->position, entry->direction, count);
    if (accepted)
        accepted = entry->direction == ZIO::input  ? masterCard->ZsetCustomInputPointsForType(entry->position, count)
                 : entry->direction == ZIO::output ? masterCard->ZsetCustomOutputPointsForType(entry->position, count)
                                                   : masterCard->ZsetCustomInputOutputPointsForType(entry->position, count);

    if (! accepted)
    {
        ZshowInvalidPropertyWarning(ZgetMessageText(inputSide ? inputsExceededMessage : outputsExceededMessage)
                                    + juce::String(ZDeviceIOCard::maxPointsPerDirection));
        return false;
    }

    ZreConstructIOPointsFromDefinition();
    ZmarkModified(true);
    return true;
}

bool ZCardConnectivityComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZConnectivityComponent::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId >= masterEthernetRow && propertyId <= masterDanteOutRow)
        return setMasterCount(propertyId, (int) value - 1);

    const auto* definition = zgetDeviceDefinition();
    if (definition == nullptr)
        return false;

    const int m = rateIndex();

    if (propertyId >= firstSlotRow && propertyId <= lastSlotRow)
    {
        const int slot = propertyId - firstSlotRow;
        if (! access().ZareCardsConfigurable(*definition) || slot >= access().ZgetMaximumCardCount(*definition))
            return false;

        const auto choices = access().ZgetCardChoices(*definition, slot, m);
        const int index = choices.descriptions.indexOf(value.toString());
        if (index < 0)
            return false;

        const auto name = choices.names[index];
        applySlotBoard(slot, name.isNotEmpty() ? boardNamed(name) : nullptr);
        ZmarkModified(true);
        return true;
    }

    if (propertyId == danteCardRow)
    {
        if (! access().ZisDanteOptionAvailable(*definition))
            return false;

        const auto choices = access().ZgetDanteCardChoices(*definition, m);
        const int index = choices.descriptions.indexOf(value.toString());
        if (index < 0)
            return false;

        const auto name = choices.names[index];
        applyDanteBoard(name.isNotEmpty() ? boardNamed(name) : nullptr);
        ZmarkModified(true);
        return true;
    }

    if (propertyId >= dantePointCountRow && propertyId <= networkControlPointCountRow)
    {
        auto& count = propertyId == dantePointCountRow ? dantePoints
                    : propertyId == networkLogicPointCountRow ? networkLogicPoints : networkControlPoints;
        const auto* card = propertyId == dantePointCountRow ? danteCard.get()
                         : propertyId == networkLogicPointCountRow ? networkLogicCard.get() : networkControlCard.get();

        const auto newCount = (juce::uint32) (int) value;
        if (newCount == count)
            return false;

        count = newCount;
        ZreConstructIOPointsFromDefinition();
        if (card != nullptr)
        {
            const int moduleId = moduleIdOf(card->ZgetBoard());
            if (propertyId == dantePointCountRow)
                ZreplaceDanteCardModule(moduleId, (int) count);
            else if (propertyId == networkLogicPointCountRow)
                ZreplaceNetworkLogicCardModule(moduleId, (int) count);
            else
                ZreplaceNetworkControlCardModule(moduleId, (int) count);
        }
        ZmarkModified(true);
        return true;
    }

    return false;
}

//==============================================================================
bool ZCardConnectivityComponent::applySlotBoard(int slot, const ZObjectDefinition* board)
{
    auto& card = slotCards[(size_t) slot];
    auto newCard = makeCard(board, this);
    if (newCard != nullptr)
    {
        slotNames[(size_t) slot] = access().ZgetName(*board);
        card = std::move(newCard);
    }
    else
    {
        slotNames[(size_t) slot].clear();
        card.reset();
        board = nullptr;
    }

    ZreConstructIOPointsFromDefinition();
    ZreplaceCardModule(slot + 1, moduleIdOf(board), board != nullptr ? access().ZgetPointCount(*board) : 0);
    return true;
}

void ZCardConnectivityComponent::applyDanteBoard(const ZObjectDefinition* board)
{
    auto newCard = makeCard(board, this);
    if (newCard != nullptr)
    {
        danteName = access().ZgetName(*board);
        danteCard = std::move(newCard);
        danteRange = rangeOf(board);
        clampInto(dantePoints, danteCard.get());
    }
    else
    {
        danteName.clear();
        danteCard.reset();
        dantePoints = 0;
        danteRange = {};
        board = nullptr;
    }

    ZreConstructIOPointsFromDefinition();
    ZreplaceDanteCardModule(moduleIdOf(board), (int) dantePoints);
}

bool ZCardConnectivityComponent::ZsetSlotCard(int slot, int boardId)
{
    if (zgetDeviceDefinition() == nullptr || slot < 0 || slot >= numSlots)
        return false;
    return applySlotBoard(slot, boardById(boardId));
}

bool ZCardConnectivityComponent::ZsetDanteOptionCard(int boardId)
{
    if (zgetDeviceDefinition() == nullptr)
        return false;
    applyDanteBoard(boardById(boardId));
    return true;
}

bool ZCardConnectivityComponent::ZsetCustomMasterCardConfig(const Counts& inputCounts, const Counts& inOutCounts,
                                                            const Counts& outputCounts)
{
    constexpr int customMasterBoard = 600000;
    const auto* board = boardById(customMasterBoard);
    if (board == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZCardConnectivityComponent::ZsetCustomMasterCardConfig: Cannot obtain custom master card definition");
        return false;
    }

    // The new card is built and checked before it takes the old one's place.
    auto newCard = makeCard(board, this);
    if (newCard == nullptr || ! newCard->ZsetCustomCardConfig(inputCounts, inOutCounts, outputCounts))
    {
        ZwriteLog(ZLOG_ERROR, "ZCardConnectivityComponent::ZsetCustomMasterCardConfig: Error re-constructing IO points");
        return false;
    }

    int inputs = newCard->ZgetInputTotal();
    int outputs = newCard->ZgetOutputTotal();
    for (const auto* card : { danteCard.get(), networkLogicCard.get(), networkControlCard.get() })
        if (card != nullptr)
            inputs += card->ZgetInputTotal(), outputs += card->ZgetOutputTotal();
    for (const auto& card : slotCards)
        if (card != nullptr)
            inputs += card->ZgetInputTotal(), outputs += card->ZgetOutputTotal();

    if (inputs > maxPoints || outputs > maxPoints)
    {
        ZwriteLog(ZLOG_ERROR, "ZCardConnectivityComponent::ZsetCustomMasterCardConfig: Exceed max number of points");
        return false;
    }

    std::swap(masterCard, newCard);
    if (ZreConstructIOPointsFromDefinition())
        return true;

    std::swap(masterCard, newCard);
    ZreConstructIOPointsFromDefinition();
    ZwriteLog(ZLOG_ERROR, "ZCardConnectivityComponent::ZsetCustomMasterCardConfig: Error re-constructing IO points");
    return false;
}

bool ZCardConnectivityComponent::ZcheckPointLimit(int position, int direction, int newCount) const
{
    if (masterCard == nullptr || position < 0 || position >= ZDeviceIOCard::numCardKinds)
        return false;

    juce::int64 inputs = 0, outputs = 0;
    const auto add = [&](const ZDeviceIOCard* card)
    {
        if (card == nullptr)
            return;
        for (int p = 0; p < ZDeviceIOCard::numCardKinds; ++p)
        {
            inputs += card->ZgetInputCount(p) + card->ZgetInOutCount(p);
            outputs += card->ZgetOutputCount(p);
        }
    };

    add(masterCard.get());
    add(danteCard.get());
    add(networkLogicCard.get());
    add(networkControlCard.get());
    for (const auto& card : slotCards)
        add(card.get());

    auto& total = direction == ZIO::output ? outputs : inputs;
    total += newCount - masterCard->ZgetCount(position, direction);
    return inputs <= maxPoints && outputs <= maxPoints;
}

//==============================================================================
bool ZCardConnectivityComponent::ZgetUnsupportedCardsText(int rate, juce::String& text) const
{
    const auto* definition = zgetDeviceDefinition();
    if (definition == nullptr)
        return true;

    bool listed = false;
    const auto list = [&](const ZDeviceIOCard& card)
    {
        if (! listed)
            text = ZgetMessageText(unsupportedCardsMessage);
        listed = true;
        text << "    " << descriptionOf(card) << "\n";
    };

    for (const auto& card : slotCards)
        if (card != nullptr && ! supportsRate(*card, rate))
            list(*card);

    bool written = listed;
    if (danteCard != nullptr && ! supportsRate(*danteCard, rate))
    {
        if (access().ZisDanteOptionAvailable(*definition))
            list(*danteCard);
        else if (! listed)
            text = ZgetMessageText(danteCardChangeMessage);
        written = true;
    }

    if (written)
        text << ZgetMessageText(removeCardsQuestion);
    return ! written;
}

void ZCardConnectivityComponent::ZswitchCardVariant(int rate)
{
    if (const auto* definition = zgetDeviceDefinition())
    {
        for (int slot = 0; slot < numSlots; ++slot)
            if (const auto* card = slotCards[(size_t) slot].get(); card != nullptr && ! supportsRate(*card, rate))
                ZsetSlotCard(slot, noCard);

        if (danteCard != nullptr && ! supportsRate(*danteCard, rate))
        {
            int replacement = noCard;
            if (! access().ZisDanteOptionAvailable(*definition))
            {
                const auto name = access().ZgetDefaultDanteCard(*definition, rate >= 0 && rate < numRates ? rate : 0);
                if (const auto* board = name.isNotEmpty() ? boardNamed(name) : nullptr)
                    replacement = access().ZgetDefinitionID(*board);
            }
            ZsetDanteOptionCard(replacement);
        }
    }

    ZmarkModified(true);
}

int ZCardConnectivityComponent::slotAudioCount(int slot, int direction) const
{
    const auto* card = ZgetSlotCard(slot);
    return card != nullptr ? card->ZgetCount(audioPosition, direction) : 0;
}

bool ZCardConnectivityComponent::ZcheckSlotCardChoice(int slot, const juce::String& description, juce::String& message) const
{
    const auto* definition = zgetDeviceDefinition();
    if (definition == nullptr || slot < 0 || slot >= numSlots)
        return true;

    const auto choices = access().ZgetCardChoices(*definition, slot, rateIndex());
    const int index = choices.descriptions.indexOf(description);
    if (index < 0)
        return true;

    const auto name = choices.names[index];
    const auto* board = name.isNotEmpty() ? boardNamed(name) : nullptr;
    if (board == nullptr)
        return true;

    const int slotCount = juce::jmin(access().ZgetMaximumCardCount(*definition), (int) numSlots);
    for (const auto& [direction, limit] : { std::pair { (int) ZIO::input, access().ZgetMaxAnalogInputs(*definition) },
                                            std::pair { (int) ZIO::output, access().ZgetMaxAnalogOutputs(*definition) } })
    {
        const int chosen = boardAudioCount(*board, direction);
        if (limit == 0 || chosen <= 0)
            continue;

        int sum = chosen;
        for (int other = 0; other < slotCount; ++other)
            if (other != slot)
                sum += slotAudioCount(other, direction);

        if (sum > limit)
        {
            message = limitMessage(direction == ZIO::input, limit);
            return false;
        }
    }

    return true;
}

bool ZCardConnectivityComponent::ZcheckAnalogChannelLimits(juce::String& message) const
{
    const auto* definition = zgetDeviceDefinition();
    if (definition == nullptr)
        return true;

    const int inputLimit = access().ZgetMaxAnalogInputs(*definition);
    const int outputLimit = access().ZgetMaxAnalogOutputs(*definition);
    int inputs = 0, outputs = 0;
    for (int slot = 0; slot < juce::jmin(access().ZgetMaximumCardCount(*definition), (int) numSlots); ++slot)
    {
        inputs += slotAudioCount(slot, ZIO::input);
        outputs += slotAudioCount(slot, ZIO::output);
        if (inputLimit != 0 && inputs > inputLimit)
        {
            message = limitMessage(true, inputLimit);
            return false;
        }
        if (outputLimit != 0 && outputs > outputLimit)
        {
            message = limitMessage(false, outputLimit);
            return false;
        }
    }
    return true;
}

//==============================================================================
bool ZCardConnectivityComponent::ZhasOptionCards() const
{
    const auto* definition = zgetDeviceDefinition();
    if (definition == nullptr || ! access().ZareCardsConfigurable(*definition))
        return false;
    for (const auto& card : slotCards)
        if (card != nullptr)
            return true;
    return false;
}

ZDeviceIOCard* ZCardConnectivityComponent::ZgetSlotCard(int slot) const noexcept
{
    return slot >= 0 && slot < numSlots ? slotCards[(size_t) slot].get() : nullptr;
}

juce::String ZCardConnectivityComponent::ZgetSlotCardText(int slot) const
{
    if (slot < 0 || slot >= numSlots)
        return {};
    if (const auto* card = slotCards[(size_t) slot].get())
        return descriptionOf(*card);
    return slotNames[(size_t) slot];
}

int ZCardConnectivityComponent::ZgetSlotCardID(int slot) const
{
    const auto* card = ZgetSlotCard(slot);
    return card != nullptr ? card->ZgetBoardID() : noCard;
}

int ZCardConnectivityComponent::ZgetDanteOptionCardID() const
{
    return danteCard != nullptr ? danteCard->ZgetBoardID() : noCard;
}

juce::String ZCardConnectivityComponent::ZgetSlotCardName(int slot) const
{
    return slot >= 0 && slot < numSlots ? slotNames[(size_t) slot] : juce::String();
}

int ZCardConnectivityComponent::ZgetPointTotal(int kind, int direction) const noexcept
{
    if (kind < 0 || kind >= numPointKinds || direction < 0 || direction > 2)
        return 0;
    return pointTotals[(size_t) kind][(size_t) direction];
}

//==============================================================================
int ZCardConnectivityComponent::ZgetSchematicMode() const { return 0; }
void ZCardConnectivityComponent::ZreplaceCardModule(int, int, int) {}
void ZCardConnectivityComponent::ZreplaceDanteCardModule(int, int) {}
void ZCardConnectivityComponent::ZreplaceNetworkLogicCardModule(int, int) {}
void ZCardConnectivityComponent::ZreplaceNetworkControlCardModule(int, int) {}

//==============================================================================
bool ZCardConnectivityComponent::ZwriteDXF(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                           int& handleCounter)
{
    if (! ZConnectivityComponent::ZwriteDXF(stream, origin, size, handleCounter))
        return false;

    if (! ZhasOptionCards())
        return true;

    return writeSlotMarkers(stream, origin, handleCounter, true) && writeSlotMarkers(stream, origin, handleCounter, false);
}

bool ZCardConnectivityComponent::writeSlotMarkers(juce::OutputStream& stream, juce::Point<int> origin, int& handleCounter,
                                                  bool inputs) const
{
    const auto& list = inputs ? ZgetInputPoints() : ZgetOutputPoints();
    const int count = juce::jmin(inputs ? ZgetNumInputPoints() : ZgetNumOutputPoints(), list.size());
    const int left = origin.x + ZgetX();
    const int centre = left + ZgetWidth() / 2;
    const int right = left + ZgetWidth();
    const int boxX = inputs ? centre - 29 : centre + 1;
    const int lineFrom = inputs ? left + 1 : centre + 1;
    const int lineTo = inputs ? centre - 1 : right - 1;

    for (int start = 0; start < count;)
    {
        const auto* first = list.getUnchecked(start);
        const int slot = first != nullptr ? first->ZgetOptionSlot() : -1;
        int end = start + 1;
        while (end < count && list.getUnchecked(end) != nullptr && list.getUnchecked(end)->ZgetOptionSlot() == slot)
            ++end;

        if (slot >= 1 && slot <= numSlots)
        {
            const int top = origin.y - ZgetY() - firstPointOffsetY - pointSpacingY * start;
            const int height = pointSpacingY * (end - start) - 1;
            if (! ZwriteDXFFilledRect(stream, handleCounter, slotMarkerWidth, height, slotMarkerColour, boxX, top)
                || ! ZwriteDXFMText(stream, handleCounter, "S" + juce::String(slot), slotMarkerWidth, height,
                                    slotMarkerTextHeight, middleCentreAttachment, slotMarkerTextColour, boxX, top)
                || ! ZwriteDXFLine(stream, handleCounter, lineFrom, top, lineTo, top, slotMarkerColour)
                || ! ZwriteDXFLine(stream, handleCounter, lineFrom, top - height, lineTo, top - height, slotMarkerColour))
                return false;
        }
        start = end;
    }
    return true;
}
