#pragma once

#include <juce_core/juce_core.h>

/** Runs an outside program to check the program's output, and waits for it. Gives its exit code
    and its standard output and error in `output`; -1 when it cannot be started or does not end
    within the time. */
int ZrunProcess(const juce::StringArray& arguments, juce::String& output, int timeoutMs = 60000);
