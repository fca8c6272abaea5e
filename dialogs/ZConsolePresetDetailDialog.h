#pragma once

#include "dialogs/ZConsolePresetDetailScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

class ZProjectContainer;

/** The values of one project preset, read-only: the page's table in a scroll window above "Ok",
    which closes with 1; the close button and Escape give 0.

    The preset manager fills it for a preset (`ZsetPreset`) and shows it as dialog 3. One instance
    for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZConsolePresetDetailDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsolePresetDetailDialog, ZConsoleDialogSlot::consolePresetDetail>
{
public:
    static constexpr int dialogWidth = 760;
    static constexpr int dialogHeight = 580;
    static constexpr int okCode = 1;
    static constexpr int cancelResult = 0;
    static constexpr int dialogId = 3;
    static constexpr int titleTextId = 553;
    /** The page keeps this width until the dialog is wide enough for more. */
    static constexpr int minimumPageWidth = 680;

    /** The page of the dialog; null while there is no dialog. */
    static ZConsolePresetDetailScreen* ZgetScreen() noexcept;

    /** Fills the page with preset n of the project and shows the dialog as dialog 3. */
    static void ZshowPreset(ZProjectContainer* project, int presetNumber);

    ZConsolePresetDetailDialog();
    ~ZConsolePresetDetailDialog() override;

    /** The page's rows for preset n of the project (see `ZConsolePresetDetailScreen::ZsetPreset`). */
    void ZsetPreset(ZProjectContainer* project, int presetNumber);

    ZConsolePresetDetailScreen& page() const noexcept;

    /** A dialog taken out of its window lets go of the rows: they point into the devices' presets,
        which may change or go once the dialog is closed. */
    void parentHierarchyChanged() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsolePresetDetailDialog)
};
