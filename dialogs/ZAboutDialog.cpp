#include "dialogs/ZAboutDialog.h"

#include "dialogs/ZAboutScreen.h"
#include "dialogs/detail/ZDialogLook.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

ZAboutScreen* ZAboutDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? dialog->screen.get() : nullptr;
}

ZAboutDialog::ZAboutDialog() : screen(std::make_unique<ZAboutScreen>()), scrollWindow(std::make_unique<ZScrollWindow>())
{
    scrollWindow->setViewedComponent(screen.get(), false);
    addAndMakeVisible(*scrollWindow);
    okButton.setButtonText(ZgetUIText(79));
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(dialogWidth, dialogHeight);
}

ZAboutDialog::~ZAboutDialog()
{
    // The window shows the page without owning it; it must let go before the page goes.
    scrollWindow->setViewedComponent(nullptr, false);
}

void ZAboutDialog::ZsetInfo(const juce::String& imageResourceName, const juce::String& title,
                            const juce::String& aboutText)
{
    screen->ZsetInfo(imageResourceName, title, aboutText);
}

void ZAboutDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(0);
}

void ZAboutDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintDialogBackground(g, getLocalBounds());
}

void ZAboutDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    scrollWindow->setSize(w, h - 50);
    screen->ZsetWidth(w);
    okButton.setBounds((w - 70) / 2, h - 40, 70, 30);
}
