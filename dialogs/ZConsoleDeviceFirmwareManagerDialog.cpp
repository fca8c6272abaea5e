#include "dialogs/ZConsoleDeviceFirmwareManagerDialog.h"

#include "dialogs/ZConsoleDeviceFirmwareManagerScreen.h"
#include "gui/ZDialogLook.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

ZConsoleDeviceFirmwareManagerScreen* ZConsoleDeviceFirmwareManagerDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? &dialog->ZgetPage() : nullptr;
}

void ZConsoleDeviceFirmwareManagerDialog::ZshowManager()
{
    auto* dialog = ZgetInstance();
    dialog->ZleaveModalState();
    dialog->Zrefresh();
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, false, 0);
}

void ZConsoleDeviceFirmwareManagerDialog::ZclearScreenForSweep()
{
    if (auto* page = ZgetScreen())
    {
        page->ZstopListening();
        page->ZclearRows();
    }
}

ZConsoleDeviceFirmwareManagerDialog::ZConsoleDeviceFirmwareManagerDialog()
    : screen(std::make_unique<ZConsoleDeviceFirmwareManagerScreen>()), scrollWindow(std::make_unique<ZScrollWindow>())
{
    scrollWindow->setViewedComponent(screen.get(), false);
    addAndMakeVisible(*scrollWindow);
    doneButton.setButtonText(ZgetUIText(doneTextId));
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
    setSize(dialogWidth, dialogHeight);
}

ZConsoleDeviceFirmwareManagerDialog::~ZConsoleDeviceFirmwareManagerDialog()
{
    screen->ZstopListening();
    // The window shows the page without owning it: the page goes first, then the window.
    scrollWindow->setViewedComponent(nullptr, false);
    screen.reset();
    scrollWindow.reset();
}

void ZConsoleDeviceFirmwareManagerDialog::Zrefresh()
{
    screen->ZbuildFirmwareList();
    // The rows take the width the dialog gives its page.
    resized();
}

void ZConsoleDeviceFirmwareManagerDialog::ZwindowCloseRequested()
{
    screen->ZstopListening();
}

void ZConsoleDeviceFirmwareManagerDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    screen->ZstopListening();
    ZcloseDialog(0);
}

void ZConsoleDeviceFirmwareManagerDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZConsoleDeviceFirmwareManagerDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    scrollWindow->setBounds(1, 1, w - 4, h - 54);
    screen->setSize(w - 4 < 480 ? 460 : w - 24, screen->getHeight());
    doneButton.setBounds((w - 74) / 2, h - 39, 70, 30);
}
