#pragma once

#include "text/ZTextLookup.h"

#include <juce_core/juce_core.h>

namespace ZCompileErrorText
{
/** The localised "Internal Error. Code=" the compile failures name their code after. */
inline constexpr int internalErrorText = 71;

/** The localised "Design is too large to fit into the device. ..." */
inline constexpr int designTooLargeText = 64;

// The localised texts of the counts above their limits.
inline constexpr int parameterCountText = 65;
inline constexpr int meterCountText = 66;
inline constexpr int reachedMaximumText = 164;

// The localised texts of a module line: "DSP module type " and " is not supported by device model ".
inline constexpr int moduleTypeText = 122;
inline constexpr int notSupportedByModelText = 123;

/** Appends the internal-error line of a compile failure code. */
inline void ZappendInternalError(juce::String& errorText, const char* code)
{
    errorText << ZgetMessageText(internalErrorText) << code << "\n";
}

/** The start of a line about one module: its name, " -- DSP module type " and its definition's
    name, both in double quotes. */
inline juce::String ZmoduleLineStart(const juce::String& moduleName, const juce::String& definitionName)
{
    return "\"" + moduleName + "\" -- " + ZgetMessageText(moduleTypeText) + "\"" + definitionName + "\"";
}

/** The line of a module the device's processor cannot run, as the validation lists it. */
inline juce::String ZunsupportedModuleLine(const juce::String& moduleName, const juce::String& definitionName)
{
    return ZmoduleLineStart(moduleName, definitionName) + ZgetMessageText(notSupportedByModelText) + "\n";
}

/** The two lines of a count above its limit: the count after its own text, then the limit after
    "reached maximum". */
inline juce::String ZlimitReachedText(int countText, juce::int64 count, juce::int64 limit)
{
    return ZgetMessageText(countText) + juce::String(count) + "\n" + ZgetMessageText(reachedMaximumText)
         + juce::String(limit) + "\n";
}
} // namespace ZCompileErrorText
