#include "ZRunTool.h"

juce::String ZrunTool(const juce::StringArray& arguments, juce::uint32& exitCode, int timeoutMs)
{
    exitCode = 255;
    juce::ChildProcess process;
    if (! process.start(arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return {};

    const auto output = process.readAllProcessOutput();
    if (process.waitForProcessToFinish(timeoutMs))
        exitCode = process.getExitCode();
    return output;
}

juce::String ZrunPython(const juce::String& script, juce::uint32& exitCode)
{
    return ZrunTool({ "/usr/bin/python3", "-c", script }, exitCode).trim();
}
