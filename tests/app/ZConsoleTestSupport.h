#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <array>
#include <memory>

class Console;
class ConsoleWindow;

/** Settings.xml as a returning user left it, so that a console made next starts without the
    first-run questions: the application folder exists and the start-up menu is switched as given.
    The update lists are asked of a local port nobody listens on. Message thread. */
void ZprepareConsoleSettings(bool displayStartup = false);

/** What a console of a test starts from when the test brings its own devices: the default
    settings with no Settings.xml, the real Dante layer rather than a simulation an earlier test
    installed, and no device list remembered from an earlier run. Message thread. */
void ZresetConsoleStartState();

/** A console window whose start-up has run its build state (a cold start-up in a sanitizer build
    on a loaded machine takes seconds); the update lists are asked of updateServer when one is given. */
std::unique_ptr<ConsoleWindow> ZstartedConsoleWindow(const juce::String& updateServer = {});

/** Whether the console shows its "Startup" label. */
bool ZhasStartupLabel(const Console& console);

/** The process's device network as a console of a test starts it: the device services on free
    ports of their own, since the test processes share one network namespace, and, once the console
    has gone, everything its shutdown deleted allowed back for the tests that follow. Declare it
    before the console's window. Message thread. */
class ZScopedConsoleNetwork
{
public:
    ZScopedConsoleNetwork();
    ~ZScopedConsoleNetwork();

    /** Where the Quarvine service sends its requests: a device simulator's port. Before start-up. */
    void ZsetQuarvineTCPPort(int port);

    int tolvenPort = 0;
    std::array<int, 3> quarvinePorts {};

private:
    ZScopedConsoleNetwork(const ZScopedConsoleNetwork&) = delete;
    ZScopedConsoleNetwork& operator=(const ZScopedConsoleNetwork&) = delete;
};

/** The tests of a whole console window: skipped without a display; each starts from the default
    settings and no Settings.xml (start-up reads the settings an earlier window of the process saved,
    and with them whether the log is written), with the device network of ZScopedConsoleNetwork. */
class ZConsoleWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;

    ZScopedConsoleNetwork network;
};
