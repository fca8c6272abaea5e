#pragma once

#include "dante/ZDanteListeners.h"
#include "gui/ZTooltipWindow.h"
#include "physical/devices/ZRecoveryDevice.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class ZApplicationLookAndFeels;

/** The content of the main window and the owner of the program's user interface.

    The constructor does the quick start-up steps (settings, folders, the "please wait" label); the
    slow ones run later from the Console's own timer in numbered states, so the window is on screen
    first. It is also the window's menu-bar model and the target of the program's commands.
    Message thread only.
*/
class Console final : public juce::Component,
                      public juce::MenuBarModel,
                      public juce::ApplicationCommandTarget,
                      public ZDanteSystemErrorListener,
                      private juce::Timer
{
public:
    Console();
    ~Console() override;

    /** Start-up states driven by the timer. */
    enum StartupState
    {
        startupIdle = 0,
        startupInterfaces = 1,
        startupBuild = 2,
        startupQuit = 3
    };

    /** Asks whether the program may quit now. When it agrees the shutdown label is already shown. */
    bool ZbeginShutdown();

    void ZsetCommandManager(juce::ApplicationCommandManager* manager) noexcept { commandManager = manager; }
    void ZsetMenuBarComponent(juce::Component* menuBar) noexcept { menuBarComponent = menuBar; }

    /** A project file to open once start-up has brought the services up. */
    void ZsetStartupProjectPath(const juce::String& path) { startupProjectPath = path; }
    const juce::String& ZgetStartupProjectPath() const noexcept { return startupProjectPath; }

    bool ZisStarting() const noexcept { return starting.load(); }

    /** A Dante system error: kind 1 asks whether to go on (the answer is not used), any other kind
        warns. From another thread while start-up is building it waits until the build has ended,
        and once shutdown has begun it is logged and dropped; the box is always shown on the
        message thread. */
    void ZDanteSystemError(int kind, const juce::String& text);
    void ZdanteSystemErrorHandler(std::int32_t code, const juce::String& text) override
    {
        ZDanteSystemError(code, text);
    }
    bool ZisFirstRun() const noexcept { return firstRun; }

    /** The proxy and physical device of the current USB or network recovery, outside the managers;
        the next recovery replaces them. */
    ZRecoveryDevice& ZgetRecoveryDevice() noexcept { return recoveryDevice; }

    //==============================================================================
    void resized() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected(int menuItemID, int topLevelMenuIndex) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform(const InvocationInfo& info) override;

private:
    void timerCallback() override;
    void startState(int state, int delayMs);
    void runInterfacesState();
    void runBuildState();

    /** Declared first, so that they go last: after every view and window that draws with them. */
    std::unique_ptr<ZApplicationLookAndFeels> lookAndFeels;

    /** Declared before every other member but the look-and-feels, so that it goes after them: the shared GUI resources
        and the mouse-move filter outlive every view the Console's panels hold. */
    struct SharedGUIRelease
    {
        SharedGUIRelease() = default;
        ~SharedGUIRelease();
        JUCE_DECLARE_NON_COPYABLE(SharedGUIRelease)
    };
    SharedGUIRelease sharedGUIRelease;

    int startupState = startupIdle;
    int firstView = 0;
    // Read by Dante reports on the processing thread.
    std::atomic<bool> starting { false };
    std::atomic<bool> shuttingDown { false };
    juce::WaitableEvent shutdownBegun { true };
    bool firstRun = false;
    juce::String startupProjectPath;

    std::unique_ptr<juce::Label> startupLabel;
    std::unique_ptr<juce::Label> shutdownLabel;
    ZTooltipWindow tooltipWindow { *this };

    juce::ApplicationCommandManager* commandManager = nullptr;
    juce::Component* menuBarComponent = nullptr;
    ZRecoveryDevice recoveryDevice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Console)
};
