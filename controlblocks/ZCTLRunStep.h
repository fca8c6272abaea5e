#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"
#include "controlblocks/ZCTLRunTime.h"

/** One run of one block: the runner's value store, both flag arrays and the two report lists,
    seen through the block's points. Inputs and outputs are addressed by their position in the
    block's point order (the IO-buffer number of that point is looked up); a point past the 64
    that carry buffer numbers reads as the empty input buffer and writes nowhere.

    Made on the stack inside ZprocessControlModule; it holds references only. */
class ZCTLRunStep
{
public:
    ZCTLRunStep(const ZCTLCompilableComponent& stepBlock, juce::Array<juce::var>& stepValues,
                juce::Array<juce::uint8>& stepValid, juce::Array<juce::uint8>& stepChanged,
                juce::StringArray& stepPaths, juce::StringArray& stepTexts) noexcept
        : block(stepBlock), values(stepValues), valid(stepValid), changed(stepChanged), paths(stepPaths),
          texts(stepTexts)
    {
    }

    /** The input's buffer holds a value. */
    bool ZisInputValid(int input) const
    {
        return ZCTLRunTime::ZisTaken(valid, changed, block.ZgetInputBuffer(input), false);
    }

    /** The input's buffer holds a value written since the runner last cleared the changed flags. */
    bool ZisInputChanged(int input) const
    {
        return ZCTLRunTime::ZisTaken(valid, changed, block.ZgetInputBuffer(input), true);
    }

    double ZreadNumber(int input) const { return ZCTLRunTime::ZreadNumber(values, block.ZgetInputBuffer(input)); }
    bool ZreadLogic(int input) const { return ZCTLRunTime::ZreadLogic(values, block.ZgetInputBuffer(input)); }

    /** The input's bytes; false, `bytes` untouched, when its value holds none. */
    bool ZreadBytes(int input, juce::MemoryBlock& bytes) const
    {
        return ZCTLRunTime::ZreadBytes(values, block.ZgetInputBuffer(input), bytes);
    }

    /** The output's buffer holds a value (something was written to it and not taken away). */
    bool ZisOutputValid(int output) const
    {
        return ZCTLRunTime::ZisTaken(valid, changed, block.ZgetOutputBuffer(output), false);
    }

    void Zreport(const juce::String& path, const juce::String& text) const
    {
        ZCTLRunTime::Zreport(paths, texts, path, text);
    }

    /** Writes an output (value, valid and changed flags) and reports it under `path`. */
    void ZwriteOutput(int output, const juce::var& value, const juce::String& path, const juce::String& text) const
    {
        ZCTLRunTime::ZwriteOutput(values, valid, changed, block.ZgetOutputBuffer(output), value);
        Zreport(path, text);
    }

    /** Writes an output's value and valid flag; its changed flag only with `markChanged`. */
    void ZwriteOutputValue(int output, const juce::var& value, bool markChanged) const
    {
        ZCTLRunTime::ZwriteOutputValue(values, valid, changed, block.ZgetOutputBuffer(output), value, markChanged);
    }

    void ZwriteNumber(int output, double value, const juce::String& path) const
    {
        ZwriteOutput(output, value, path, ZCTLRunTime::ZnumberText(value));
    }

    void ZwriteLogic(int output, bool value, const juce::String& path) const
    {
        ZwriteOutput(output, value, path, ZCTLRunTime::ZlogicText(value));
    }

private:
    const ZCTLCompilableComponent& block;
    juce::Array<juce::var>& values;
    juce::Array<juce::uint8>& valid;
    juce::Array<juce::uint8>& changed;
    juce::StringArray& paths;
    juce::StringArray& texts;
};
