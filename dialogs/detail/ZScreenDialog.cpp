#include "dialogs/detail/ZScreenDialog.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZDialogLook.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

ZScreenDialog::ZScreenDialog(std::unique_ptr<ZCentredDialogScreen> page, int width, int height)
    : screen(std::move(page)), scrollWindow(std::make_unique<ZScrollWindow>())
{
    scrollWindow->setViewedComponent(screen.get(), false);
    addAndMakeVisible(*scrollWindow);
    okButton.setButtonText(ZgetUIText(79));
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(width, height);
}

ZScreenDialog::~ZScreenDialog()
{
    // The window shows the page without owning it; it must let go before the page goes.
    scrollWindow->setViewedComponent(nullptr, false);
}

void ZScreenDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(zgetOkCode());
}

void ZScreenDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZScreenDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    scrollWindow->setSize(w, h - 50);
    screen->ZsetWidth(w);
    okButton.setBounds((w - 70) / 2, h - 40, 70, 30);
}
