#include "dialogs/panelsetup/ZTouchNetworkSelectionDialog.h"

#include "dialogs/panelsetup/ZTouchNetworkSelectionScreen.h"
#include "gui/ZScrollWindow.h"

ZTouchNetworkSelectionDialog::ZTouchNetworkSelectionDialog()
    : screen(std::make_unique<ZTouchNetworkSelectionScreen>()), holder(std::make_unique<ZScrollWindow>())
{
    holder->setViewedComponent(screen.get(), false);
    holder->setScrollBarsShown(true, false);
    addAndMakeVisible(*holder);
    screen->ZaddScreenListener(this);
    setSize(1024, 600);
}

ZTouchNetworkSelectionDialog::~ZTouchNetworkSelectionDialog()
{
    screen->ZremoveScreenListener(this);
    holder->setViewedComponent(nullptr, false);
    screen.reset();
    holder.reset();
}

void ZTouchNetworkSelectionDialog::ZscreenResult(int code)
{
    if (code == ZTouchBaseScreen::select && screen != nullptr)
        ZcloseDialog(screen->ZgetSelectedId());
}

void ZTouchNetworkSelectionDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZTouchBaseScreen::backgroundColour));
}

void ZTouchNetworkSelectionDialog::resized()
{
    holder->setSize(getWidth(), getHeight());
    screen->ZsetScreenWidth(getWidth());
}
