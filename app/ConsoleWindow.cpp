#include "app/ConsoleWindow.h"

#include "app/Console.h"

ConsoleWindow::ConsoleWindow()
    : juce::DocumentWindow("Zanvor Designer", juce::Colour(0xffd3d3d3), juce::DocumentWindow::allButtons, true)
{
    setResizable(true, false);
    setResizeLimits(400, 300, 8192, 8192);
    setUsingNativeTitleBar(true);

    console = std::make_unique<Console>();
    console->ZsetCommandManager(&commandManager);
    commandManager.registerAllCommandsForTarget(console.get());
    if (auto* app = juce::JUCEApplication::getInstance())
        commandManager.registerAllCommandsForTarget(app);
    // The Console takes every command, wherever the keyboard focus is; what it does not know it
    // hands on to the application.
    commandManager.setFirstCommandTarget(console.get());
    // Keys that no view took reach the window last: the menus' shortcuts.
    addKeyListener(commandManager.getKeyMappings());

    setContentNonOwned(console.get(), true);

    setMenuBar(console.get(), getLookAndFeel().getDefaultMenuBarHeight());
    console->ZsetMenuBarComponent(getMenuBarComponent());

    // A display server that has not (yet) told its monitors leaves the framework without a primary
    // display, and centring would read through its missing record: the window then takes a plain
    // area at the origin.
    if (const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        centreWithSize(primary->userArea.getWidth(), primary->userArea.getHeight());
    else
        setBounds(0, 0, 1280, 800);
    setFullScreen(true);
    setVisible(true);
}

ConsoleWindow::~ConsoleWindow()
{
    removeKeyListener(commandManager.getKeyMappings());
    commandManager.setFirstCommandTarget(nullptr);
    setMenuBar(nullptr);
    clearContentComponent();
    console.reset();
    stopTimer();
}

bool ConsoleWindow::ZsetStartupProject(const juce::StringArray& arguments)
{
    if (arguments.isEmpty() || console == nullptr)
        return false;

    const auto& path = arguments[0];
    if (! path.contains(".pjxml"))
        return false;

    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    if (! file.existsAsFile())
        return false;

    console->ZsetStartupProjectPath(path);
    return true;
}

void ConsoleWindow::ZrequestQuit()
{
    if (console != nullptr && console->ZbeginShutdown())
        startTimer(quitDelayMs);
}

void ConsoleWindow::closeButtonPressed()
{
    ZrequestQuit();
}

void ConsoleWindow::timerCallback()
{
    stopTimer();
    readyToQuit = true;

    if (ZonQuitRequest)
        ZonQuitRequest();
    else if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
