#pragma once

#include "text/ZTextLookup.h"

#include <juce_core/juce_core.h>

namespace ZCompileErrorText
{
/** The localised "Internal Error. Code=" the compile failures name their code after. */
inline constexpr int internalErrorText = 71;

/** Appends the internal-error line of a compile failure code. */
inline void ZappendInternalError(juce::String& errorText, const char* code)
{
    errorText << ZgetMessageText(internalErrorText) << code << "\n";
}
} // namespace ZCompileErrorText
