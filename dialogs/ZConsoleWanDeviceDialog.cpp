#include "dialogs/ZConsoleWanDeviceDialog.h"

#include "dialogs/ZConsoleWanDeviceScreen.h"
#include "gui/ZDialogLook.h"
#include "gui/ZModalDialogWindow.h"
#include "text/ZTextLookup.h"

ZConsoleWanDeviceScreen* ZConsoleWanDeviceDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? dialog->screen.get() : nullptr;
}

void ZConsoleWanDeviceDialog::Zreset()
{
    if (auto* page = ZgetScreen())
        page->Zreset();
}

void ZConsoleWanDeviceDialog::ZshowForNetworkView()
{
    auto* dialog = ZgetInstance();
    if (dialog == nullptr)
        return;
    Zreset();
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, false, networkViewDialogId);
}

ZConsoleWanDeviceDialog::ZConsoleWanDeviceDialog() : screen(std::make_unique<ZConsoleWanDeviceScreen>())
{
    screen->ZaddScreenListener(this);
    addAndMakeVisible(*screen);
    screen->setTopLeftPosition(2, 2);
    setSize(dialogWidth, dialogHeight);
}

ZConsoleWanDeviceDialog::~ZConsoleWanDeviceDialog()
{
    screen->ZremoveScreenListener(this);
    removeChildComponent(screen.get());
    screen.reset();
}

void ZConsoleWanDeviceDialog::ZscreenResult(int code)
{
    if (code == ZConsoleWanDeviceScreen::connectCode)
        ZcloseDialog(0);
    else if (code == ZConsoleWanDeviceScreen::cancelCode)
        ZcloseDialog(cancelResult);
}

void ZConsoleWanDeviceDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZConsoleWanDeviceDialog::resized()
{
    if (screen != nullptr)
        screen->setSize(juce::jmax(0, getWidth() - 4), juce::jmax(0, getHeight() - 4));
}
