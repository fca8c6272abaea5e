#pragma once

#include "dialogs/ZConsolePresetManagerScreen.h"
#include "dialogs/detail/ZScrolledScreenDialog.h"
#include "gui/ZDialogSingleton.h"

class ZProjectContainer;
class ZProjectPresetContainer;

/** The project's presets: the page of rows in a scroll window above "Done", which closes with 0
    as the close button and Escape do; every change is made by the rows at once.

    One instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZConsolePresetManagerDialog final
    : public ZScrolledScreenDialog,
      public ZDialogSingleton<ZConsolePresetManagerDialog, ZConsoleDialogSlot::consolePresetManager>
{
public:
    static constexpr int dialogWidth = 670;
    static constexpr int dialogHeight = 400;
    static constexpr int doneCode = 0;
    static constexpr int dialogId = 5;
    static constexpr int titleTextId = 237;

    /** The page of the dialog; null while there is no dialog. */
    static ZConsolePresetManagerScreen* ZgetScreen() noexcept;

    /** Sets the dialog up for the project and its presets and shows it as dialog 5: resizable,
        Escape not closing. */
    static void ZshowForProject(ZProjectContainer* project);

    ZConsolePresetManagerDialog();
    ~ZConsolePresetManagerDialog() override;

    /** Stores both and refreshes the rows from them. */
    void ZsetProject(ZProjectContainer* project, ZProjectPresetContainer* presets);

    ZConsolePresetManagerScreen& page() const noexcept;

    void resized() override;
    /** A dialog taken out of its window lets go of the project (see
        `ZConsolePresetManagerScreen::ZreleaseProject`). */
    void parentHierarchyChanged() override;

protected:
    /** "Done" takes the name being typed, as leaving the field would. */
    bool zcommitOnOk() override;

private:
    ZProjectContainer* project = nullptr;
    ZProjectPresetContainer* presets = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsolePresetManagerDialog)
};
