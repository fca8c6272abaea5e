#include "dialogs/devicesetup/ZDeviceCardConfigWarningDialog.h"

#include "dialogs/devicesetup/ZDeviceCardConfigWarningScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZSetupDialogLayout.h"
#include "gui/ZDialogLook.h"
#include "gui/ZGUIColours.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

namespace
{
/** Below the scroll window: the warning line and "Ok". */
constexpr int warningDialogBottomArea = 100;
constexpr int warningDialogLineMargin = 20, warningDialogLineHeight = 60;
} // namespace

ZDeviceCardConfigWarningDialog::ZDeviceCardConfigWarningDialog()
    : screen(std::make_unique<ZDeviceCardConfigWarningScreen>()), scrollWindow(std::make_unique<ZScrollWindow>())
{
    screen->setSize(dialogWidth, ZDeviceCardConfigWarningScreen::emptyScreenHeight);
    scrollWindow->setViewedComponent(screen.get(), false);
    addAndMakeVisible(*scrollWindow);

    warningLine.setText(ZgetMessageText(263), juce::dontSendNotification);
    warningLine.setJustificationType(juce::Justification::centred);
    warningLine.setFont(ZDeviceSetupPageLook::ZlabelFont());
    warningLine.setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::Dialogs::errorText));
    addAndMakeVisible(warningLine);

    okButton.setButtonText(ZDialogLook::ZgetOkText());
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(dialogWidth, dialogHeight);
    screen->addComponentListener(this);
}

ZDeviceCardConfigWarningDialog::~ZDeviceCardConfigWarningDialog()
{
    screen->removeComponentListener(this);
    // The window shows the screen without owning it; it must let go before the screen goes.
    scrollWindow->setViewedComponent(nullptr, false);
}

void ZDeviceCardConfigWarningDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(0);
}

void ZDeviceCardConfigWarningDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZDeviceCardConfigWarningDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    scrollWindow->setSize(w, juce::jmax(0, h - warningDialogBottomArea));
    // A screen taller than the window gets the vertical bar: it takes the bar's width off, so no
    // horizontal bar comes for the few pixels the bar covers.
    componentMovedOrResized(*screen, false, true);
    warningLine.setBounds(warningDialogLineMargin, h - warningDialogBottomArea, w - 2 * warningDialogLineMargin,
                          warningDialogLineHeight);
    ZDialogLook::ZplaceSingleButton(okButton, w, h);
}

void ZDeviceCardConfigWarningDialog::componentMovedOrResized(juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        ZSetupDialogLayout::ZfitScreenWidth(*this, *screen, *scrollWindow);
}

void ZDeviceCardConfigWarningDialog::parentHierarchyChanged()
{
    ZSetupDialogLayout::ZreleaseWhenClosed(*this, [this] { screen->ZsetDevice(nullptr, nullptr); });
}
