#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"

#include "dspdata/detail/ZIOBufferMisuse.h"

namespace
{
constexpr const char* tolvenLogicName = "ZUniqueTolvenLogicIOBufferID";
} // namespace

ZUniqueTolvenLogicIOBufferID::ZUniqueTolvenLogicIOBufferID(int start)
{
    shared.setLayout(start, tolvenLogicName);
}

juce::uint16 ZUniqueTolvenLogicIOBufferID::ZgetNextLogicInputID()
{
    return ZrefusePerKindIOBufferID(tolvenLogicName, "ZgetNextLogicInputID");
}

juce::uint16 ZUniqueTolvenLogicIOBufferID::ZgetNextControlInputID()
{
    return ZrefusePerKindIOBufferID(tolvenLogicName, "ZgetNextControlInputID");
}

juce::uint16 ZUniqueTolvenLogicIOBufferID::ZgetNextLogicOutputID()
{
    return ZrefusePerKindIOBufferID(tolvenLogicName, "ZgetNextLogicOutputID");
}

juce::uint16 ZUniqueTolvenLogicIOBufferID::ZgetNextControlOutputID()
{
    return ZrefusePerKindIOBufferID(tolvenLogicName, "ZgetNextControlOutputID");
}

juce::uint16 ZUniqueTolvenLogicIOBufferID::ZgetNextTriggerOutputID()
{
    return ZrefusePerKindIOBufferID(tolvenLogicName, "ZgetNextTriggerOutputID");
}
