#include "dialogs/ZConsoleDeviceIPMappingDialog.h"

ZConsoleDeviceIPMappingScreen* ZConsoleDeviceIPMappingDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->page() : nullptr;
}

void ZConsoleDeviceIPMappingDialog::ZshowForDevice(const juce::String& controlIP, ZParamValueList* targetValues,
                                                   const ZTypedValueRows::Definitions* definitions, int dialogId)
{
    auto* dialog = ZgetInstance();
    dialog->Zsetup(controlIP, targetValues, definitions);
    dialog->zshowSized(dialogWidth, ZgetDialogHeightFor(dialog->page().ZgetRows().ZgetCount()), titleTextId, dialogId);
}

ZConsoleDeviceIPMappingDialog::ZConsoleDeviceIPMappingDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsoleDeviceIPMappingScreen>(), dialogWidth, dialogHeight, true, okCode)
{
}

ZConsoleDeviceIPMappingDialog::~ZConsoleDeviceIPMappingDialog() = default;

ZConsoleDeviceIPMappingScreen& ZConsoleDeviceIPMappingDialog::page() const noexcept
{
    return static_cast<ZConsoleDeviceIPMappingScreen&>(zgetScreen());
}

void ZConsoleDeviceIPMappingDialog::Zsetup(const juce::String& controlIP, ZParamValueList* targetValues,
                                           const ZTypedValueRows::Definitions* definitions)
{
    page().Zsetup(controlIP, targetValues, definitions);
    resized();
}
