#include "dspdata/ZGraphControlParameters.h"

#include "definitions/ZParameterIDVocabulary.h"
#include "dspdata/detail/ZIdentityNumbers.h"

namespace Keys = ZXMLKeys::GraphControlParameters;

namespace
{
using ZIdentityNumbers::zreadField;

/** The keys of slots 0 to 6, in slot order. */
constexpr const ZXMLKey* slotKeys[ZGraphControlParameters::numReadSlots] {
    &Keys::GRAPH_GAIN_PARAM_ID, &Keys::GRAPH_FREQ_PARAM_ID,   &Keys::GRAPH_BAND_PARAM_ID,
    &Keys::GRAPH_SLOPE_PARAM_ID, &Keys::GRAPH_ANGLE_PARAM_ID, &Keys::GRAPH_BYPASS_PARAM_ID,
    &Keys::GRAPH_TYPE_PARAM_ID
};

juce::int16 readSlot(const juce::XmlElement& element, const ZXMLKey& key)
{
    return zreadField<juce::int16>(element, key, (juce::int16) -1);
}

/** The older per-filter keys of frequency, slope, bypass and filter type. */
struct FilterKeys
{
    const ZXMLKey& frequency;
    const ZXMLKey& slope;
    const ZXMLKey& bypass;
    const ZXMLKey& type;
};

constexpr FilterKeys highPassKeys { Keys::GRAPH_HP_FREQ_PARAM_ID, Keys::GRAPH_HP_SLOPE_PARAM_ID,
                                    Keys::GRAPH_HP_BYPASS_PARAM_ID, Keys::GRAPH_HP_TYPE_PARAM_ID };
constexpr FilterKeys lowPassKeys { Keys::GRAPH_LP_FREQ_PARAM_ID, Keys::GRAPH_LP_SLOPE_PARAM_ID,
                                   Keys::GRAPH_LP_BYPASS_PARAM_ID, Keys::GRAPH_LP_TYPE_PARAM_ID };

constexpr int olderEqualiserBandCount = 8;
} // namespace

ZGraphControlParameters::ZGraphControlParameters()
{
    parameterIds.fill(-1);
}

void ZGraphControlParameters::ZcopyFrom(const ZGraphControlParameters* other)
{
    if (other == nullptr || other == this)
        return;

    graphKind = other->graphKind;
    moduleId = other->moduleId;
    moduleDefinitionName = other->moduleDefinitionName;
    parameterIds = other->parameterIds;
    bandCount = other->bandCount;
}

bool ZGraphControlParameters::ZwriteXML(juce::OutputStream& stream) const
{
    if (! (ZwriteText(juce::String("\n<") + Keys::element, stream) && ZwriteAttribute(stream, Keys::GRAPH_TYPE, graphKind)
           && ZwriteAttribute(stream, Keys::GRAPH_MODULE_ID, moduleId)
           && ZwriteAttribute(stream, Keys::GRAPH_MODULE_DEF_NAME, moduleDefinitionName)))
        return false;

    for (int slot = 0; slot < numReadSlots; ++slot)
        if (parameterIds[(size_t) slot] >= 0 && ! ZwriteAttribute(stream, *slotKeys[slot], parameterIds[(size_t) slot]))
            return false;

    return (bandCount == 0 || ZwriteAttribute(stream, Keys::GRAPH_NUM_BAND, bandCount))
        && ZwriteText(juce::String(">\n</") + Keys::element + ">", stream);
}

bool ZGraphControlParameters::ZloadXML(const juce::XmlElement& element)
{
    const int kind = zreadField<int>(element, Keys::GRAPH_TYPE);
    moduleId = zreadField<juce::uint16>(element, Keys::GRAPH_MODULE_ID);
    moduleDefinitionName = element.getStringAttribute(Keys::GRAPH_MODULE_DEF_NAME);

    if (kind < 0 || kind >= numKinds)
    {
        zreadOlderForm(element);
        return true;
    }

    graphKind = kind;
    const auto& row = kindTable[(size_t) kind];
    for (int slot = 0; slot < numReadSlots; ++slot)
        if (row[(size_t) slot])
            parameterIds[(size_t) slot] = readSlot(element, *slotKeys[slot]);

    for (int slot = numReadSlots; slot < numSlots; ++slot)
        if (row[(size_t) slot])
            parameterIds[(size_t) slot] = fixedSlotIds[(size_t) (slot - numReadSlots)];

    bandCount = ZhasSingleBand(kind) ? 1 : zreadField<juce::uint8>(element, Keys::GRAPH_NUM_BAND);
    return true;
}

void ZGraphControlParameters::zreadOlderForm(const juce::XmlElement& element)
{
    if (graphKind == 0)
    {
        for (int slot : { gainSlot, frequencySlot, bandSlot, bypassSlot })
            parameterIds[(size_t) slot] = readSlot(element, *slotKeys[slot]);
        bandCount = olderEqualiserBandCount;
        return;
    }

    if (! ZhasSingleBand(graphKind))
        return;

    const auto& keys = graphKind == 5 ? highPassKeys : lowPassKeys;
    parameterIds[frequencySlot] = readSlot(element, keys.frequency);
    parameterIds[slopeSlot] = readSlot(element, keys.slope);
    parameterIds[bypassSlot] = readSlot(element, keys.bypass);
    parameterIds[filterTypeSlot] = readSlot(element, keys.type);
    bandCount = 1;
}
