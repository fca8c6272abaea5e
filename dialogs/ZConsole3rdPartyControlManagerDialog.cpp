#include "dialogs/ZConsole3rdPartyControlManagerDialog.h"

#include "gui/ZScrollWindow.h"

void ZConsole3rdPartyControlManagerDialog::ZshowForProject(ZProjectContainer* project,
                                                           std::unique_ptr<Z3rdPartyControlExporter> exporter)
{
    // Resizable, and Escape does not close it: the table is worked on at length.
    zshowOverProject<ZConsole3rdPartyControlManagerDialog>(project, std::move(exporter), true, false);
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
