#include "definitions/ZCardBasedDeviceDefinition.h"

#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/detail/ZDefinitionReading.h"

#include <vector>

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

namespace
{
const ZCardBasedDeviceDefinition::CardChoices noChoices;

/** The tokens of a card list with the board each names (null for none), looked up once. */
struct ResolvedTokens
{
    juce::StringArray tokens;
    std::vector<const ZIOBoardDefinition*> boards;

    explicit ResolvedTokens(const juce::String& list) : tokens(zsplitTokens(list, true))
    {
        boards.reserve((size_t) tokens.size());
        for (const auto& token : tokens)
            boards.push_back(token.isEmpty() ? nullptr : ZCardBasedDeviceDefinition::ZfindBoard(token));
    }

    /** Appends every token that names a board of the rate, with id position + 2 + offset. */
    void appendTo(ZCardBasedDeviceDefinition::CardChoices& choices, int rate, int positionOffset) const
    {
        for (int i = 0; i < tokens.size(); ++i)
            if (const auto* board = boards[(size_t) i]; board != nullptr && board->ZsupportsRate(rate))
                choices.add(tokens[i], i + positionOffset + 2, board->ZgetDescription());
    }
};
} // namespace

const ZIOBoardDefinition* ZCardBasedDeviceDefinition::ZfindBoard(const juce::String& name)
{
    return dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(name));
}

int ZCardBasedDeviceDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZDragableDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    const auto& e = *element;
    fields.cardsConfigurable = zreadFlag(e, Keys::IOCARD_CONFIGURABLE);
    fields.maximumCards = zreadInt(e, Keys::IOCARD_MAX);
    fields.masterCard = e.getStringAttribute(Keys::MASTER_IO_CARD);
    fields.commonSlotTypes = e.getStringAttribute(Keys::SLOT_TYPE);

    // The common list is resolved once for all 24 slots and three rates.
    const ResolvedTokens common(fields.commonSlotTypes);

    for (int slot = 0; slot < numSlots; ++slot)
    {
        auto& choices = fields.cardChoices[(size_t) slot];
        for (auto& list : choices)
            list = {};

        fields.fixedCards[(size_t) slot] = e.getStringAttribute(Keys::fixedCardPiece + juce::String(slot));
        const auto& fixed = fields.fixedCards[(size_t) slot];
        if (fixed.isNotEmpty())
        {
            const auto* board = ZfindBoard(fixed);
            const auto description = board != nullptr ? board->ZgetDescription() : juce::String(Keys::noCardDescription);
            for (auto& list : choices)
                list.add(fixed, 1, description);
            continue;
        }

        fields.slotTypes[(size_t) slot] = e.getStringAttribute(Keys::slotTypePiece + juce::String(slot));
        const ResolvedTokens own(fields.slotTypes[(size_t) slot]);
        for (int rate = 0; rate < numRates; ++rate)
        {
            auto& list = choices[(size_t) rate];
            list.add({}, 1, Keys::noCardDescription);
            common.appendTo(list, rate, 0);
            own.appendTo(list, rate, common.tokens.size());
        }
    }

    fields.bootId = zreadHex16(e.getStringAttribute(Keys::BOOT_ID));
    fields.physicalModel = e.getStringAttribute(Keys::PHYSICAL_MODEL);
    fields.baseName = e.getStringAttribute(Keys::BASE_NAME);
    fields.configurationMap = zreadFlag(e, Keys::CONF_MAP);
    fields.controlMap = zreadFlag(e, Keys::CTL_MAP);
    fields.controlDriverType = zreadInt(e, Keys::CTL_DRIVER_TYPE);
    fields.controlProtocolId = zreadInt(e, Keys::CTL_PCOL, noProtocol);
    fields.danteOptionAvailable = zreadFlag(e, Keys::DANTE_OPTION_AVAILABLE);

    const ResolvedTokens defaults(e.getStringAttribute(Keys::DANTE_DEFAULT_TYPE));
    for (int rate = 0; rate < numRates; ++rate)
    {
        fields.defaultDanteCards[(size_t) rate] = {};
        for (int i = 0; i < defaults.tokens.size(); ++i)
            if (const auto* board = defaults.boards[(size_t) i]; board != nullptr && board->ZsupportsRate(rate))
            {
                fields.defaultDanteCards[(size_t) rate] = defaults.tokens[i];
                break;
            }
    }

    for (auto& list : fields.danteChoices)
        list = {};
    fields.dante = zreadFlag(e, Keys::DANTE);

    if (fields.danteOptionAvailable)
    {
        const ResolvedTokens dante(e.getStringAttribute(Keys::DANTE_TYPE));
        for (int rate = 0; rate < numRates; ++rate)
        {
            fields.danteChoices[(size_t) rate].add({}, 1, Keys::noCardDescription);
            dante.appendTo(fields.danteChoices[(size_t) rate], rate, 0);
        }
    }

    const auto hardcoded = e.getStringAttribute(Keys::IOCARD_HARDCODE);
    fields.cardsHardcoded = hardcoded.isNotEmpty();
    fields.hardcodedCards.clear();
    if (fields.cardsHardcoded)
        fields.hardcodedCards.addArray(zreadIntList(hardcoded, 1024));

    return id;
}

