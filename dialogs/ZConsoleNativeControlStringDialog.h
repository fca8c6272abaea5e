#pragma once

#include "dialogs/ZConsoleNativeControlStringScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

/** The native command strings of a control: the page in a scroll window above "Ok", which closes
    with 1 as the close button and Escape do; the dialog only displays.

    The control views ask for it as dialog 6, titled UI text 660, after `ZsetControl`
    (`ZshowForControl` does both). One instance for the run (`ZgetInstance`), deleted by the dialog
    sweep. Message thread only. */
class ZConsoleNativeControlStringDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsoleNativeControlStringDialog, ZConsoleDialogSlot::consoleNativeControlString>
{
public:
    static constexpr int dialogWidth = 600;
    static constexpr int dialogHeight = 340;
    static constexpr int okCode = 1;
    static constexpr int dialogId = 6;
    static constexpr int titleTextId = 660;

    /** The page of the dialog; null while there is no dialog. */
    static ZConsoleNativeControlStringScreen* ZgetScreen() noexcept;

    /** Sets the dialog up for the control and shows it as dialog 6. */
    static void ZshowForControl(ZControlBaseComponent* control);

    ZConsoleNativeControlStringDialog();
    ~ZConsoleNativeControlStringDialog() override;

    /** See `ZConsoleNativeControlStringScreen::ZsetControl`. */
    void ZsetControl(ZControlBaseComponent* control);

    ZConsoleNativeControlStringScreen& page() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleNativeControlStringDialog)
};
