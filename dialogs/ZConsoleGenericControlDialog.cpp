#include "dialogs/ZConsoleGenericControlDialog.h"

ZConsoleGenericControlScreen* ZConsoleGenericControlDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->page() : nullptr;
}

void ZConsoleGenericControlDialog::ZshowForControl(ZControlBaseComponent* control, ZDSPGenericParameterID* parameter)
{
    auto* dialog = ZgetInstance();
    dialog->ZsetControl(control, parameter);
    dialog->zshowSized(dialogWidth, dialogHeight, titleTextId, dialogId);
}

ZConsoleGenericControlDialog::ZConsoleGenericControlDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsoleGenericControlScreen>(), dialogWidth, dialogHeight, true, okCode)
{
}

ZConsoleGenericControlDialog::~ZConsoleGenericControlDialog() = default;

ZConsoleGenericControlScreen& ZConsoleGenericControlDialog::page() const noexcept
{
    return static_cast<ZConsoleGenericControlScreen&>(zgetScreen());
}

void ZConsoleGenericControlDialog::ZsetControl(ZControlBaseComponent* control, ZDSPGenericParameterID* parameter)
{
    page().ZsetControl(control, parameter);
    resized();
}
