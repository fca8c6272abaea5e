#pragma once

#include "dialogs/ZConsoleGoOnlineScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

/** "Load Design to Device(s)": the go-online page in a scroll window above "Ok" (code 0: push
    what the record now says) and "Cancel" (code -1, as the window's close button and Escape:
    stay off line). The page writes the user's choices into the record it shares with the caller
    as they are made;
    Ok also stores a changed skip-Dante choice in the settings.

    One instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZConsoleGoOnlineDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsoleGoOnlineDialog, ZConsoleDialogSlot::consoleGoOnline>
{
public:
    static constexpr int dialogWidth = 900;
    static constexpr int dialogHeight = 490;
    static constexpr int okCode = 0;
    static constexpr int cancelResult = -1;
    static constexpr int titleTextId = 174;

    /** The page of the dialog; null while there is no dialog. */
    static ZConsoleGoOnlineScreen* ZgetScreen() noexcept;

    /** Sets the page up with the record and shows the dialog, resizable, with the dialog id; the
        result reaches the modal dialog result listeners. The page shares the record until the
        next showing, Ok or `ZdismissIfShowing`. */
    static void ZshowForProject(std::shared_ptr<ZGoOnlineRecord> record, int dialogId);

    /** When the dialog shows this record: the page lets go of it and the window goes with the
        cancel result (which reaches the listeners still registered). For a caller that goes
        while its dialog shows; nothing otherwise. */
    static void ZdismissIfShowing(const ZGoOnlineRecord& record);

    ZConsoleGoOnlineDialog();
    ~ZConsoleGoOnlineDialog() override;

    /** See `ZConsoleGoOnlineScreen::Zsetup`. */
    void Zsetup(std::shared_ptr<ZGoOnlineRecord> record);

    ZConsoleGoOnlineScreen& page() const noexcept;

    void resized() override;

protected:
    bool zcommitOnOk() override
    {
        page().Zapply();
        return true;
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleGoOnlineDialog)
};
