#pragma once

#include "dspdata/ZUniqueLogicIOBufferID.h"

/** The logic buffer allocator of Tolven-family compiles: no per-kind ranges, the empty input and
    output ids at the start S and S + 1, shared ids from S + 2. */
class ZUniqueTolvenLogicIOBufferID : public ZUniqueLogicIOBufferID
{
public:
    explicit ZUniqueTolvenLogicIOBufferID(int start);

    /** Tolven devices have no per-kind ranges: each of these logs and gives 0xFFFF. */
    juce::uint16 ZgetNextLogicInputID() override;
    juce::uint16 ZgetNextControlInputID() override;
    juce::uint16 ZgetNextLogicOutputID() override;
    juce::uint16 ZgetNextControlOutputID() override;
    juce::uint16 ZgetNextTriggerOutputID() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUniqueTolvenLogicIOBufferID)
};
