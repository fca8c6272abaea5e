#include "dialogs/panelsetup/ZControlNetworkConfigDialog.h"

#include "dialogs/panelsetup/ZControlConfirmScreen.h"
#include "dialogs/panelsetup/ZControlNetworkConfigScreen.h"
#include "gui/ZDialogLook.h"
#include "gui/ZScrollWindow.h"

ZControlNetworkConfigDialog::ZControlNetworkConfigDialog()
    : screen(std::make_unique<ZControlNetworkConfigScreen>()), confirmScreen(std::make_unique<ZControlConfirmScreen>()),
      holder(std::make_unique<ZScrollWindow>())
{
    okButton.setButtonText(ZDialogLook::ZgetOkText());
    cancelButton.setButtonText(ZDialogLook::ZgetCancelText());
    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    holder->setViewedComponent(screen.get(), false);
    holder->setScrollBarsShown(true, false);
    addAndMakeVisible(*holder);
    addChildComponent(*confirmScreen);
    screen->ZaddScreenListener(this);
    confirmScreen->ZaddScreenListener(this);
    setSize(dialogWidth, dialogHeight);
}

ZControlNetworkConfigDialog::~ZControlNetworkConfigDialog()
{
    screen->ZremoveScreenListener(this);
    confirmScreen->ZremoveScreenListener(this);
    holder->setViewedComponent(nullptr, false);
}

void ZControlNetworkConfigDialog::ZrefreshDesigns()
{
    ZshowDesignList(true);
    screen->ZrequestPanelConfigFiles();
}

void ZControlNetworkConfigDialog::ZshowDesignList(bool show)
{
    holder->setVisible(show);
    confirmScreen->setVisible(! show);
    okButton.setVisible(show);
    cancelButton.setVisible(show);
}

void ZControlNetworkConfigDialog::ZscreenResult(int code)
{
    switch (code)
    {
        case ZControlConfirmScreen::confirmed:
        {
            const bool written = screen->ZapplyZTouchConfig(confirmScreen->ZgetPassword());
            ZshowDesignList(true);
            if (written)
                ZcloseDialog(applied);
            return;
        }
        case ZControlConfirmScreen::cancelled:
            ZshowDesignList(true);
            return;
        case ZControlNetworkConfigScreen::designSelected:
        {
            const bool needsPassword = screen->ZgetSelectedLoadPassword().isNotEmpty();
            confirmScreen->ZsetPrompt(screen->ZgetApplyQuestion(), needsPassword);
            ZshowDesignList(false);
            if (needsPassword && isShowing())
                confirmScreen->ZgetPasswordEditor().grabKeyboardFocus();
            return;
        }
        default:
            return;
    }
}

void ZControlNetworkConfigDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    holder->setSize(w, h - 80);
    screen->ZsetScreenWidth(w);
    confirmScreen->setBounds(0, 0, w, h);
    ZDialogLook::ZplaceOkAndCancel(okButton, cancelButton, w, h);
}

void ZControlNetworkConfigDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(applied);
    else if (button == &cancelButton)
        ZcloseDialog(0);
}
