#include "controlblocks/ZCTLStoreComponent.h"

#include "controlblocks/ZCTLRunTime.h"
#include "dspdata/ZDSPParamAddress.h"

using namespace ZCTLRunTime;

namespace
{
constexpr int logicKind = 1;
constexpr int numericKind = 2;

juce::var currentValue(const ZCompilableComponent& block, juce::uint8 moduleType, int channel, juce::uint8 parameter)
{
    juce::var value;
    block.ZgetCurrentValue(ZDSPParamAddress { moduleType, (juce::uint8) channel, 0, parameter }.ZcomputeAddress(), value);
    return value;
}
} // namespace

ZCTLStoreComponent::ZCTLStoreComponent(int kind) : valueKind(kind) {}

ZCTLStoreComponent::~ZCTLStoreComponent() = default;

bool ZCTLStoreComponent::convert(const juce::var& raw, juce::var& value) const
{
    if (valueKind == logicKind)
        value = (bool) raw;
    else if (valueKind == numericKind)
        value = (double) raw;
    else if (const auto* bytes = raw.getBinaryData())
        value = *bytes;
    else
        return false;
    return true;
}

bool ZCTLStoreComponent::same(const juce::var& a, const juce::var& b) const
{
    if (valueKind == logicKind)
        return (bool) a == (bool) b;
    if (valueKind == numericKind)
        return (double) a == (double) b;
    const auto* first = a.getBinaryData();
    const auto* second = b.getBinaryData();
    return first != nullptr && second != nullptr && *first == *second;
}

juce::String ZCTLStoreComponent::text(const juce::var& value) const
{
    if (valueKind == logicKind)
        return ZlogicText((bool) value);
    if (valueKind == numericKind)
        return ZnumberText((double) value);
    const auto* bytes = value.getBinaryData();
    return bytes != nullptr ? ZbytesText(*bytes) : juce::String();
}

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

        juce::var input, stored;
        const auto rawInput = currentValue(*this, inputModuleType, i, inputParameter);
        const auto rawStored = currentValue(*this, storedModuleType, i, storedParameter);
        if (! convert(rawInput, input))
            input = juce::MemoryBlock();
        if (valueKind == logicKind)
            stored = (int) rawStored == 1;
        else if (! convert(rawStored, stored))
            stored = juce::MemoryBlock();
        currentInputs.push_back(input);
        storedValues.push_back(stored);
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
        if (! ZisTaken(validFlags, changedFlags, buffer, true) || ! convert(ZgetValue(values, buffer), value)
            || same(value, currentInputs[i]))
            continue;

        currentInputs[i] = value;
        Zreport(reportPaths, reportValues, inputPaths[(int) i], text(value));
        storedValues[i] = value;
        Zreport(reportPaths, reportValues, storedPaths[(int) i], text(value));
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

    if (valueKind == logicKind)
        storedValues[channel] = ZparseInteger(value) == 1;
    else if (valueKind == numericKind)
        storedValues[channel] = ZparseNumber(value);
    else
        storedValues[channel] = ZparseBytes(value);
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
