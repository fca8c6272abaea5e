#include "dialogs/panelsetup/ZTouchConfigDialog.h"

#include "app/ZSystemSettings.h"
#include "dialogs/panelsetup/ZTouchConfigAdvanceScreen.h"
#include "dialogs/panelsetup/ZTouchConfigConfirmScreen.h"
#include "dialogs/panelsetup/ZTouchConfigHelpScreen.h"
#include "dialogs/panelsetup/ZTouchConfigScreen.h"
#include "dialogs/panelsetup/detail/ZPanelSettingsChoices.h"
#include "gui/ZDialogLook.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZScrollWindow.h"
#include "gui/ZTouchLookAndFeel.h"
#include "text/ZTextLookup.h"

#include <array>

namespace
{
constexpr int touchConfigBasicSettingsText = 665;
constexpr int touchConfigAdvancedSettingsText = 666;
constexpr int touchConfigApplyText = 225;
constexpr float touchConfigLabelFontHeight = 15.0f;
constexpr juce::uint32 touchConfigLabelColour = 0xFFC0C0C0;

struct touchConfigHelpEntry
{
    int code, title, text;
};
constexpr std::array<touchConfigHelpEntry, 4> touchConfigHelpTable {
    { { ZTouchBaseScreen::helpOfflineInterval, 265, 670 },
      { ZTouchBaseScreen::helpResyncInterval, 273, 671 },
      { ZTouchBaseScreen::helpPollingInterval, 534, 672 },
      { ZTouchBaseScreen::helpReadMode, 667, 673 } }
};
} // namespace

ZTouchConfigDialog::ZTouchConfigDialog()
    : look(std::make_unique<ZTouchLookAndFeel_V2>(ZLookAndFeel::ZreadInstalledFontNames())),
      basicScreen(std::make_unique<ZTouchConfigScreen>()), advanceScreen(std::make_unique<ZTouchConfigAdvanceScreen>()),
      basicHolder(std::make_unique<ZScrollWindow>()), advancedHolder(std::make_unique<ZScrollWindow>()),
      passwordPrompt(std::make_unique<ZTouchConfigConfirmScreen>()),
      helpScreen(std::make_unique<ZTouchConfigHelpScreen>())
{
    setLookAndFeel(look.get());
    const auto& settings = ZSystemSettings::Zget();
    label.setText(settings.ZgetProductTitle() + " " + settings.ZgetVersion(), juce::dontSendNotification);
    label.setFont(juce::Font(touchConfigLabelFontHeight));
    label.setColour(juce::Label::textColourId, juce::Colour(touchConfigLabelColour));
    label.setJustificationType(juce::Justification::centred);
    basicButton.setButtonText(ZgetUIText(touchConfigBasicSettingsText));
    advancedButton.setButtonText(ZgetUIText(touchConfigAdvancedSettingsText));
    applyButton.setButtonText(ZgetUIText(touchConfigApplyText));
    cancelButton.setButtonText(ZDialogLook::ZgetCancelText());

    basicHolder->setViewedComponent(basicScreen.get(), false);
    advancedHolder->setViewedComponent(advanceScreen.get(), false);
    for (auto* holder : { basicHolder.get(), advancedHolder.get() })
    {
        holder->setScrollBarsShown(true, false);
        addChildComponent(*holder);
    }
    addChildComponent(*passwordPrompt);
    addChildComponent(*helpScreen);
    addAndMakeVisible(label);
    for (auto* button : { &basicButton, &advancedButton, &applyButton, &cancelButton })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    advanceScreen->ZaddScreenListener(this);
    helpScreen->ZaddScreenListener(this);
    passwordPrompt->ZaddScreenListener(this);
    setSize(1024, 600);
    ZshowBasicPage(true);
}

ZTouchConfigDialog::~ZTouchConfigDialog()
{
    advanceScreen->ZremoveScreenListener(this);
    helpScreen->ZremoveScreenListener(this);
    passwordPrompt->ZremoveScreenListener(this);
    basicHolder->setViewedComponent(nullptr, false);
    advancedHolder->setViewedComponent(nullptr, false);
    basicScreen.reset();
    advanceScreen.reset();
    basicHolder.reset();
    advancedHolder.reset();
    passwordPrompt.reset();
    helpScreen.reset();
    setLookAndFeel(nullptr);
}

void ZTouchConfigDialog::ZreadSettings()
{
    basicScreen->ZreadSettings();
    advanceScreen->ZreadSettings();
}

void ZTouchConfigDialog::ZshowBasicPage(bool basic)
{
    basicPageCurrent = basic;
    basicHolder->setVisible(basic);
    advancedHolder->setVisible(! basic);
    basicButton.setVisible(! basic);
    advancedButton.setVisible(basic);
    pageIndex = basic ? basicPage : advancedPage;
    resized();
}

void ZTouchConfigDialog::ZshowHelpPage(bool showSettings, bool showHelp)
{
    (basicPageCurrent ? *basicHolder : *advancedHolder).setVisible(showSettings);
    (basicPageCurrent ? advancedButton : basicButton).setVisible(showSettings);
    helpScreen->setVisible(showHelp);
    passwordPrompt->setVisible(false);
    for (juce::Component* part : std::initializer_list<juce::Component*> { &applyButton, &cancelButton, &label })
        part->setVisible(showSettings);
    if (showSettings)
        pageIndex = basicPageCurrent ? basicPage : advancedPage;
    else if (showHelp)
        pageIndex = helpPage;
    resized();
}

