#pragma once

#include <juce_core/juce_core.h>

/** The program's critical section: re-entrant, with try-enter.

    Objects that threads share guard their data with one of these. juce::CriticalSection is a
    recursive mutex on Linux, which is what the rest of the program expects (a thread that already
    holds the section may enter it again).
*/
using ZCriticalSection = juce::CriticalSection;
using ZScopedLock = juce::ScopedLock;
using ZScopedTryLock = juce::ScopedTryLock;
