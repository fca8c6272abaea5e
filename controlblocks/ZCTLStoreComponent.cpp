#include "controlblocks/ZCTLStoreComponent.h"

#include "controlblocks/ZCTLRunTime.h"
#include "controlblocks/ZCTLValueKind.h"
#include "dspdata/ZDSPParamAddress.h"

using namespace ZCTLRunTime;

namespace
{
juce::var currentValue(const ZCompilableComponent& block, juce::uint8 moduleType, int channel, juce::uint8 parameter)
{
    juce::var value;
    block.ZgetCurrentValue(ZDSPParamAddress { moduleType, (juce::uint8) channel, 0, parameter }.ZcomputeAddress(), value);
    return value;
}
} // namespace

ZCTLStoreComponent::ZCTLStoreComponent(int kind) : valueKind(kind) {}

ZCTLStoreComponent::~ZCTLStoreComponent() = default;

void ZCTLStoreComponent::releaseState()
{
    running = false;
    currentInputs.clear();
    storedValues.clear();
    inputPaths.clear();
    storedPaths.clear();
}

void ZCTLStoreComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    releaseState();

    const auto name = ZgetDefinitionName();
    const int channels = juce::jmin(maxBufferedPoints, ZgetNumInputPoints());
    for (int i = 0; i < channels; ++i)
    {
        inputPaths.add(ZmakeControlPath(name, ZgetCompID(), inputModuleType, (juce::uint8) i, inputParameter));
        storedPaths.add(ZmakeControlPath(name, ZgetCompID(), storedModuleType, (juce::uint8) i, storedParameter));

        currentInputs.push_back(
            ZCTLValueKind::ZstateFromStored(valueKind, currentValue(*this, inputModuleType, i, inputParameter)));
        storedValues.push_back(
            ZCTLValueKind::ZsettingFromStored(valueKind, currentValue(*this, storedModuleType, i, storedParameter)));
    }
    running = true;
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLStoreComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    releaseState();
}

void ZCTLStoreComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                               juce::Array<juce::uint8>& changedFlags, void* unused,
                                               juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const int outputs = ZgetNumOutputPoints();
    for (size_t i = 0; i < currentInputs.size(); ++i)
    {
        const int buffer = ZgetInputBuffer((int) i);
        juce::var value;
        if (! ZisTaken(validFlags, changedFlags, buffer, true)
            || ! ZCTLValueKind::Zconvert(valueKind, ZgetValue(values, buffer), value)
            || ZCTLValueKind::Zsame(valueKind, value, currentInputs[i]))
            continue;

        currentInputs[i] = value;
        const auto text = ZCTLValueKind::Ztext(valueKind, value);
        Zreport(reportPaths, reportValues, inputPaths[(int) i], text);
        storedValues[i] = value;
        Zreport(reportPaths, reportValues, storedPaths[(int) i], text);
        if ((int) i < outputs)
            ZwriteOutput(values, validFlags, changedFlags, ZgetOutputBuffer((int) i), value);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLStoreComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                 const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (! running || parameter != storedParameter || channel >= ZgetNumOutputPoints()
        || (size_t) channel >= storedValues.size())
        return;

    storedValues[channel] = ZCTLValueKind::ZparseSetting(valueKind, value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

juce::var ZCTLStoreComponent::ZgetCurrentInputValue(int channel) const
{
    const ZScopedLock lock(ZgetBlockLock());
    return juce::isPositiveAndBelow(channel, (int) currentInputs.size()) ? currentInputs[(size_t) channel] : juce::var();
}

juce::var ZCTLStoreComponent::ZgetStoredValue(int channel) const
{
    const ZScopedLock lock(ZgetBlockLock());
    return juce::isPositiveAndBelow(channel, (int) storedValues.size()) ? storedValues[(size_t) channel] : juce::var();
}

bool ZCTLStoreComponent::ZisRunning() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return running;
}
