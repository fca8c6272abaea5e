#pragma once

#include "text/ZTextLookup.h"

#include <juce_core/juce_core.h>

namespace ZCompileErrorText
{
/** The localised "Internal Error. Code=" the compile failures name their code after. */
inline constexpr int internalErrorText = 71;

/** The localised "Design is too large to fit into the device. ..." */
inline constexpr int designTooLargeText = 64;

/** Appends the internal-error line of a compile failure code. */
inline void ZappendInternalError(juce::String& errorText, const char* code)
{
    errorText << ZgetMessageText(internalErrorText) << code << "\n";
}
} // namespace ZCompileErrorText
