#pragma once

#include "dialogs/ZConsole3rdPartyControlManagerScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

/** Every 3rd-party control name of the open project in one table: the page in a scroll window
    above "Ok" (code 1; the close button gives 0).

    The main window's command "Device 3rd Party Control Manager" shows it as dialog 8, titled UI
    text 545, Escape not closing, only while a project is open (`ZshowForProject`). One instance for
    the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZConsole3rdPartyControlManagerDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsole3rdPartyControlManagerDialog, ZConsoleDialogSlot::console3rdPartyControlManager>
{
public:
    static constexpr int dialogWidth = 940;
    static constexpr int dialogHeight = 580;
    static constexpr int okCode = 1;
    static constexpr int cancelResult = 0;
    static constexpr int dialogId = 8;
    static constexpr int titleTextId = 545;

    /** With a project: the exporter and the project go to the page and the dialog is shown as
        dialog 8. Without one nothing happens. */
    static void ZshowForProject(ZProjectContainer* project, std::unique_ptr<Z3rdPartyControlExporter> exporter);

    ZConsole3rdPartyControlManagerDialog();
    ~ZConsole3rdPartyControlManagerDialog() override;

    /** The page's project (see `ZConsole3rdPartyControlManagerScreen::ZsetProject`). */
    void ZsetProject(ZProjectContainer* project);

    ZConsole3rdPartyControlManagerScreen& page() const noexcept;

    void resized() override;
    /** A dialog taken out of its window lets go of the project: its rows point into the project's
        entries, which a project closed meanwhile would free. */
    void parentHierarchyChanged() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyControlManagerDialog)
};
