#include "dspdata/ZUniqueQuarvineLogicIOBufferID.h"

namespace
{
constexpr const char* quarvineLogicName = "ZUniqueQuarvineLogicIOBufferID";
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
    shared.setLayout(2 * a + 2 * b + c, quarvineLogicName);
}

juce::uint16 ZUniqueQuarvineLogicIOBufferID::ZgetNextLogicInputID()
{
    return ztakeFrom(logicInputs, quarvineLogicName, "ZgetNextLogicInputID");
}

juce::uint16 ZUniqueQuarvineLogicIOBufferID::ZgetNextControlInputID()
{
    return ztakeFrom(controlInputs, quarvineLogicName, "ZgetNextControlInputID");
}

juce::uint16 ZUniqueQuarvineLogicIOBufferID::ZgetNextLogicOutputID()
{
    return ztakeFrom(logicOutputs, quarvineLogicName, "ZgetNextLogicOutputID");
}

juce::uint16 ZUniqueQuarvineLogicIOBufferID::ZgetNextControlOutputID()
{
    return ztakeFrom(controlOutputs, quarvineLogicName, "ZgetNextControlOutputID");
}

juce::uint16 ZUniqueQuarvineLogicIOBufferID::ZgetNextTriggerOutputID()
{
    return ztakeFrom(triggerOutputs, quarvineLogicName, "ZgetNextTriggerOutputID");
}
