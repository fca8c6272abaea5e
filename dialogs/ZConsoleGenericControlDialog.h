#pragma once

#include "dialogs/ZConsoleGenericControlScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

/** A control's binding to another maker's device through a generic protocol: the page in a
    scroll window above "Ok" (code 0: the edited binding is copied into the control's parameter)
    and "Cancel" (code 1, as the close button and Escape: nothing changed).

    The control views ask for it as dialog 5, titled UI text 427, after `ZsetControl`
    (`ZshowForControl` does both). One instance for the run (`ZgetInstance`), deleted by the dialog
    sweep. Message thread only. */
class ZConsoleGenericControlDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsoleGenericControlDialog, ZConsoleDialogSlot::consoleGenericControl>
{
public:
    static constexpr int dialogWidth = 845;
    static constexpr int dialogHeight = 610;
    static constexpr int okCode = 0;
    static constexpr int dialogId = 5;
    static constexpr int titleTextId = 427;

    /** The page of the dialog; null while there is no dialog. */
    static ZConsoleGenericControlScreen* ZgetScreen() noexcept;

    /** Sets the dialog up for the control's generic parameter and shows it as dialog 5; the
        result reaches the modal dialog result listeners. */
    static void ZshowForControl(ZControlBaseComponent* control, ZDSPGenericParameterID* parameter);

    ZConsoleGenericControlDialog();
    ~ZConsoleGenericControlDialog() override;

    /** See `ZConsoleGenericControlScreen::ZsetControl`. */
    void ZsetControl(ZControlBaseComponent* control, ZDSPGenericParameterID* parameter);
    /** What Ok does after the focused field's text was taken. */
    void ZcommitParameter() { page().ZcommitParameter(); }

    ZConsoleGenericControlScreen& page() const noexcept;

protected:
    bool zcommitOnOk() override
    {
        ZcommitParameter();
        return true;
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleGenericControlDialog)
};
