#pragma once

#include "app/ZDeviceFirmwareInfo.h"
#include "net/ZURLFileLoader.h"
#include "platform/ZCriticalSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

/** The page of the firmware manager: per board of the firmware list a title row, then one row per
    version with its release-note button and a file button that downloads the version into the
    firmware cache; above them "Download All Firmware" and "Clear All Cached Firmware Files".

    The rows hold the list's entries by reference, so a reload of the list frees none the page
    shows (and the page builds itself again from the new list). Downloads run on the page's own
    loader. Two listeners hear them: the page itself, from a build until `ZstopListening` (the
    manager's "Done" or close), which notes the target and repaints on the message thread; and a
    keeper of the queued entries for the page's whole life, which sets the entries' flags on the
    loader's thread, so a download that ends while no page listens still leaves its entry with
    the true state for the next opening. Message thread only, except `ZfileDownloaded`. */
class ZConsoleDeviceFirmwareManagerScreen final : public ZURLFileLoaderListener,
                                                  public juce::Component,
                                                  public juce::Button::Listener,
                                                  public ZFirmwareListListener,
                                                  private juce::Timer,
                                                  private juce::AsyncUpdater
{
public:
    static constexpr int screenWidth = 560;
    static constexpr int screenHeight = 420;
    static constexpr int firstRowY = 40;
    static constexpr int refreshMilliseconds = 10;
    static constexpr const char* clearAllText = "Clear All Cached Firmware Files";

    /** UI text ids of the page. */
    enum TextId
    {
        versionPrefixText = 381,
        releaseNoteText = 740,
        downloadedText = 743,
        loadingText = 744,
        getFileText = 745,
        downloadAllText = 751
    };

    static constexpr juce::uint32 downloadedColour = 0xFF0000FF;
    static constexpr juce::uint32 loadingColour = 0xFFFF0000;
    static constexpr juce::uint32 getFileColour = 0xFF000000;
    static constexpr juce::uint32 versionBackground = 0xFFD3D3D3;

    ZConsoleDeviceFirmwareManagerScreen();
    /** Leaves the list's and the loader's listeners, then takes the rows down; the loader goes
        last, within its stop bound, and reports what it did not serve to the keeper. */
    ~ZConsoleDeviceFirmwareManagerScreen() override;

    /** Builds every row afresh from the firmware list (boards in the list's order) and listens to
        the loader. */
    void ZbuildFirmwareList();

    /** Takes every row and both fixed buttons off the page and forgets the rows. */
    void ZclearRows();

    /** The page stops hearing its loader (downloads go on and still set their entries' flags). */
    void ZstopListening();

    /** Queues the row's version on the loader unless it is present or loading, and starts it. */
    void ZgetFile(int row);
    /** Queues every row neither present nor loading, in row order, then starts the loader once. */
    void ZdownloadAll();
    /** Deletes the cached file of every row and clears its flags; asks nothing. */
    void ZclearCache();
    /** Shows the release note of the row's version. */
    void ZshowReleaseNote(int row);

    int ZgetNumRows() const noexcept { return rowEntries.size(); }
    ZFirmwareVersionEntry* ZgetRowEntry(int row) const noexcept { return rowEntries[row].get(); }
    juce::Label* ZgetVersionLabel(int row) const noexcept { return versionLabels[row]; }
    juce::TextButton* ZgetReleaseNoteButton(int row) const noexcept { return releaseNoteButtons[row]; }
    juce::TextButton* ZgetFileButton(int row) const noexcept { return fileButtons[row]; }
    int ZgetNumTitles() const noexcept { return titleLabels.size(); }
    juce::Label* ZgetTitleLabel(int index) const noexcept { return titleLabels[index]; }
    juce::TextButton& ZgetDownloadAllButton() noexcept { return downloadAllButton; }
    juce::TextButton& ZgetClearAllButton() noexcept { return clearAllButton; }
    ZURLFileLoader& ZgetLoader() noexcept { return loader; }
    bool ZisListening() const noexcept { return listening; }

    /** On the loader's thread: notes the target for the message thread. */
    void ZfileDownloaded(const juce::String& target, bool success) override;
    void ZfirmwareListReloaded() override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /** Hears the loader for the page's whole life: the entries it queued get their flags from the
        file on disk when their download ends. */
    class QueuedEntries final : public ZURLFileLoaderListener
    {
    public:
        void Zadd(const juce::String& target, ZFirmwareVersionEntry* entry);
        void ZfileDownloaded(const juce::String& target, bool success) override;

    private:
        ZCriticalSection lock;
        std::multimap<juce::String, ZFirmwareVersionEntry::Ptr> entries; // guarded by lock
    };

    void timerCallback() override;
    void handleAsyncUpdate() override;
    void queue(int row);
    void applyFileButtonStates();
    static void showState(juce::TextButton& button, const ZFirmwareVersionEntry& entry);

    juce::OwnedArray<juce::Label> titleLabels;
    juce::Array<int> titleRowY;
    juce::OwnedArray<juce::Label> versionLabels;
    juce::OwnedArray<juce::TextButton> releaseNoteButtons;
    juce::OwnedArray<juce::TextButton> fileButtons;
    juce::ReferenceCountedArray<ZFirmwareVersionEntry> rowEntries;
    juce::Array<int> rowY;
    juce::TextButton downloadAllButton;
    juce::TextButton clearAllButton;
    bool listening = false;

    ZCriticalSection finishedLock;
    juce::StringArray finishedTargets; // guarded by finishedLock

    QueuedEntries queuedEntries;
    // Last: it goes first, so its thread has stopped before anything it could reach.
    ZURLFileLoader loader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDeviceFirmwareManagerScreen)
};
