#include "dialogs/ZConsoleBOMDialog.h"

void ZConsoleBOMDialog::ZshowForProject(ZProjectContainer* project, std::unique_ptr<ZBOMExporter> exporter)
{
    zshowOverProject<ZConsoleBOMDialog>(project, std::move(exporter));
}

void ZConsoleBOMDialog::ZclearScreenForSweep()
{
    if (auto* dialog = ZgetExistingInstance())
        dialog->Zreset();
}

ZConsoleBOMDialog::ZConsoleBOMDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsoleBOMScreen>(), dialogWidth, dialogHeight, false, okCode,
                            closeCode, ZConsoleBOMScreen::initialWidth)
{
}

ZConsoleBOMDialog::~ZConsoleBOMDialog() = default;

ZConsoleBOMScreen& ZConsoleBOMDialog::page() const noexcept
{
    return static_cast<ZConsoleBOMScreen&>(zgetScreen());
}

void ZConsoleBOMDialog::ZsetProject(ZProjectContainer* project)
{
    page().ZsetProject(project);
    resized();
}

void ZConsoleBOMDialog::Zreset()
{
    page().Zreset();
}

void ZConsoleBOMDialog::resized()
{
    ZScrolledScreenDialog::resized();
    // A taller dialog gives the table the height; the page never gets shorter than its own.
    page().setSize(page().getWidth(), juce::jmax(ZConsoleBOMScreen::initialHeight, getHeight() - 54));
}

void ZConsoleBOMDialog::parentHierarchyChanged()
{
    ZScrolledScreenDialog::parentHierarchyChanged();
    if (getParentComponent() == nullptr && page().ZgetProject() != nullptr)
        page().Zreset();
}
