#pragma once

#include <juce_core/juce_core.h>

/** Runs an outside program, waits for it (bounded) and returns what it wrote to stdout and stderr.
    exitCode is 255 when the program could not be started or did not end in time. */
juce::String ZrunTool(const juce::StringArray& arguments, juce::uint32& exitCode, int timeoutMs = 20000);

/** Runs Debian's python3 with a script; the script's output, trimmed. */
juce::String ZrunPython(const juce::String& script, juce::uint32& exitCode);
