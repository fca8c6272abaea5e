#include "controlblocks/ZCTLUISLID_CComponent.h"

#include "app/ZSaturatingConversions.h"
#include "controlblocks/ZCTLRunTime.h"

using namespace ZCTLRunTime;

ZCTLUISLID_CComponent::ZCTLUISLID_CComponent() = default;
ZCTLUISLID_CComponent::~ZCTLUISLID_CComponent() = default;

void ZCTLUISLID_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    inValue = (double) ZgetStartingValue(*this, 0);
    outValue = (double) ZgetStartingValue(*this, 1);
    rangeA = (double) ZgetStartingValue(*this, 2);
    rangeB = (double) ZgetStartingValue(*this, 3);
    position = (int) ZgetStartingValue(*this, 4);
    passThrough = (int) ZgetStartingValue(*this, 5) == 1;
    inPath = ZmakeParameterPath(*this, 0);
    outPath = ZmakeParameterPath(*this, 1);
    currentPath = ZmakeParameterPath(*this, 4);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

bool ZCTLUISLID_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>&)
{
    return true;
}

int ZCTLUISLID_CComponent::ZpositionOf(double value) const
{
    if (! (value > rangeA))
        return 0;
    if (! (value < rangeB))
        return 1000;
    return ZSaturatingConversions::ZtruncateToInt32((value - rangeA) / (rangeB - rangeA) * 1000.0);
}

double ZCTLUISLID_CComponent::ZvalueOf(int at) const
{
    return rangeA + at * (rangeB - rangeA) / 1000.0;
}

void ZCTLUISLID_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const int output = ZgetOutputBuffer(0);
    const auto setOutput = [&](double value) { ZwriteOutput(values, validFlags, changedFlags, output, value); };

    bool taken = false;
    double input = 0;
    if (ZisTaken(validFlags, changedFlags, ZgetInputBuffer(0), false))
    {
        input = ZreadNumber(values, ZgetInputBuffer(0));
        inValue = input;
        Zreport(reportPaths, reportValues, inPath, ZnumberText(input));
        taken = true;
    }

    // The panel's move is told apart from the input by position, not by value: a value between two
    // per-mille steps has the position it was given yet differs from that position's value, and
    // comparing values would put the two on the output in turn for as long as the input holds.
    const double positionValue = ZvalueOf(position);
    if (ZpositionOf(outValue) != position && ! passThrough)
    {
        outValue = positionValue;
        setOutput(positionValue);
        Zreport(reportPaths, reportValues, outPath, ZnumberText(positionValue));
    }
    else if (taken)
    {
        const int inputPosition = ZpositionOf(input);
        if (! passThrough)
        {
            setOutput(input);
            outValue = input;
            Zreport(reportPaths, reportValues, outPath, ZnumberText(input));
        }
        position = inputPosition;
        Zreport(reportPaths, reportValues, currentPath, ZintegerText(inputPosition));
    }
    else if (ZisPending() && ZpositionOf(outValue) != position)
    {
        outValue = positionValue;
        setOutput(positionValue);
        Zreport(reportPaths, reportValues, outPath, ZnumberText(positionValue));
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLUISLID_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (channel != moduleChannel)
        return;

    const ZScopedLock lock(ZgetBlockLock());
    switch (parameter)
    {
        case 0: inValue = ZparseNumber(value); break;
        case 1: outValue = ZparseNumber(value); break;
        case 2: rangeA = ZparseNumber(value); break;
        case 3: rangeB = ZparseNumber(value); break;
        case 4: position = ZparseInteger(value); break;
        case 5: passThrough = ZparseLogic(value); break;
        default: return;
    }
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

int ZCTLUISLID_CComponent::ZgetPosition() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return position;
}
