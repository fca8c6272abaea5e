#include "dspdata/ZUniqueQuarvineLogicIOBufferID.h"

namespace
{
constexpr const char* ownName = "ZUniqueQuarvineLogicIOBufferID";
} // namespace

ZUniqueQuarvineLogicIOBufferID::ZUniqueQuarvineLogicIOBufferID(int maxLogicIO, int maxControlIO, int maxTriggerIO)
{
    // Counted in int, not wrapped at 16 bits (see the audio allocator).
    const int a = juce::jmax(0, maxLogicIO);
    const int b = juce::jmax(0, maxControlIO);
    const int c = juce::jmax(0, maxTriggerIO);

    logicInputs.setRange(0, a);
    logicOutputs.setRange(a, a);
    controlInputs.setRange(2 * a, b);
    controlOutputs.setRange(2 * a + b, b);
    triggerOutputs.setRange(2 * a + 2 * b, c);
    shared.setLayout(2 * a + 2 * b + c, ownName);
}

juce::uint16 ZUniqueQuarvineLogicIOBufferID::ZgetNextLogicInputID()
{
    return ztakeFrom(logicInputs, ownName, "ZgetNextLogicInputID");
}

juce::uint16 ZUniqueQuarvineLogicIOBufferID::ZgetNextControlInputID()
{
    return ztakeFrom(controlInputs, ownName, "ZgetNextControlInputID");
}

juce::uint16 ZUniqueQuarvineLogicIOBufferID::ZgetNextLogicOutputID()
{
    return ztakeFrom(logicOutputs, ownName, "ZgetNextLogicOutputID");
}

juce::uint16 ZUniqueQuarvineLogicIOBufferID::ZgetNextControlOutputID()
{
    return ztakeFrom(controlOutputs, ownName, "ZgetNextControlOutputID");
}

juce::uint16 ZUniqueQuarvineLogicIOBufferID::ZgetNextTriggerOutputID()
{
    return ztakeFrom(triggerOutputs, ownName, "ZgetNextTriggerOutputID");
}
