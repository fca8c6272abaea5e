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

/** Appends the internal-error line of a compile failure code. */
inline void ZappendInternalError(juce::String& errorText, const char* code)
{
    errorText << ZgetMessageText(internalErrorText) << code << "\n";
}

/** The two lines of a count above its limit: the count after its own text, then the limit after
    "reached maximum". */
inline juce::String ZlimitReachedText(int countText, juce::int64 count, juce::int64 limit)
{
    return ZgetMessageText(countText) + juce::String(count) + "\n" + ZgetMessageText(reachedMaximumText)
         + juce::String(limit) + "\n";
}
} // namespace ZCompileErrorText
