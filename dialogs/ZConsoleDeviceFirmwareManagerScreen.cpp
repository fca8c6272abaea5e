#include "dialogs/ZConsoleDeviceFirmwareManagerScreen.h"

#include "app/ZSystemSettings.h"
#include "dialogs/ZUserInfoDisplayDialog.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZModalDialogWindow.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
/** Where a version's download is unpacked (with a separator at its end, as the loader takes it). */
juce::String firmwareCacheFolderText()
{
    return ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/" + "FirmwareCache" + "/";
}

/** The entry's flags once its download has ended: present exactly when its file is there. */
void takeEndedDownload(ZFirmwareVersionEntry& entry)
{
    entry.downloadRequested = false;
    entry.cached = entry.localFile.existsAsFile();
}
} // namespace

void ZConsoleDeviceFirmwareManagerScreen::QueuedEntries::Zadd(const juce::String& target,
                                                             ZFirmwareVersionEntry* entry)
{
    const ZScopedLock hold(lock);
    entries.emplace(target, entry);
}

void ZConsoleDeviceFirmwareManagerScreen::QueuedEntries::ZfileDownloaded(const juce::String& target, bool)
{
    const ZScopedLock hold(lock);
    const auto [first, last] = entries.equal_range(target);
    for (auto it = first; it != last; ++it)
        takeEndedDownload(*it->second);
    entries.erase(first, last);
}

ZConsoleDeviceFirmwareManagerScreen::ZConsoleDeviceFirmwareManagerScreen()
{
    downloadAllButton.setButtonText(ZgetUIText(downloadAllText));
    clearAllButton.setButtonText(clearAllText);
    downloadAllButton.addListener(this);
    clearAllButton.addListener(this);
    setSize(screenWidth, screenHeight);
    loader.ZaddListener(&queuedEntries);
    ZDeviceFirmwareInfo::ZgetInstance().ZaddListener(this);
}

ZConsoleDeviceFirmwareManagerScreen::~ZConsoleDeviceFirmwareManagerScreen()
{
    ZDeviceFirmwareInfo::ZgetInstance().ZremoveListener(this);
    // Once removed, the loader's thread calls this page no more (a call in progress is waited for).
    ZstopListening();
    cancelPendingUpdate();
    stopTimer();
    ZclearRows();
}

void ZConsoleDeviceFirmwareManagerScreen::ZclearRows()
{
    ZASSERT_MESSAGE_THREAD();
    removeAllChildren();
    titleLabels.clear();
    titleRowY.clear();
    versionLabels.clear();
    releaseNoteButtons.clear();
    fileButtons.clear();
    rowEntries.clear();
    rowY.clear();
}

void ZConsoleDeviceFirmwareManagerScreen::ZstopListening()
{
    loader.ZremoveListener(this);
    listening = false;
}

void ZConsoleDeviceFirmwareManagerScreen::ZbuildFirmwareList()
{
    ZASSERT_MESSAGE_THREAD();
    ZclearRows();
    addAndMakeVisible(downloadAllButton);
    addAndMakeVisible(clearAllButton);

    const int w = getWidth();
    const float fontHeight = ZgetStandardFontHeights().h15;
    auto& list = ZDeviceFirmwareInfo::ZgetInstance();
    int y = firstRowY;
    for (const auto bootId : list.ZgetBootIDList())
    {
        const auto versions = list.ZfindFirmware(bootId);
        if (versions == nullptr || versions->versions.isEmpty() || versions->versions.getFirst() == nullptr)
            continue;

        y += 20;
        auto* title = titleLabels.add(std::make_unique<juce::Label>());
        title->setText(versions->versions.getFirst()->firmwareName, juce::dontSendNotification);
        title->setColour(juce::Label::textColourId, juce::Colour(0xFF000000));
        title->setJustificationType(juce::Justification::centredLeft);
        title->setFont(juce::Font(fontHeight));
        title->setBounds(20, y, w - 20, 20);
        titleRowY.add(y);
        addAndMakeVisible(title);
        y += 25;

        for (auto* entry : versions->versions)
        {
            if (entry == nullptr)
                continue;
            rowEntries.add(entry);
            rowY.add(y);

            auto* version = versionLabels.add(std::make_unique<juce::Label>());
            version->setColour(juce::Label::backgroundColourId, juce::Colour(versionBackground));
            version->setColour(juce::Label::textColourId, juce::Colour(0xFF000000));
            version->setFont(juce::Font(fontHeight));
            version->setText(ZgetUIText(versionPrefixText) + entry->version, juce::dontSendNotification);
            version->setBounds(50, y, w - 240, 20);
            addAndMakeVisible(version);

            auto* note = releaseNoteButtons.add(std::make_unique<juce::TextButton>(ZgetUIText(releaseNoteText)));
            note->setBounds(w - 180, y, 80, 20);
            note->addListener(this);
            addAndMakeVisible(note);

            auto* file = fileButtons.add(std::make_unique<juce::TextButton>());
            file->setBounds(w - 90, y, 80, 20);
            showState(*file, *entry);
            file->addListener(this);
            addAndMakeVisible(file);
            y += 25;
        }
    }
    setSize(screenWidth, y);
    if (! listening)
    {
        loader.ZaddListener(this);
        listening = true;
    }
}

