#include "dialogs/ZConsolePresetDetailDialog.h"

#include "gui/ZModalDialogWindow.h"
#include "text/ZTextLookup.h"

ZConsolePresetDetailScreen* ZConsolePresetDetailDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->page() : nullptr;
}

void ZConsolePresetDetailDialog::ZshowPreset(ZProjectContainer* project, int presetNumber)
{
    auto* dialog = ZgetInstance();
    // A window still open goes first: leaving it lets go of the rows shown before.
    dialog->ZleaveModalState();
    dialog->ZsetPreset(project, presetNumber);
    dialog->setSize(dialogWidth, dialogHeight);
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, true, dialogId);
}

ZConsolePresetDetailDialog::ZConsolePresetDetailDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsolePresetDetailScreen>(), dialogWidth, dialogHeight, false, okCode,
                            cancelResult, minimumPageWidth)
{
}

ZConsolePresetDetailDialog::~ZConsolePresetDetailDialog() = default;

ZConsolePresetDetailScreen& ZConsolePresetDetailDialog::page() const noexcept
{
    return static_cast<ZConsolePresetDetailScreen&>(zgetScreen());
}

void ZConsolePresetDetailDialog::ZsetPreset(ZProjectContainer* project, int presetNumber)
{
    page().ZsetPreset(project, presetNumber);
}

void ZConsolePresetDetailDialog::parentHierarchyChanged()
{
    ZScrolledScreenDialog::parentHierarchyChanged();
    if (getParentComponent() == nullptr && page().ZgetProject() != nullptr)
        page().ZclearValues();
}
