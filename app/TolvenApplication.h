#pragma once

#include "app/ZURLOpening.h"
#include "gui/ZAlertWindows.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ConsoleWindow;

/** The application object: installs the alert windows, creates the main window, hands it the
    command-line project and runs the two-step quit handshake (the Console is asked first; the
    window quits 50 ms later).
    Message thread only. */
class TolvenApplication final : public juce::JUCEApplication
{
public:
    TolvenApplication();
    ~TolvenApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String& commandLine) override;
    void systemRequestedQuit() override;
    void memoryWarningReceived() override;
    bool backButtonPressed() override;

private:
    ZAlertWindows alertWindows;
    ZDesktopURLOpener urlOpener;
    std::unique_ptr<ConsoleWindow> mainWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvenApplication)
};
