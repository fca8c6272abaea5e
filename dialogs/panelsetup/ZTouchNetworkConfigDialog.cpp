#include "dialogs/panelsetup/ZTouchNetworkConfigDialog.h"

#include "dialogs/panelsetup/ZTouchConfigConfirmScreen.h"
#include "dialogs/panelsetup/ZTouchNetworkConfigConfirmScreen.h"
#include "dialogs/panelsetup/ZTouchNetworkConfigScreen.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int passwordRequiredText = 947;
constexpr int wrongPasswordText = 948;
} // namespace

ZTouchNetworkConfigDialog::ZTouchNetworkConfigDialog()
    : listScreen(std::make_unique<ZTouchNetworkConfigScreen>()),
      confirmScreen(std::make_unique<ZTouchNetworkConfigConfirmScreen>()),
      passwordPrompt(std::make_unique<ZTouchConfigConfirmScreen>()), listHolder(std::make_unique<ZScrollWindow>())
{
    listHolder->setViewedComponent(listScreen.get(), false);
    listHolder->setScrollBarsShown(true, false);
    addAndMakeVisible(*listHolder);
    addChildComponent(*confirmScreen);
    addChildComponent(*passwordPrompt);
    listScreen->ZaddScreenListener(this);
    confirmScreen->ZaddScreenListener(this);
    passwordPrompt->ZaddScreenListener(this);
    setSize(1024, 600);
}

ZTouchNetworkConfigDialog::~ZTouchNetworkConfigDialog()
{
    listScreen->ZremoveScreenListener(this);
    confirmScreen->ZremoveScreenListener(this);
    passwordPrompt->ZremoveScreenListener(this);
    listHolder->setViewedComponent(nullptr, false);
    listScreen.reset();
    confirmScreen.reset();
    passwordPrompt.reset();
    listHolder.reset();
}

void ZTouchNetworkConfigDialog::ZshowScreens(bool showList, bool showPasswordPrompt)
{
    listHolder->setVisible(showList);
    passwordPrompt->setVisible(! showList && showPasswordPrompt);
    confirmScreen->setVisible(! showList && ! showPasswordPrompt);
}

void ZTouchNetworkConfigDialog::showConfirmation()
{
    confirmScreen->ZsetDetail(listScreen->ZgetSelectionDescription());
    ZshowScreens(false, false);
}

void ZTouchNetworkConfigDialog::ZscreenResult(int code)
{
    switch (code)
    {
        case ZTouchBaseScreen::applyOrClose:
        {
            const bool written = listScreen->ZapplyZTouchConfig(passwordPrompt->ZgetPassword());
            ZshowScreens(true, false);
            // A design that changed or could not be written leaves the user at the list.
            if (written)
                ZcloseDialog(applied);
            return;
        }
        case ZTouchBaseScreen::cancel:
            ZshowScreens(true, false);
            ZcloseDialog(cancelled);
            return;
        case ZTouchBaseScreen::select:
            if (listScreen->ZgetSelectedLoadPassword().isNotEmpty())
            {
                passwordPrompt->ZsetPrompt(ZgetUIText(passwordRequiredText), true);
                ZshowScreens(false, true);
            }
            else
            {
                passwordPrompt->ZsetPrompt(ZgetUIText(passwordRequiredText), true);
                showConfirmation();
            }
            return;
        case ZTouchBaseScreen::passwordEntered:
            if (listScreen->ZcheckLoadPassword(passwordPrompt->ZgetPassword()))
                showConfirmation();
            else
                passwordPrompt->ZsetPrompt(ZgetUIText(wrongPasswordText), true);
            return;
        default:
            return;
    }
}

void ZTouchNetworkConfigDialog::paint(juce::Graphics& g)
{
    // The list page draws nothing of its own: it shows on the touch screens' black.
    g.fillAll(juce::Colour(ZTouchBaseScreen::backgroundColour));
}

void ZTouchNetworkConfigDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    listHolder->setSize(w, h);
    listScreen->ZsetScreenWidth(w);
    confirmScreen->ZsetScreenWidth(w);
    passwordPrompt->setBounds(0, 0, w, h);
}
