#pragma once

#include "app/ZTextUtilities.h"
#include "model/ZModelTestSupport.h"

#include <juce_core/juce_core.h>

#include <string>

/** Helpers shared by the tests of the generic protocol records. */
namespace ZProtocolTest
{
/** What a record's writer puts into a stream (ZsaveXML(stream, extra...)). */
template <typename Record, typename... Extra>
std::string written(const Record& record, const Extra&... extra)
{
    juce::MemoryOutputStream stream;
    if (! record.ZsaveXML(stream, extra...))
        return "<refused/>";
    return stream.toString().toStdString();
}

/** The bytes as blank-separated lower-case hex pairs, for readable comparisons. */
inline std::string hexOf(const juce::MemoryBlock& block)
{
    return ZgetHexBytesText((int) block.getSize(), block.getData()).toStdString();
}

} // namespace ZProtocolTest
