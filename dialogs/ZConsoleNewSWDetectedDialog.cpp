#include "dialogs/ZConsoleNewSWDetectedDialog.h"

#include "app/ZAlerts.h"
#include "app/ZEditionTables.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "dialogs/ZConsoleDeviceFirmwareManagerDialog.h"
#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZDialogLook.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "net/ZUpdateLocations.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"


namespace
{
/** The version notice the shell stored last (message thread). */
struct NewSoftwareNotice
{
    juce::String version, url, note;
};

NewSoftwareNotice& storedNewSoftwareNotice()
{
    static NewSoftwareNotice notice;
    return notice;
}

/** A download button's text in black, as it reads when no download runs. */
void showIdleButton(juce::TextButton& button, const juce::String& text)
{
    button.setButtonText(text);
    button.setColour(juce::TextButton::textColourOffId, juce::Colours::black);
    button.setColour(juce::TextButton::textColourOnId, juce::Colours::black);
}
} // namespace

void ZConsoleNewSWDetectedDialog::ZsetVersionNotice(const juce::String& version, const juce::String& url,
                                                    const juce::String& note)
{
    ZASSERT_MESSAGE_THREAD();
    storedNewSoftwareNotice() = { version, url, note };
}

void ZConsoleNewSWDetectedDialog::ZshowOffer(bool software, bool firmware, bool help, const juce::String& version)
{
    auto* dialog = ZgetInstance();
    dialog->ZleaveModalState();
    dialog->Zsetup(software, firmware, help, version);
    ZshowModalDialog(dialog, ZgetUIText(titleText), true, false, 0);
}

void ZConsoleNewSWDetectedDialog::TwoLineButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    auto& look = getLookAndFeel();
    const auto colourId = getToggleState() ? buttonOnColourId : buttonColourId;
    look.drawButtonBackground(g, *this, findColour(colourId), highlighted, down);
    const auto colour = findColour(getToggleState() ? textColourOnId : textColourOffId);
    g.setColour(colour.withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    g.setFont(juce::Font(juce::jmin(look.getTextButtonFont(*this, getHeight()).getHeight(),
                                    ZgetStandardFontHeights().h12 + 1.0f)));
    g.drawFittedText(getButtonText(), getLocalBounds().reduced(4, 2), juce::Justification::centred, 2, 1.0f);
}

ZConsoleNewSWDetectedDialog::ZConsoleNewSWDetectedDialog()
    : scrollWindow(std::make_unique<ZScrollWindow>()),
      softwareLoader(std::make_unique<ZSoftwareLoader>()),
      helpLoader(std::make_unique<ZURLFileLoader>())
{
    const auto& fonts = ZgetStandardFontHeights();
    titleLabel.setText(ZgetUIText(titleText), juce::dontSendNotification);
    titleLabel.setJustificationType(juce::Justification::centred);
    titleLabel.setFont(juce::Font(fonts.h18));
    releaseNoteTitle.setText(ZgetUIText(releaseNoteText), juce::dontSendNotification);
    releaseNoteTitle.setFont(juce::Font(fonts.h18));
    for (auto* label : { &titleLabel, &releaseNoteTitle, &softwareLabel, &firmwareLabel, &helpLabel })
    {
        label->setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::Dialogs::titleText));
        addChildComponent(label);
    }
    titleLabel.setVisible(true);
    for (auto* label : { &softwareLabel, &firmwareLabel, &helpLabel })
    {
        label->setJustificationType(juce::Justification::centredLeft);
        label->setFont(juce::Font(fonts.h15));
        // A long offer wraps within its 60 pixels rather than being squeezed onto one line.
        label->setMinimumHorizontalScale(1.0f);
    }

    releaseNoteLabel.setJustificationType(juce::Justification::topLeft);
    releaseNoteLabel.setColour(juce::Label::backgroundColourId, juce::Colour(notesBackground));
    releaseNoteLabel.setColour(juce::Label::textColourId, juce::Colour(notesTextColour));
    releaseNoteLabel.setFont(juce::Font(fonts.h15));
    scrollWindow->setViewedComponent(&releaseNoteLabel, false);
    // The whole box reads as the notes' field, also below a short note.
    scrollWindow->ZsetBackgroundColour(juce::Colour(notesBackground));
    scrollWindow->ZsetFillBackground(true);
    addChildComponent(*scrollWindow);

    doNotShowToggle.setButtonText(ZgetUIText(doNotShowText));
    addChildComponent(doNotShowToggle);

    okButton.setButtonText(ZgetUIText(okText));
    addAndMakeVisible(okButton);
    okButton.addListener(this);

    showIdleButton(softwareButton, ZgetUIText(softwareButtonText));
    showIdleButton(firmwareButton, ZgetUIText(firmwareButtonText));
    showIdleButton(helpButton, ZgetUIText(helpButtonText));
    for (auto* button : { &softwareButton, &firmwareButton, &helpButton })
    {
        addChildComponent(button);
        button->addListener(this);
    }

    softwareLoader->ZaddListener(this);
    helpLoader->ZaddListener(this);
    setSize(dialogWidth, initialHeight);
}

