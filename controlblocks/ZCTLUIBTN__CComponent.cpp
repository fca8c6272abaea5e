#include "controlblocks/ZCTLUIBTN__CComponent.h"

#include "controlblocks/ZCTLRunTime.h"

using namespace ZCTLRunTime;

ZCTLUIBTN__CComponent::ZCTLUIBTN__CComponent() = default;
ZCTLUIBTN__CComponent::~ZCTLUIBTN__CComponent() = default;

void ZCTLUIBTN__CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    inState = (bool) ZgetStartingValue(*this, 0);
    outState = (bool) ZgetStartingValue(*this, 1);
    buttonType = (int) ZgetStartingValue(*this, 2);
    currentState = (bool) ZgetStartingValue(*this, 3);
    passThrough = (int) ZgetStartingValue(*this, 4) == 1;
    inPath = ZmakeParameterPath(*this, 0);
    outPath = ZmakeParameterPath(*this, 1);
    currentPath = ZmakeParameterPath(*this, 3);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

bool ZCTLUIBTN__CComponent::ZneedsProcessing(const juce::Array<juce::uint8>&)
{
    return true;
}

void ZCTLUIBTN__CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const int output = ZgetOutputBuffer(0);
    const auto setOutput = [&](bool state) { ZwriteOutput(values, validFlags, changedFlags, output, state); };

    bool taken = false, input = false;
    if (ZisTaken(validFlags, changedFlags, ZgetInputBuffer(0), false))
    {
        input = ZreadLogic(values, ZgetInputBuffer(0));
        inState = input;
        Zreport(reportPaths, reportValues, inPath, ZlogicText(input));
        taken = true;
    }

    if (currentState != outState && ! passThrough)
    {
        setOutput(currentState);
        outState = currentState;
        Zreport(reportPaths, reportValues, outPath, ZlogicText(outState));
    }
    else if (taken)
    {
        if (! passThrough)
        {
            setOutput(input);
            if (input != outState)
            {
                outState = input;
                Zreport(reportPaths, reportValues, outPath, ZlogicText(input));
            }
        }
        currentState = input;
        Zreport(reportPaths, reportValues, currentPath, ZlogicText(input));
    }
    else if (ZisPending())
    {
        setOutput(currentState);
        outState = currentState;
        Zreport(reportPaths, reportValues, outPath, ZlogicText(outState));
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLUIBTN__CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (channel != moduleChannel)
        return;

    const ZScopedLock lock(ZgetBlockLock());
    switch (parameter)
    {
        case 0: inState = ZparseLogic(value); break;
        case 1: outState = ZparseLogic(value); break;
        case 2: buttonType = ZparseInteger(value); break;
        case 3: currentState = ZparseLogic(value); break;
        case 4: passThrough = ZparseLogic(value); break;
        default: return;
    }
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

bool ZCTLUIBTN__CComponent::ZgetOutState() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return outState;
}

bool ZCTLUIBTN__CComponent::ZgetCurrentState() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return currentState;
}
