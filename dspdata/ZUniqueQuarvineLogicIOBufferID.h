#pragma once

#include "dspdata/ZUniqueLogicIOBufferID.h"

/** The logic buffer allocator of Quarvine-family compiles, laid out from the processor definition's
    MAX_LOGIC_IO (a), MAX_CONTROL_IO (b) and MAX_TRIGGER_IO (c): logic inputs 0 to a-1, logic outputs
    a to 2a-1, control inputs 2a to 2a+b-1, control outputs 2a+b to 2a+2b-1, trigger outputs
    2a+2b to 2a+2b+c-1, then the empty input and output ids and the shared range. */
class ZUniqueQuarvineLogicIOBufferID : public ZUniqueLogicIOBufferID
{
public:
    ZUniqueQuarvineLogicIOBufferID(int maxLogicIO, int maxControlIO, int maxTriggerIO);

    juce::uint16 ZgetNextLogicInputID() override;
    juce::uint16 ZgetNextControlInputID() override;
    juce::uint16 ZgetNextLogicOutputID() override;
    juce::uint16 ZgetNextControlOutputID() override;
    juce::uint16 ZgetNextTriggerOutputID() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUniqueQuarvineLogicIOBufferID)
};
