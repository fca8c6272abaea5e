#include "dialogs/ZConsoleProjectPrintDialog.h"

#include "platform/ZThreadCheck.h"

void ZConsoleProjectPrintDialog::ZshowForProject(ZProjectContainer* project,
                                                 std::unique_ptr<ZProjectDrawingExporter> exporter)
{
    ZASSERT_MESSAGE_THREAD();
    if (project == nullptr)
        return;
    auto* dialog = ZgetInstance();
    // A dialog still shown leaves its window first: leaving lets go of the project set below.
    dialog->ZleaveModalState();
    dialog->page().ZsetExporter(std::move(exporter));
    dialog->ZsetProject(project);
    dialog->zshowSized(dialogWidth, dialogHeight, titleTextId, dialogId);
}

void ZConsoleProjectPrintDialog::ZclearScreenForSweep()
{
    if (auto* dialog = ZgetExistingInstance())
        dialog->page().ZclearDrawings();
}

ZConsoleProjectPrintDialog::ZConsoleProjectPrintDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsoleProjectPrintScreen>(), dialogWidth, dialogHeight, false, okCode,
                            closeCode, ZConsoleProjectPrintScreen::initialWidth - 20)
{
}

ZConsoleProjectPrintDialog::~ZConsoleProjectPrintDialog()
{
    page().ZclearDrawings();
}

ZConsoleProjectPrintScreen& ZConsoleProjectPrintDialog::page() const noexcept
{
    return static_cast<ZConsoleProjectPrintScreen&>(zgetScreen());
}

void ZConsoleProjectPrintDialog::ZsetProject(ZProjectContainer* project)
{
    page().ZsetProject(project);
    resized();
}

bool ZConsoleProjectPrintDialog::zcommitOnOk()
{
    page().ZclearDrawings();
    return true;
}

void ZConsoleProjectPrintDialog::parentHierarchyChanged()
{
    ZScrolledScreenDialog::parentHierarchyChanged();
    if (getParentComponent() == nullptr && page().ZgetNumDrawings() > 0)
        page().ZclearDrawings();
}
