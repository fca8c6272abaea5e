#pragma once

#include "dialogs/ZConsoleProjectPasswordScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

class ZProjectContainer;

/** Adds, changes or clears the open project's password: the page in a scroll window above "Ok",
    which closes with 0 as the close button and Escape do; every change is made by the page's
    buttons at once.

    The console's "Project Password ..." command shows it as dialog 7 (`ZshowForProject`). One
    instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZConsoleProjectPasswordDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsoleProjectPasswordDialog, ZConsoleDialogSlot::consoleProjectPassword>
{
public:
    static constexpr int dialogWidth = 550;
    static constexpr int dialogHeight = 150;
    static constexpr int closeCode = 0;
    static constexpr int dialogId = 7;
    static constexpr int titleTextId = 440;

    /** The page of the dialog; null while there is no dialog. */
    static ZConsoleProjectPasswordScreen* ZgetScreen() noexcept;

    /** Sets the dialog up for the project and shows it as dialog 7. */
    static void ZshowForProject(ZProjectContainer* project);

    ZConsoleProjectPasswordDialog();
    ~ZConsoleProjectPasswordDialog() override;

    /** Stores the project and refreshes the page from it. */
    void ZsetProject(ZProjectContainer* project);
    ZProjectContainer* ZgetProject() const noexcept { return project; }

    ZConsoleProjectPasswordScreen& page() const noexcept;

private:
    ZProjectContainer* project = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleProjectPasswordDialog)
};
