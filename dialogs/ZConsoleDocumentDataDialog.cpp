#include "dialogs/ZConsoleDocumentDataDialog.h"

ZConsoleDocumentDataScreen* ZConsoleDocumentDataDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->page() : nullptr;
}

void ZConsoleDocumentDataDialog::ZshowForProject(ZProjectContainer* project)
{
    auto* dialog = ZgetInstance();
    dialog->ZsetDocument(project, nullptr);
    dialog->zshowSized(dialogWidth, dialogHeight, titleTextId, consoleDialogId);
}

ZConsoleDocumentDataDialog::ZConsoleDocumentDataDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsoleDocumentDataScreen>(), dialogWidth, dialogHeight, true, okCode,
                            cancelResult, ZConsoleDocumentDataScreen::initialWidth - 20)
{
}

ZConsoleDocumentDataDialog::~ZConsoleDocumentDataDialog() = default;

ZConsoleDocumentDataScreen& ZConsoleDocumentDataDialog::page() const noexcept
{
    return static_cast<ZConsoleDocumentDataScreen&>(zgetScreen());
}

void ZConsoleDocumentDataDialog::ZsetDocument(ZProjectContainer* newProject, ZDocumentContainer* newDocument)
{
    project = newProject;
    document = newDocument;
    page().ZsetDocument(project, document);
    resized();
}

bool ZConsoleDocumentDataDialog::zcommitOnOk()
{
    page().ZsaveDocumentData();
    return true;
}
