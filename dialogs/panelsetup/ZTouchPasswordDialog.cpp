#include "dialogs/panelsetup/ZTouchPasswordDialog.h"

#include "dialogs/panelsetup/ZTouchConfigConfirmScreen.h"

ZTouchPasswordDialog::ZTouchPasswordDialog()
    : ZBaseDialog(cancelled), screen(std::make_unique<ZTouchConfigConfirmScreen>())
{
    screen->ZaddScreenListener(this);
    addAndMakeVisible(*screen);
    setSize(1024, 600);
}

ZTouchPasswordDialog::~ZTouchPasswordDialog()
{
    screen->ZremoveScreenListener(this);
}

void ZTouchPasswordDialog::ZscreenResult(int code)
{
    if (code == ZTouchConfigConfirmScreen::passwordEntered)
        ZcloseDialog(entered);
    else if (code == ZTouchConfigConfirmScreen::cancel)
        ZcloseDialog(cancelled);
}

void ZTouchPasswordDialog::resized()
{
    screen->setBounds(getLocalBounds());
}
