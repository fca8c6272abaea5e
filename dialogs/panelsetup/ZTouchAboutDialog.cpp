#include "dialogs/panelsetup/ZTouchAboutDialog.h"

#include "dialogs/panelsetup/ZTouchAboutScreen.h"

ZTouchAboutDialog::ZTouchAboutDialog() : screen(std::make_unique<ZTouchAboutScreen>())
{
    screen->ZaddScreenListener(this);
    addAndMakeVisible(*screen);
    setSize(1024, 600);
}

ZTouchAboutDialog::~ZTouchAboutDialog()
{
    screen->ZremoveScreenListener(this);
}

void ZTouchAboutDialog::ZscreenResult(int code)
{
    if (code == ZTouchAboutScreen::applyOrClose)
        ZcloseDialog(0);
}

void ZTouchAboutDialog::resized()
{
    screen->setBounds(getLocalBounds());
}
