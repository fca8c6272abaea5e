#include "dialogs/ZConsolePresetManagerDialog.h"

#include "gui/ZDialogLook.h"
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
    dialog->ZsetProject(project, project != nullptr ? project->ZgetPresetContainer() : nullptr);
    dialog->zshowSized(dialogWidth, dialogHeight, titleTextId, dialogId);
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