ZConsoleNewSWDetectedDialog::~ZConsoleNewSWDetectedDialog()
{
    // Once removed, the loaders' threads call this dialog no more; they stop as they go.
    softwareLoader->ZremoveListener(this);
    helpLoader->ZremoveListener(this);
    scrollWindow->setViewedComponent(nullptr, false);
    for (juce::Button* button : std::initializer_list<juce::Button*> { &softwareButton, &firmwareButton, &helpButton, &okButton })
        button->removeListener(this);
}

void ZConsoleNewSWDetectedDialog::Zsetup(bool software, bool firmware, bool help, const juce::String& newHelpVersion)
{
    ZASSERT_MESSAGE_THREAD();
    softwareRow = software;
    firmwareRow = firmware;
    helpRow = help;
    const auto& notice = storedNewSoftwareNotice();
    softwareVersion = notice.version;
    softwareURL = notice.url;
    releaseNote = notice.note;
    helpVersion = newHelpVersion;
    downloadInProgress = false;

    softwareLabel.setVisible(software);
    softwareButton.setVisible(software);
    softwareButton.setEnabled(software);
    showIdleButton(softwareButton, ZgetUIText(softwareButtonText));
    softwareLabel.setText(ZgetMessageText(softwareStartMessage) + softwareVersion + ZgetMessageText(softwareEndMessage),
                          juce::dontSendNotification);

    firmwareLabel.setVisible(firmware);
    firmwareButton.setVisible(firmware);
    firmwareButton.setEnabled(true);
    firmwareLabel.setText(ZgetMessageText(firmwareMessage), juce::dontSendNotification);

    releaseNoteTitle.setVisible(software);
    scrollWindow->setVisible(software);
    doNotShowToggle.setVisible(software);

    helpLabel.setVisible(help);
    helpButton.setVisible(help);
    helpButton.setEnabled(help);
    showIdleButton(helpButton, ZgetUIText(helpButtonText));
    helpLabel.setText(ZgetMessageText(helpStartMessage) + helpVersion + ZgetMessageText(helpEndMessage),
                      juce::dontSendNotification);

    releaseNoteLabel.setText(releaseNote, juce::dontSendNotification);
    ZDialogStyle::ZfitLabelToText(releaseNoteLabel, dialogWidth, 20);
    doNotShowToggle.setToggleState(! ZSystemSettings::Zget().ZgetDisplayNewVersionMessage(),
                                   juce::dontSendNotification);

    const int height = fullHeight - (software ? 0 : softwareRowHeight) - (firmware ? 0 : firmwareRowHeight)
        + (help ? helpRowHeight : 0);
    setSize(dialogWidth, height);
    resized();
}

void ZConsoleNewSWDetectedDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    titleLabel.setBounds(30, 30, w - 60, 30);
    int y = 65;
    if (softwareRow)
    {
        softwareLabel.setBounds(30, 65, w - 180, 60);
        softwareButton.setBounds(w - 150, 65, 120, 40);
        y = 130;
    }
    if (firmwareRow)
    {
        firmwareLabel.setBounds(30, y, w - 180, 60);
        firmwareButton.setBounds(w - 150, y, 120, 40);
        y += 65;
    }
    if (helpRow)
    {
        helpLabel.setBounds(30, y, w - 180, 60);
        helpButton.setBounds(w - 150, y, 120, 40);
        y += 65;
    }
    int bottom = h - 65;
    if (softwareRow)
    {
        const int toggleY = juce::jmax(h - 25, 0);
        doNotShowToggle.setBounds(30, toggleY, w - 60, 20);
        bottom = toggleY - 35;
    }
    okButton.setBounds((w - 70) / 2, juce::jmax(bottom, 0), 70, 30);
    if (softwareRow && juce::jmax(bottom, 0) - y - 28 >= 0)
    {
        releaseNoteTitle.setBounds(30, y, w - 60, 20);
        scrollWindow->setBounds(30, y + 22, w - 60, juce::jmax(bottom, 0) - 5 - y - 22);
        ZDialogStyle::ZfitLabelToText(releaseNoteLabel, w - 80, 20);
    }
}

void ZConsoleNewSWDetectedDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZConsoleNewSWDetectedDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZconfirmOk();
    else if (button == &softwareButton)
        ZdownloadSoftware();
    else if (button == &firmwareButton)
        ZopenFirmwareManager();
    else if (button == &helpButton)
        ZdownloadHelp();
}

void ZConsoleNewSWDetectedDialog::showLoading(juce::TextButton& loading)
{
    loading.setButtonText(ZgetUIText(loadingText));
    loading.setColour(juce::TextButton::textColourOffId, juce::Colours::red);
    loading.setColour(juce::TextButton::textColourOnId, juce::Colours::red);
    for (auto* button : { &softwareButton, &firmwareButton, &helpButton })
        button->setEnabled(false);
}

