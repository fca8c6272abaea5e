#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Console;

/** The main window. Its only content is the Console, which is also its menu-bar model.

    Quitting takes two steps: the Console is asked (ZrequestQuit); when it agrees, a 50 ms timer lets
    its shutdown label paint, then sets the ready-to-quit flag and repeats the application's quit
    request, which now ends the message loop. Message thread only.
*/
class ConsoleWindow final : public juce::DocumentWindow,
                            private juce::Timer
{
public:
    ConsoleWindow();
    ~ConsoleWindow() override;

    /** Remembers a project file named as the first argument: it must contain ".pjxml"
        (case-sensitive) and name an existing file. True when the path was handed to the Console. */
    bool ZsetStartupProject(const juce::StringArray& arguments);

    /** First step of quitting: asks the Console and starts the 50 ms timer when it agrees. */
    void ZrequestQuit();

    bool ZisReadyToQuit() const noexcept { return readyToQuit; }

    Console* ZgetConsole() const noexcept { return console.get(); }
    juce::ApplicationCommandManager& ZgetCommandManager() noexcept { return commandManager; }

    /** What the timer calls to repeat the quit request; the application's systemRequestedQuit by
        default. Tests replace it. */
    std::function<void()> ZonQuitRequest;

    void closeButtonPressed() override;

    static constexpr int quitDelayMs = 50;

private:
    void timerCallback() override;

    juce::ApplicationCommandManager commandManager;
    std::unique_ptr<Console> console;
    bool readyToQuit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConsoleWindow)
};
