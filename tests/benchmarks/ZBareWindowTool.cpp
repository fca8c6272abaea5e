// A bare framework window, full screen with a menu-bar row like the program's main window, for the
// start-up comparison of scripts/startup-speed.sh: the time the framework alone needs from process
// start to a window on the screen.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class BareWindow final : public juce::DocumentWindow
{
public:
    BareWindow() : juce::DocumentWindow("Bare Window", juce::Colour(0xffd3d3d3), juce::DocumentWindow::allButtons, true)
    {
        setUsingNativeTitleBar(true);
        setResizable(true, false);
        if (const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            centreWithSize(primary->userArea.getWidth(), primary->userArea.getHeight());
        else
            setBounds(0, 0, 1280, 800);
        setFullScreen(true);
        setVisible(true);
    }

    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
};

class BareWindowApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "BareWindow"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String&) override { window = std::make_unique<BareWindow>(); }
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<BareWindow> window;
};
} // namespace

START_JUCE_APPLICATION(BareWindowApplication)