void ZTouchConfigDialog::ZscreenResult(int code)
{
    if (code == ZTouchBaseScreen::backFromHelp)
    {
        ZshowHelpPage(true, false);
        return;
    }
    for (const auto& entry : touchConfigHelpTable)
        if (entry.code == code)
        {
            helpScreen->ZsetHelpText(ZgetUIText(entry.title), ZgetUIText(entry.text));
            ZshowHelpPage(false, true);
            return;
        }
}

void ZTouchConfigDialog::applySettings()
{
    ZPanelSettingsChoices::Chosen chosen;
    chosen.languageId = basicScreen->ZgetLanguageId();
    chosen.interfaceText = basicScreen->ZgetInterfaceText();
    chosen.offlineId = advanceScreen->ZgetOfflineIntervalId();
    chosen.resyncId = advanceScreen->ZgetResyncIntervalId();
    chosen.pollingId = advanceScreen->ZgetPollingIntervalId();
    chosen.readModeId = advanceScreen->ZgetReadModeId();
    ZPanelSettingsChoices::ZstoreAndSave(chosen);
}

void ZTouchConfigDialog::buttonClicked(juce::Button* button)
{
    if (button == &applyButton)
    {
        ZshowBasicPage(true);
        if (basicScreen == nullptr || advanceScreen == nullptr)
        {
            ZcloseDialog(0);
            return;
        }
        applySettings();
        ZcloseDialog(applied);
    }
    else if (button == &cancelButton)
    {
        discardChoices();
        ZcloseDialog(0);
    }
    else if (button == &basicButton && ! basicPageCurrent)
        ZshowBasicPage(true);
    else if (button == &advancedButton && basicPageCurrent)
        ZshowBasicPage(false);
}

void ZTouchConfigDialog::ZwindowCloseRequested()
{
    discardChoices();
}

void ZTouchConfigDialog::discardChoices()
{
    if (pageIndex == helpPage)
        ZshowHelpPage(true, false);
    ZshowBasicPage(true);
    // What was chosen and then cancelled is not offered again as if it had been kept.
    ZreadSettings();
}

int ZTouchConfigDialog::zgetPortraitTopOffset() const noexcept
{
    return pageIndex == basicPage || pageIndex == advancedPage ? 170 : 0;
}

void ZTouchConfigDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZTouchBaseScreen::backgroundColour));
}

void ZTouchConfigDialog::resized()
{
    if (basicScreen == nullptr || advanceScreen == nullptr || helpScreen == nullptr || passwordPrompt == nullptr)
        return;
    const int w = getWidth();
    const int h = getHeight();
    const bool landscape = w > h;
    const int a = (13 * w) / 20;
    const int top = landscape ? 0 : zgetPortraitTopOffset();

    int u = 0;
    if (pageIndex == basicPage || pageIndex == advancedPage)
    {
        int u1 = 0, u2 = 0;
        // The current page's metrics first: both pages then share the smaller button top.
        if (pageIndex == basicPage)
        {
            basicScreen->ZfitToHeight(h, top, u1);
            advanceScreen->ZfitToHeight(h, top, u2);
        }
        else
        {
            advanceScreen->ZfitToHeight(h, top, u1);
            basicScreen->ZfitToHeight(h, top, u2);
        }
        u = juce::jmin(u1, u2);
    }
    else if (pageIndex == helpPage)
        helpScreen->ZfitToHeight(h, top, u);
    else
        passwordPrompt->ZfitToHeight(h, top, u);

    const juce::Rectangle<int> holderSize = landscape ? juce::Rectangle<int>(a, h) : juce::Rectangle<int>(w, h - u);
    const int pageWidth = landscape ? a : w;
    const std::array<std::pair<ZScrollWindow*, ZTouchConfigPage*>, 2> pages {
        { { basicHolder.get(), basicScreen.get() }, { advancedHolder.get(), advanceScreen.get() } }
    };
    for (const auto& [holder, page] : pages)
    {
        holder->setSize(holderSize.getWidth(), holderSize.getHeight());
        page->ZsetScreenWidth(pageWidth);
        if (holder->getVerticalScrollBar().isVisible())
            page->ZsetScreenWidth(pageWidth - scrollBarAllowance);
    }
    passwordPrompt->setBounds(0, 0, w, h);
    helpScreen->ZsetScreenWidth(w);

    if (landscape)
    {
        const auto span = ZTouchBaseScreen::ZcolumnButtonSpanFor(w);
        const int x = span.getStart();
        const int bw = span.getLength();
        const int y = (h - 255) / 2;
        basicButton.setBounds(x, y, bw, 55);
        advancedButton.setBounds(x, y, bw, 55);
        applyButton.setBounds(x, y + 70, bw, 55);
        cancelButton.setBounds(x, y + 140, bw, 55);
        label.setBounds(x, y + 215, bw, 60);
    }
    else
    {
        const auto span = ZTouchBaseScreen::ZportraitContentSpanFor(w);
        const int x = span.getStart();
        const int p = span.getLength();
        const int y = h - u;
        const int half = static_cast<int>(0.48 * p);
        basicButton.setBounds(x, y, p, 55);
        advancedButton.setBounds(x, y, p, 55);
        applyButton.setBounds(x, y + 65, half, 55);
        cancelButton.setBounds(x + p - half, y + 65, half, 55);
        label.setBounds(x, y + 130, p, 60);
    }
}
