#include "dialogs/ZConsolePresetManagerDialog.h"

#include "gui/ZDialogLook.h"
#include "gui/ZModalDialogWindow.h"
#include "model/ZProjectContainer.h"
#include "text/ZTextLookup.h"

ZConsolePresetManagerScreen* ZConsolePresetManagerDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->page() : nullptr;
}

void ZConsolePresetManagerDialog::ZshowForProject(ZProjectContainer* project)
{
    auto* dialog = ZgetInstance();
    // A window still open goes first: leaving it lets go of the project given before.
    dialog->ZleaveModalState();
    dialog->ZsetProject(project, project != nullptr ? project->ZgetPresetContainer() : nullptr);
    dialog->setSize(dialogWidth, dialogHeight);
    // Resizable for a longer look at the rows; Escape is left to the name fields and prompts.
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, false, dialogId);
}

ZConsolePresetManagerDialog::ZConsolePresetManagerDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsolePresetManagerScreen>(), dialogWidth, dialogHeight, false, doneCode,
                            doneCode, ZConsolePresetManagerScreen::screenWidth)
{
    ZgetOkButton().setButtonText(ZgetUIText(219));
    resized();
}

ZConsolePresetManagerDialog::~ZConsolePresetManagerDialog() = default;

ZConsolePresetManagerScreen& ZConsolePresetManagerDialog::page() const noexcept
{
    return static_cast<ZConsolePresetManagerScreen&>(zgetScreen());
}

void ZConsolePresetManagerDialog::ZsetProject(ZProjectContainer* newProject, ZProjectPresetContainer* newPresets)
{
    project = newProject;
    presets = newPresets;
    page().ZsetProject(project, presets);
    resized();
}

void ZConsolePresetManagerDialog::resized()
{
    ZScrolledScreenDialog::resized();
    ZgetOkButton().setBounds((getWidth() - 74) / 2, getHeight() - 44, ZDialogLook::buttonWidth,
                             ZDialogLook::buttonHeight);
}

void ZConsolePresetManagerDialog::parentHierarchyChanged()
{
    ZScrolledScreenDialog::parentHierarchyChanged();
    if (getParentComponent() == nullptr && presets != nullptr)
    {
        project = nullptr;
        presets = nullptr;
        page().ZreleaseProject();
    }
}

bool ZConsolePresetManagerDialog::zcommitOnOk()
{
    page().ZcommitFocusedName();
    return true;
}
