#pragma once

#include "app/ZLog.h"

#include <juce_core/juce_core.h>

/** Runs one step of a transport thread (a receive cycle, a listener's call); an exception it
    throws is logged at level 1 with the given line and swallowed, so the thread goes on with its
    next step instead of ending the process. Answers false when the step threw. */
template <typename Step>
bool ZrunGuarded(const juce::String& lineOnException, Step&& step) noexcept
{
    try
    {
        step();
        return true;
    }
    catch (...)
    {
    }
    try
    {
        ZwriteLogString(ZLOG_ERROR, lineOnException);
    }
    catch (...)
    {
    }
    return false;
}
