#pragma once

#include "gui/ZDialogScreenListener.h"
#include "gui/ZModalDialogResultListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of every dialog of the program.

    A dialog class derives from this, then from `juce::Component` (or another component class: the
    part shown with `ZshowModalDialog`), then from the listeners of its controls, and is a singleton
    made by `ZDialogSingleton` (gui/ZDialogSingleton.h). It ends itself with a result code through
    `ZcloseDialog`.

    The cancel code is what the window's close button and Escape give: never the dialog's Ok code
    (the prompts, whose Ok is 0, use 1). A dialog whose close result has a meaning of its own keeps
    0 or answers it from `ZgetCancelCode`. Message thread only. */
class ZBaseDialog : public ZDialogScreenListener
{
public:
    explicit ZBaseDialog(int cancelCode = 0);
    ~ZBaseDialog() override;

    /** Nothing here; dialogs that host a screen whose buttons end them close themselves. */
    void ZscreenResult(int code) override;

    /** The close step: the nearest dialog window around the dialog's component leaves its modal
        state with the code (when a mouse button is held, at its release), and its modal callback
        reports (dialog id of the show, code); a dialog shown in no dialog window tells its own
        listeners instead (`ZsendResultToListeners`). */
    void ZcloseDialog(int code);

    /** Calls every listener of the dialog's own list with (dialog id, code), the last registered
        first; nothing when the dialog id is 0 or below. The program's dialogs are always shown in
        a dialog window, so this list serves dialogs placed in other windows. */
    void ZsendResultToListeners(int code);

    void ZaddResultListener(ZModalDialogResultListener* listener) { resultListeners.Zadd(listener); }
    void ZremoveResultListener(ZModalDialogResultListener* listener) { resultListeners.Zremove(listener); }

    /** The code the window's close button and Escape end the dialog with. */
    virtual int ZgetCancelCode() const { return cancelCode; }

    /** The user closed the dialog's window with its close button or Escape; called before the
        window leaves its modal state. Nothing here: a dialog that holds something only while it
        is shown lets go of it. */
    virtual void ZwindowCloseRequested() {}

    /** The user asked the window to close (its close button or Escape). True when the dialog
        answers that itself, whether or not Escape closes its window: it may ask first and then
        close with `ZcloseDialog`, or stay open. False here: the window closes with the cancel code
        (Escape only where it closes the window). */
    virtual bool ZanswerCloseRequest() { return false; }

    /** The id the dialog was last shown with (-1 until then). */
    int ZgetDialogId() const noexcept { return dialogId; }
    void ZsetDialogId(int id) noexcept { dialogId = id; }

    /** The component shown for this dialog; null while the dialog is being built or destroyed. */
    juce::Component* ZgetDialogComponent();

    /** The window showing the dialog at the moment, or null. */
    juce::DialogWindow* ZgetDialogWindow();

    /** When the dialog is shown: its window leaves its modal state with the cancel code and is
        deleted at once, so no window outlives the dialog (the result still reaches the listeners,
        on the next message). A dialog deleted while shown runs this first. */
    void ZleaveModalState();

protected:
    void zsetCancelCode(int code) noexcept { cancelCode = code; }

private:
    ZModalDialogResultListenerList resultListeners;
    int dialogId = -1;
    int cancelCode = 0;

    JUCE_DECLARE_NON_COPYABLE(ZBaseDialog)
};
