#include "dialogs/ZConsole3rdPartyControlManagerDialog.h"

#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

void ZConsole3rdPartyControlManagerDialog::ZshowForProject(ZProjectContainer* project,
                                                           std::unique_ptr<Z3rdPartyControlExporter> exporter)
{
    if (project == nullptr)
        return;
    auto* dialog = ZgetInstance();
    // A window still open goes first: leaving it lets go of the project given before.
    dialog->ZleaveModalState();
    dialog->ZsetExporter(std::move(exporter));
    dialog->ZsetProject(project);
    dialog->setSize(dialogWidth, dialogHeight);
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, false, dialogId);
}

ZConsole3rdPartyControlManagerDialog::ZConsole3rdPartyControlManagerDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsole3rdPartyControlManagerScreen>(), dialogWidth, dialogHeight, false,
                            okCode, cancelResult)
{
}

ZConsole3rdPartyControlManagerDialog::~ZConsole3rdPartyControlManagerDialog() = default;

ZConsole3rdPartyControlManagerScreen& ZConsole3rdPartyControlManagerDialog::page() const noexcept
{
    return static_cast<ZConsole3rdPartyControlManagerScreen&>(zgetScreen());
}

void ZConsole3rdPartyControlManagerDialog::ZsetProject(ZProjectContainer* project)
{
    page().ZsetProject(project);
}

void ZConsole3rdPartyControlManagerDialog::ZsetExporter(std::unique_ptr<Z3rdPartyControlExporter> exporter)
{
    page().ZsetExporter(std::move(exporter));
}

void ZConsole3rdPartyControlManagerDialog::resized()
{
    ZScrolledScreenDialog::resized();
    // A taller dialog gives the table the height; the page never gets shorter than its own.
    page().setSize(page().getWidth(),
                   juce::jmax(ZConsole3rdPartyControlManagerScreen::initialHeight, getHeight() - 54));
}

void ZConsole3rdPartyControlManagerDialog::parentHierarchyChanged()
{
    ZScrolledScreenDialog::parentHierarchyChanged();
    if (getParentComponent() == nullptr && page().ZgetModel().ZgetProject() != nullptr)
        page().ZsetProject(nullptr);
}
