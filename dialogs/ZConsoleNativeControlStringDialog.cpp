#include "dialogs/ZConsoleNativeControlStringDialog.h"

ZConsoleNativeControlStringScreen* ZConsoleNativeControlStringDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->page() : nullptr;
}

void ZConsoleNativeControlStringDialog::ZshowForControl(ZControlBaseComponent* control)
{
    auto* dialog = ZgetInstance();
    dialog->ZsetControl(control);
    dialog->zshowSized(dialogWidth, dialogHeight, titleTextId, dialogId);
}

ZConsoleNativeControlStringDialog::ZConsoleNativeControlStringDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsoleNativeControlStringScreen>(), dialogWidth, dialogHeight, false,
                            okCode)
{
}

ZConsoleNativeControlStringDialog::~ZConsoleNativeControlStringDialog() = default;

ZConsoleNativeControlStringScreen& ZConsoleNativeControlStringDialog::page() const noexcept
{
    return static_cast<ZConsoleNativeControlStringScreen&>(zgetScreen());
}

void ZConsoleNativeControlStringDialog::ZsetControl(ZControlBaseComponent* control)
{
    page().ZsetControl(control);
    resized();
}
