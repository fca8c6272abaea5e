#include "dialogs/devicesetup/ZDeviceCardConfigDialog.h"

#include "dialogs/devicesetup/ZDeviceCardConfigScreen.h"
#include "dialogs/devicesetup/detail/ZSetupDialogLayout.h"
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
    if (wasResized)
        ZSetupDialogLayout::ZfitScreenWidth(*this, *screen, *scrollWindow);
}

void ZDeviceCardConfigDialog::parentHierarchyChanged()
{
    ZSetupDialogLayout::ZreleaseWhenClosed(*this, [this] { screen->ZsetDevice(nullptr); });
}
