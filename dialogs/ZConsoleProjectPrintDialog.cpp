#include "dialogs/ZConsoleProjectPrintDialog.h"

void ZConsoleProjectPrintDialog::ZshowForProject(ZProjectContainer* project,
                                                 std::unique_ptr<ZProjectDrawingExporter> exporter)
{
    zshowOverProject<ZConsoleProjectPrintDialog>(project, std::move(exporter));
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
