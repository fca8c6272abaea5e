#pragma once

#include "dialogs/ZConsole3rdPartyControlConfigScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

/** The name under which a control's DSP parameter is published to outside control systems: the
    page in a scroll window above "Ok" (the name is created, renamed or removed; code 1, and the
    dialog stays open when nothing was applied) and "Cancel" (code 0, as the close button and
    Escape).

    The control views ask for it as dialog 2 (create a name) or 3 (change it), titled UI text 477,
    Escape closing (`ZshowForControl`). One instance for the run (`ZgetInstance`), deleted by the
    dialog sweep. Message thread only. */
class ZConsole3rdPartyControlConfigDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsole3rdPartyControlConfigDialog, ZConsoleDialogSlot::console3rdPartyControlConfig>
{
public:
    static constexpr int dialogWidth = 600;
    static constexpr int dialogHeight = 380;
    static constexpr int okCode = Z3rdPartyControlConfigModel::resultApplied;
    static constexpr int cancelResult = Z3rdPartyControlConfigModel::resultCancel;
    static constexpr int createDialogId = 2;
    static constexpr int changeDialogId = 3;
    static constexpr int titleTextId = 477;

    /** Fills the page from the control and shows the dialog as dialog 3 (`change`) or 2. */
    static void ZshowForControl(ZControlBaseComponent* control, bool change);

    ZConsole3rdPartyControlConfigDialog();
    ~ZConsole3rdPartyControlConfigDialog() override;

    ZConsole3rdPartyControlConfigScreen& page() const noexcept;

    /** 0 acts as a click on Ok, 3 as one on Cancel; the page's `appliedCode` closes as Ok does,
        the name being applied already. Other codes are ignored. */
    void ZscreenResult(int code) override;

protected:
    bool zcommitOnOk() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyControlConfigDialog)
};
