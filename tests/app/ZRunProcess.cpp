#include "ZRunProcess.h"

int ZrunProcess(const juce::StringArray& arguments, juce::String& output, int timeoutMs)
{
    output.clear();
    juce::ChildProcess process;
    if (! process.start(arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        output = "cannot start " + arguments[0];
        return -1;
    }

    output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish(timeoutMs))
    {
        process.kill();
        output << "\n(timed out)";
        return -1;
    }
    return static_cast<int>(process.getExitCode());
}
