#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"

#include "dspdata/detail/ZIOBufferMisuse.h"

namespace
{
constexpr const char* ownName = "ZUniqueTolvenLogicIOBufferID";
} // namespace

ZUniqueTolvenLogicIOBufferID::ZUniqueTolvenLogicIOBufferID(int start)
{
    shared.setLayout(start, ownName);
}

juce::uint16 ZUniqueTolvenLogicIOBufferID::ZgetNextLogicInputID()
{
    return ZrefusePerKindIOBufferID(ownName, "ZgetNextLogicInputID");
}

juce::uint16 ZUniqueTolvenLogicIOBufferID::ZgetNextControlInputID()
{
    return ZrefusePerKindIOBufferID(ownName, "ZgetNextControlInputID");
}

juce::uint16 ZUniqueTolvenLogicIOBufferID::ZgetNextLogicOutputID()
{
    return ZrefusePerKindIOBufferID(ownName, "ZgetNextLogicOutputID");
}

juce::uint16 ZUniqueTolvenLogicIOBufferID::ZgetNextControlOutputID()
{
    return ZrefusePerKindIOBufferID(ownName, "ZgetNextControlOutputID");
}

juce::uint16 ZUniqueTolvenLogicIOBufferID::ZgetNextTriggerOutputID()
{
    return ZrefusePerKindIOBufferID(ownName, "ZgetNextTriggerOutputID");
}
