#pragma once

#include "dspdata/detail/ZIOBufferAllocatorBase.h"

/** Hands out the numbered logic and control buffers of a compile: per-kind ranges for the device's
    logic, control and trigger points (Quarvine family), one shared range for everything else, and
    the two fixed ids of an unconnected input and output.

    Lives for one compile like ZUniqueAudioIOBufferID, with its own class-wide current allocator.
    0xFFFF means "no buffer"; ids of 0xFFF4 and above are never handed out. Message thread only.
*/
class ZUniqueLogicIOBufferID : public ZIOBufferAllocatorBase<ZUniqueLogicIOBufferID>
{
public:
    static constexpr const char* className = "ZUniqueLogicIOBufferID";

    virtual juce::uint16 ZgetNextLogicInputID() = 0;
    virtual juce::uint16 ZgetNextControlInputID() = 0;
    virtual juce::uint16 ZgetNextLogicOutputID() = 0;
    virtual juce::uint16 ZgetNextControlOutputID() = 0;
    virtual juce::uint16 ZgetNextTriggerOutputID() = 0;

protected:
    ZUniqueLogicIOBufferID() = default;

    ZIOBufferRange logicInputs, logicOutputs, controlInputs, controlOutputs, triggerOutputs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUniqueLogicIOBufferID)
};