bool ZCardBasedDeviceDefinition::ZwriteXMLAttribute(juce::OutputStream& stream) const
{
    if (! ZManufacturerDefinition::ZwriteXMLAttribute(stream))
        return false;

    auto textIfSet = [&stream](const ZXMLKey& key, const juce::String& text) {
        return text.isEmpty() || ZwriteAttribute(stream, key, text);
    };
    auto flagIfSet = [&stream](const ZXMLKey& key, bool flag) { return ! flag || ZwriteAttribute(stream, key, true); };

    return textIfSet(Keys::MASTER_IO_CARD, fields.masterCard)
        && ZwriteText(Keys::BOOT_ID.prefix + juce::String::formatted("0x%04x", (unsigned) fields.bootId) + ZXMLKeys::closingQuote,
                      stream)
        && textIfSet(Keys::PHYSICAL_MODEL, fields.physicalModel)
        && textIfSet(Keys::BASE_NAME, fields.baseName)
        && flagIfSet(Keys::CONF_MAP, fields.configurationMap)
        && flagIfSet(Keys::CTL_MAP, fields.controlMap)
        && ZwriteAttribute(stream, Keys::CTL_DRIVER_TYPE, fields.controlDriverType)
        && ZwriteAttribute(stream, Keys::CTL_PCOL, fields.controlProtocolId)
        && flagIfSet(Keys::DANTE, fields.dante);
}

void ZCardBasedDeviceDefinition::ZcopyDefinition(ZObjectDefinition* target) const
{
    ZManufacturerDefinition::ZcopyDefinition(target);
    if (auto* other = dynamic_cast<ZCardBasedDeviceDefinition*>(target); other != nullptr && other != this)
        other->fields = fields;
}

void ZCardBasedDeviceDefinition::ZmarkAsCustom()
{
    ZManufacturerDefinition::ZmarkAsCustom();
    fields.configurationMap = false;
    fields.controlMap = true;
    fields.bootId = customBootID;
    fields.controlDriverType = 1;
    fields.controlProtocolId = ZgetID();
    fields.masterCard = Keys::customMasterCard;
}

void ZCardBasedDeviceDefinition::ZresetConfigMap()
{
    fields.configurationMap = fields.dante;
}

juce::String ZCardBasedDeviceDefinition::ZgetFixedCard(int slot) const
{
    return slot >= 0 && slot < numSlots ? fields.fixedCards[(size_t) slot] : juce::String();
}

juce::String ZCardBasedDeviceDefinition::ZgetSlotTypes(int slot) const
{
    return slot >= 0 && slot < numSlots ? fields.slotTypes[(size_t) slot] : juce::String();
}

juce::String ZCardBasedDeviceDefinition::ZgetDefaultDanteCard(int rateIndex) const
{
    return fields.defaultDanteCards[(size_t) (rateIndex >= 0 && rateIndex < numRates ? rateIndex : 0)];
}

const ZCardBasedDeviceDefinition::CardChoices& ZCardBasedDeviceDefinition::ZgetCardChoices(int slot, int rateIndex) const
{
    if (slot < 0 || slot >= numSlots || rateIndex < 0 || rateIndex >= numRates)
        return noChoices;
    return fields.cardChoices[(size_t) slot][(size_t) rateIndex];
}

const ZCardBasedDeviceDefinition::CardChoices& ZCardBasedDeviceDefinition::ZgetDanteCardChoices(int rateIndex) const
{
    return rateIndex >= 0 && rateIndex < numRates ? fields.danteChoices[(size_t) rateIndex] : noChoices;
}
