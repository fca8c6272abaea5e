#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

/** A device simulator from tests/sim/ (Python 3, standard library) run as a child process for the
    lifetime of the object. The simulator prints "READY <port>" once it listens; what it prints
    after that (lines such as "REQUEST <hex>") is read back with ZreadLines. Closing its standard
    input asks it to end; it is terminated when it does not within a second.
*/
class ZSimulatorProcess
{
public:
    /** Starts tests/sim/<script> with the arguments and waits up to timeoutMs for its READY line. */
    ZSimulatorProcess(const juce::String& script, const juce::StringArray& arguments, int timeoutMs = 10000);
    ~ZSimulatorProcess();

    bool ZisReady() const noexcept { return port > 0; }
    int ZgetPort() const noexcept { return port; }
    /** What it printed before it failed to get ready (for the failure message). */
    const std::string& ZgetStartOutput() const noexcept { return startOutput; }

    /** Writes one line (a newline is added) to the simulator's standard input; false when it could
        not be written whole. */
    bool ZwriteLine(const std::string& line);

    /** The lines printed since the READY line, waiting up to timeoutMs until at least minimum came. */
    std::vector<std::string> ZreadLines(size_t minimum = 0, int timeoutMs = 5000);

    /** The first line after the first skip lines that start with the prefix, waiting up to timeoutMs;
        empty when none came. */
    std::string ZwaitForLine(const std::string& prefix, int timeoutMs = 10000, size_t skip = 0);
    /** Every line so far that starts with the prefix. */
    std::vector<std::string> ZlinesStartingWith(const std::string& prefix);

private:
    bool readLine(std::string& line, int timeoutMs);

    int pid = -1;
    int input = -1;
    int output = -1;
    int port = 0;
    std::string pending, startOutput;
    std::vector<std::string> lines;

    JUCE_DECLARE_NON_COPYABLE(ZSimulatorProcess)
};
