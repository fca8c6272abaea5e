#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Shows the dialog's component in a new modal dialog window and returns at once; the caller
    never waits.

    The window has the native title bar, the framework's light grey background and no corner
    resizer, is centred on the screen, does not own the content (the dialog is a singleton that
    outlives each showing) and is deleted when it closes. When the dialog id is above 0, the
    window's close reports (dialog id, result) through `ZbroadcastModalDialogResult`; with 0 or
    below nobody is told. The window's close button, and Escape when `escapeCloses`, end it with
    the dialog's cancel code (0 for content that is no `ZBaseDialog`). The content gets the
    keyboard focus. Message thread only. */
void ZshowModalDialog(juce::Component* content, const juce::String& title, bool resizable, bool escapeCloses,
                      int dialogId);

/** The window `ZshowModalDialog` puts a dialog in: a framework dialog window whose close button
    and Escape give the content's cancel code instead of 0. */
class ZModalDialogWindow final : public juce::DialogWindow, private juce::Timer
{
public:
    /** Built from the launch options as the framework's own dialog window is, content not owned. */
    explicit ZModalDialogWindow(juce::DialogWindow::LaunchOptions& options);
    ~ZModalDialogWindow() override;

    void closeButtonPressed() override;
    bool escapeKeyPressed() override;

    /** The code that the close button and Escape end the window with. */
    int ZgetCancelCode();

    /** Leaves the modal state with the code, and while a mouse button is held (a press that ends
        the dialog, as a thumb's does) only once it comes up. The window goes with its modal state,
        and a window destroyed under a held button takes the release with it: the framework would
        then take the user's next press for part of this one and drop it. A later call before the
        release replaces the code. */
    void ZexitModalStateOnRelease(int code);

private:
    /** Whether the dialog answered the close request itself (the window then stays). */
    bool contentAnswersClose();
    void tellContentOfClose();
    void timerCallback() override;

    static constexpr juce::uint32 releaseWaitLimitMs = 30000;

    bool escapeCloses;
    int codeOnRelease = 0;
    juce::uint32 releaseWaitEnd = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZModalDialogWindow)
};
