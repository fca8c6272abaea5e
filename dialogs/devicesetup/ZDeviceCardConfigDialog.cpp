#include "dialogs/devicesetup/ZDeviceCardConfigDialog.h"

#include "dialogs/devicesetup/ZDeviceCardConfigScreen.h"
#include "gui/ZDialogLook.h"
#include "gui/ZScrollWindow.h"
#include "platform/ZThreadCheck.h"

ZDeviceCardConfigDialog::ZDeviceCardConfigDialog()
    : ZBaseDialog(0), screen(std::make_unique<ZDeviceCardConfigScreen>()), scrollWindow(std::make_unique<ZScrollWindow>())
{
    screen->setSize(dialogWidth, ZDeviceCardConfigScreen::emptyScreenHeight);
    scrollWindow->setViewedComponent(screen.get(), false);
    addAndMakeVisible(*scrollWindow);
    okButton.setButtonText(ZDialogLook::ZgetOkText());
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(dialogWidth, dialogHeight);
    screen->addComponentListener(this);
}

ZDeviceCardConfigDialog::~ZDeviceCardConfigDialog()
{
    screen->removeComponentListener(this);
    // The window shows the screen without owning it; it must let go before the screen goes.
    scrollWindow->setViewedComponent(nullptr, false);
}

void ZDeviceCardConfigDialog::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (button != &okButton)
        return;
    screen->ZapplySelectedTemplate();
    ZcloseDialog(0);
}

void ZDeviceCardConfigDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZDeviceCardConfigDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    scrollWindow->setSize(w, juce::jmax(0, h - bottomArea));
    componentMovedOrResized(*screen, false, true);
    okButton.setBounds((w - okWidth) / 2, h - bottomArea, okWidth, okHeight);
}

void ZDeviceCardConfigDialog::componentMovedOrResized(juce::Component&, bool, bool wasResized)
{
    // A screen taller than the window gets the vertical bar: it takes the bar's width off, so no
    // horizontal bar comes for the few pixels the bar covers.
    const bool scrolls = screen->getHeight() > scrollWindow->getHeight();
    const int width = getWidth() - (scrolls ? ZScrollWindow::scrollBarThickness : 0);
    if (wasResized && screen->getWidth() != width)
        screen->setSize(width, screen->getHeight());
}

void ZDeviceCardConfigDialog::parentHierarchyChanged()
{
    if (getParentComponent() != nullptr)
        return;
    // Shown again while open, the dialog leaves its old window just before it enters the new one:
    // only a dialog still without a window on the next message has been closed.
    juce::MessageManager::callAsync(
        [dialog = juce::Component::SafePointer<ZDeviceCardConfigDialog>(this)]
        {
            if (dialog != nullptr && dialog->getParentComponent() == nullptr)
                dialog->ZgetScreen().ZsetDevice(nullptr);
        });
}
