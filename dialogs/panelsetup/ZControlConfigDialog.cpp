#include "dialogs/panelsetup/ZControlConfigDialog.h"

#include "app/ZSystemSettings.h"
#include "dialogs/detail/ZDialogStyle.h"
#include "dialogs/panelsetup/ZControlConfigAdvanceScreen.h"
#include "dialogs/panelsetup/ZControlConfigScreen.h"
#include "dialogs/panelsetup/ZControlConfirmScreen.h"
#include "dialogs/panelsetup/detail/ZPanelSettingsChoices.h"
#include "gui/ZDialogLook.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int basicSettingsText = 665;
constexpr int advancedSettingsText = 666;
constexpr int applyText = 225;

} // namespace

ZControlConfigDialog::ZControlConfigDialog()
    : configScreen(std::make_unique<ZControlConfigScreen>()),
      advanceScreen(std::make_unique<ZControlConfigAdvanceScreen>()), firstHolder(std::make_unique<ZScrollWindow>()),
      secondHolder(std::make_unique<ZScrollWindow>()), confirmScreen(std::make_unique<ZControlConfirmScreen>())
{
    const auto& settings = ZSystemSettings::Zget();
    footerLabel.setText(settings.ZgetProductTitle() + " " + settings.ZgetVersion(), juce::dontSendNotification);
    ZDialogStyle::ZstyleLabel(footerLabel, 12.0f, juce::Justification::centred);
    backButton.setButtonText(ZgetUIText(basicSettingsText));
    advancedButton.setButtonText(ZgetUIText(advancedSettingsText));
    okButton.setButtonText(ZgetUIText(applyText));
    cancelButton.setButtonText(ZDialogLook::ZgetCancelText());

    firstHolder->setViewedComponent(configScreen.get(), false);
    secondHolder->setViewedComponent(advanceScreen.get(), false);
    for (auto* holder : { firstHolder.get(), secondHolder.get() })
    {
        holder->setScrollBarsShown(true, false);
        addChildComponent(*holder);
    }
    addChildComponent(*confirmScreen);
    addAndMakeVisible(footerLabel);
    for (auto* button : { &backButton, &advancedButton, &okButton, &cancelButton })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    ZselectPage(true);
    setSize(dialogWidth, dialogHeight);
}

ZControlConfigDialog::~ZControlConfigDialog()
{
    firstHolder->setViewedComponent(nullptr, false);
    secondHolder->setViewedComponent(nullptr, false);
}

void ZControlConfigDialog::ZselectPage(bool first)
{
    firstPage = first;
    firstHolder->setVisible(first);
    secondHolder->setVisible(! first);
    backButton.setVisible(! first);
    advancedButton.setVisible(first);
}

void ZControlConfigDialog::ZreadSettings()
{
    configScreen->ZreadSettings();
    advanceScreen->ZreadSettings();
}

void ZControlConfigDialog::ZapplySettings()
{
    if (configScreen == nullptr || advanceScreen == nullptr)
    {
        ZcloseDialog(0);
        return;
    }
    ZPanelSettingsChoices::Chosen chosen;
    chosen.languageId = configScreen->ZgetLanguageId();
    chosen.interfaceText = configScreen->ZgetInterfaceText();
    chosen.offlineId = advanceScreen->ZgetOfflineToleranceId();
    chosen.resyncId = advanceScreen->ZgetDSPReadId();
    chosen.pollingId = advanceScreen->ZgetThirdPartyReadId();
    chosen.readModeId = advanceScreen->ZgetReadModeId();
    ZPanelSettingsChoices::ZstoreAndSave(chosen);
    ZcloseDialog(applied);
}

void ZControlConfigDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    firstHolder->setSize(w, h - 95);
    secondHolder->setSize(w, h - 95);
    configScreen->ZsetScreenWidth(w);
    advanceScreen->ZsetScreenWidth(w);
    confirmScreen->setBounds(0, 0, w, h);
    footerLabel.setBounds(0, h - 20, w, 15);
    okButton.setBounds(w / 2 - 110, h - 55, 70, 30);
    cancelButton.setBounds(w / 2 + 40, h - 55, 70, 30);
    backButton.setBounds((w - 200) / 2, h - 95, 200, 30);
    advancedButton.setBounds((w - 200) / 2, h - 95, 200, 30);
}

void ZControlConfigDialog::buttonClicked(juce::Button* button)
{
    if (button == &backButton && ! firstPage)
        ZselectPage(true);
    else if (button == &advancedButton && firstPage)
        ZselectPage(false);
    else if (button == &okButton)
    {
        ZselectPage(true);
        ZapplySettings();
    }
    else if (button == &cancelButton)
    {
        ZselectPage(true);
        ZcloseDialog(0);
    }
}
