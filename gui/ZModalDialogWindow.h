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
class ZModalDialogWindow final : public juce::DialogWindow
{
public:
    /** Built from the launch options as the framework's own dialog window is, content not owned. */
    explicit ZModalDialogWindow(juce::DialogWindow::LaunchOptions& options);
    ~ZModalDialogWindow() override;

    void closeButtonPressed() override;
    bool escapeKeyPressed() override;

    /** The code that the close button and Escape end the window with. */
    int ZgetCancelCode();

private:
    void tellContentOfClose();

    bool escapeCloses;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZModalDialogWindow)
};
