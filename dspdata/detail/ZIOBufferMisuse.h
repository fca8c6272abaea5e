#pragma once

#include "dspdata/detail/ZIOBufferIDSet.h"

/** A per-kind getter on an allocator whose family has no per-kind ranges: logged, no buffer. */
inline juce::uint16 ZrefusePerKindIOBufferID(const char* className, const char* operation)
{
    ZwriteLogString(ZLOG_ERROR, juce::String(className) + "::" + operation + ": Should not be called. Error");
    return ZIOBufferRange::noBuffer;
}
