#include "dialogs/panelsetup/ZConsoleDeviceMappingDialog.h"

ZConsoleDeviceMappingDialog::ZConsoleDeviceMappingDialog()
{
    setSize(dialogWidth, dialogHeight);
}

ZConsoleDeviceMappingDialog::~ZConsoleDeviceMappingDialog() = default;

void ZConsoleDeviceMappingDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(0);
}