void ZConsoleNewSWDetectedDialog::ZdownloadSoftware()
{
    ZASSERT_MESSAGE_THREAD();
    if (downloadInProgress || ! ZaskYesNo(ZgetMessageText(softwareQuestion)))
        return;

    auto& settings = ZSystemSettings::Zget();
    ZAlertHandler::FileRequest request;
    request.mode = ZAlertHandler::FileRequest::Mode::folder;
    request.title = ZgetMessageText(folderChooserTitle);
    request.start = juce::File(settings.ZgetLastFolder());
    request.patterns = "*";
    juce::File chosen;
    if (! ZchooseFile(request, chosen) || chosen == juce::File())
        return;
    settings.ZsetLastFolder(chosen.getFullPathName());
    ZsetSoftwareDownloadFolder(chosen.getFullPathName());

    // A loader still busy with a download of an earlier opening refuses: that one still reports.
    downloadInProgress = softwareLoader->ZstartDownload(softwareURL);
    if (downloadInProgress)
        showLoading(softwareButton);
}

void ZConsoleNewSWDetectedDialog::ZdownloadHelp()
{
    ZASSERT_MESSAGE_THREAD();
    if (downloadInProgress || ! ZaskYesNo(ZgetMessageText(helpQuestion)))
        return;

    const auto& settings = ZSystemSettings::Zget();
    const int language = settings.ZgetLanguage();
    const auto folder = settings.ZgetApplicationDataFolder();
    const auto target = folder + "/" + ZgetTolvenHelpFile(ZgetEditionIndex(), language);
    downloadInProgress =
        helpLoader->ZaddRequest(target, folder, ZUpdateLocations::ZgetHelpPackageLocation(language), true);
    if (! downloadInProgress)
        return;
    helpLoader->ZstartLoading();
    showLoading(helpButton);
}

void ZConsoleNewSWDetectedDialog::ZopenFirmwareManager()
{
    ZASSERT_MESSAGE_THREAD();
    if (downloadInProgress)
        return;
    ZConsoleDeviceFirmwareManagerDialog::ZshowManager();
    ZcloseDialog(0);
}

void ZConsoleNewSWDetectedDialog::ZconfirmOk()
{
    ZASSERT_MESSAGE_THREAD();
    if (downloadInProgress && ! ZaskYesNo(ZgetMessageText(leaveDuringDownloadQuestion)))
        return;
    auto& settings = ZSystemSettings::Zget();
    settings.ZsetDisplayNewVersionMessage(! doNotShowToggle.getToggleState());
    settings.ZsetDirty();
    if (! settings.ZsaveSettingsFile())
        ZwriteLog(ZLOG_ERROR, "ZConsoleNewSWDetectedDialog: Error saving the settings");
    ZcloseDialog(0);
}

void ZConsoleNewSWDetectedDialog::postResult(int download, bool success)
{
    downloadInProgress = false;
    juce::MessageManager::callAsync(
        [dialog = juce::Component::SafePointer<ZConsoleNewSWDetectedDialog>(this), download, success]
        {
            if (dialog != nullptr)
                dialog->ZshowDownloadResult(download, success);
        });
}

void ZConsoleNewSWDetectedDialog::ZsoftwareDownloaded(bool success)
{
    postResult(softwareDownload, success);
}

void ZConsoleNewSWDetectedDialog::ZfileDownloaded(const juce::String&, bool success)
{
    postResult(helpDownload, success);
}

void ZConsoleNewSWDetectedDialog::ZshowDownloadResult(int download, bool success)
{
    ZASSERT_MESSAGE_THREAD();
    if (download == softwareDownload)
    {
        if (success)
            ZshowInformation(ZgetMessageText(softwareDoneStart) + softwareVersion + ZgetMessageText(softwareDoneMiddle)
                             + ZgetSoftwareDownloadFolder() + ZgetMessageText(softwareDoneEnd));
        else
            ZwarnOkCancel(ZgetMessageText(softwareFailed));
    }
    else if (download == helpDownload)
    {
        if (success)
        {
            auto& settings = ZSystemSettings::Zget();
            settings.ZsetLastDetectedHelpVersionOf(settings.ZgetLanguage(), helpVersion);
            settings.ZsetHelpUpdate(false, {});
            settings.ZsetDirty();
            if (! settings.ZsaveSettingsFile())
                ZwriteLog(ZLOG_ERROR, "ZConsoleNewSWDetectedDialog: Error saving the settings");
            ZshowInformation(ZgetMessageText(helpDone));
        }
        else
        {
            ZwarnOkCancel(ZgetMessageText(helpFailed));
        }
    }
    setButtonStates();
}

void ZConsoleNewSWDetectedDialog::setButtonStates()
{
    const bool running = downloadInProgress;
    // A download that still runs is one of this opening's, started after the one that reported.
    if (! running)
    {
        showIdleButton(softwareButton, ZgetUIText(softwareButtonText));
        showIdleButton(helpButton, ZgetUIText(helpButtonText));
    }
    for (auto* button : { &softwareButton, &firmwareButton, &helpButton })
        button->setEnabled(! running);
}