void ZConsoleDeviceFirmwareManagerScreen::showState(juce::TextButton& button, const ZFirmwareVersionEntry& entry)
{
    int text = getFileText;
    juce::uint32 colour = getFileColour;
    if (entry.cached)
    {
        text = downloadedText;
        colour = downloadedColour;
    }
    else if (entry.downloadRequested)
    {
        text = loadingText;
        colour = loadingColour;
    }
    button.setButtonText(ZgetUIText(text));
    button.setColour(juce::TextButton::textColourOffId, juce::Colour(colour));
    button.setColour(juce::TextButton::textColourOnId, juce::Colour(colour));
    button.setEnabled(text == getFileText);
}

void ZConsoleDeviceFirmwareManagerScreen::applyFileButtonStates()
{
    for (int row = 0; row < rowEntries.size(); ++row)
        showState(*fileButtons[row], *rowEntries.getObjectPointer(row));
}

void ZConsoleDeviceFirmwareManagerScreen::queue(int row)
{
    auto* entry = rowEntries[row].get();
    if (entry == nullptr || entry->cached || entry->downloadRequested)
        return;
    entry->downloadRequested = true;
    showState(*fileButtons[row], *entry);
    const auto target = entry->localFile.getFullPathName();
    // The keeper learns of the entry before the request exists, so no ending can pass it by.
    queuedEntries.Zadd(target, entry);
    loader.ZaddRequest(target, firmwareCacheFolderText(), entry->downloadURL, entry->unzip);
}

void ZConsoleDeviceFirmwareManagerScreen::ZgetFile(int row)
{
    ZASSERT_MESSAGE_THREAD();
    queue(row);
    loader.ZstartLoading();
}

void ZConsoleDeviceFirmwareManagerScreen::ZdownloadAll()
{
    ZASSERT_MESSAGE_THREAD();
    for (int row = 0; row < rowEntries.size(); ++row)
        queue(row);
    loader.ZstartLoading();
}

void ZConsoleDeviceFirmwareManagerScreen::ZclearCache()
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* entry : rowEntries)
    {
        if (entry->localFile != juce::File() && entry->localFile.existsAsFile())
            entry->localFile.deleteFile();
        entry->cached = false;
        entry->downloadRequested = false;
    }
    startTimer(refreshMilliseconds);
}

void ZConsoleDeviceFirmwareManagerScreen::ZshowReleaseNote(int row)
{
    ZASSERT_MESSAGE_THREAD();
    auto* entry = rowEntries[row].get();
    if (entry == nullptr)
        return;
    const auto text = ZDeviceFirmwareInfo::ZgetInstance().ZgetVersionDescription(entry->descriptionName);
    auto* dialog = ZUserInfoDisplayDialog::ZgetInstance();
    // A note still open is replaced: its window goes before the next one shows.
    dialog->ZleaveModalState();
    dialog->ZsetText(ZgetUIText(releaseNoteText), text);
    ZshowModalDialog(dialog, ZgetUIText(releaseNoteText), true, false, 0);
}

void ZConsoleDeviceFirmwareManagerScreen::ZfileDownloaded(const juce::String& target, bool)
{
    {
        const ZScopedLock hold(finishedLock);
        finishedTargets.add(target);
    }
    triggerAsyncUpdate();
}

void ZConsoleDeviceFirmwareManagerScreen::handleAsyncUpdate()
{
    juce::StringArray finished;
    {
        const ZScopedLock hold(finishedLock);
        finished.swapWith(finishedTargets);
    }
    for (const auto& target : finished)
        for (auto* entry : rowEntries)
            if (entry->localFile.getFullPathName() == target)
                takeEndedDownload(*entry);
    startTimer(refreshMilliseconds);
}

void ZConsoleDeviceFirmwareManagerScreen::ZfirmwareListReloaded()
{
    // The rows hold entries of the old list, which no new download or list lookup reaches.
    if (listening)
        ZbuildFirmwareList();
}

void ZConsoleDeviceFirmwareManagerScreen::timerCallback()
{
    stopTimer();
    repaint();
}

void ZConsoleDeviceFirmwareManagerScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    applyFileButtonStates();
}

void ZConsoleDeviceFirmwareManagerScreen::resized()
{
    const int w = getWidth();
    for (int i = 0; i < titleLabels.size(); ++i)
        titleLabels[i]->setBounds(20, titleRowY[i], w - 20, 20);
    for (int row = 0; row < rowEntries.size(); ++row)
    {
        versionLabels[row]->setBounds(50, rowY[row], w - 240, 20);
        releaseNoteButtons[row]->setBounds(w - 180, rowY[row], 80, 20);
        fileButtons[row]->setBounds(w - 90, rowY[row], 80, 20);
    }
    downloadAllButton.setBounds(w - 180, 20, 170, 30);
    clearAllButton.setBounds(w - 360, 20, 170, 30);
}

void ZConsoleDeviceFirmwareManagerScreen::buttonClicked(juce::Button* button)
{
    if (button == &downloadAllButton)
    {
        ZdownloadAll();
        return;
    }
    if (button == &clearAllButton)
    {
        ZclearCache();
        return;
    }
    for (int row = 0; row < rowEntries.size(); ++row)
    {
        if (button == fileButtons[row])
        {
            ZgetFile(row);
            return;
        }
        if (button == releaseNoteButtons[row])
        {
            ZshowReleaseNote(row);
            return;
        }
    }
}
