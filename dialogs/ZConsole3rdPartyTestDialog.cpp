#include "dialogs/ZConsole3rdPartyTestDialog.h"

#include "gui/ZModalDialogWindow.h"

ZConsole3rdPartyTestDialog::ZConsole3rdPartyTestDialog()
    : ZScrolledScreenDialog(std::make_unique<ZConsole3rdPartyTestScreen>(), dialogWidth, dialogHeight, false, okCode)
{
}

ZConsole3rdPartyTestDialog::~ZConsole3rdPartyTestDialog() = default;

ZConsole3rdPartyTestScreen& ZConsole3rdPartyTestDialog::page() const noexcept
{
    return static_cast<ZConsole3rdPartyTestScreen&>(zgetScreen());
}

void ZConsole3rdPartyTestDialog::ZshowTest(const juce::String& title)
{
    page().ZshowStartedTest();
    setSize(dialogWidth, dialogHeight);
    resized();
    ZshowModalDialog(this, title, true, false, dialogId);
}
