#include "dialogs/ZConsoleProjectPasswordDialog.h"

ZConsoleProjectPasswordScreen* ZConsoleProjectPasswordDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->page() : nullptr;
}

void ZConsoleProjectPasswordDialog::ZshowForProject(ZProjectContainer* project)
{
    auto* dialog = ZgetInstance();
    dialog->ZsetProject(project);
    dialog->zshowSized(dialogWidth, dialogHeight, titleTextId, dialogId);
}

ZConsoleProjectPasswordDialog::ZConsoleProjectPasswordDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsoleProjectPasswordScreen>(), dialogWidth, dialogHeight, false,
                            closeCode, closeCode, ZConsoleProjectPasswordScreen::initialWidth - 20)
{
}

ZConsoleProjectPasswordDialog::~ZConsoleProjectPasswordDialog() = default;

ZConsoleProjectPasswordScreen& ZConsoleProjectPasswordDialog::page() const noexcept
{
    return static_cast<ZConsoleProjectPasswordScreen&>(zgetScreen());
}

void ZConsoleProjectPasswordDialog::ZsetProject(ZProjectContainer* newProject)
{
    project = newProject;
    page().ZsetProject(project);
    resized();
}
