#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"
#include "net/ZSoftwareLoader.h"
#include "net/ZURLFileLoader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

class ZScrollWindow;

/** What the update server offers beyond this program: a newer program (its package downloaded
    into a folder the user picks and unpacked there), newer device firmware (the firmware manager)
    and a newer help file (downloaded and unpacked into the application folder), one row each, with
    the new program's release notes and "Do not show this message again." under them.

    The loaders' reports only note the result on their threads and hand it to the message thread,
    where `ZshowDownloadResult` tells the user and sets the buttons; a loader thread never waits
    for a box, so deleting the dialog during a download returns within the loaders' stop bound.
    Closing the dialog does not stop a download: its result box comes whenever it ends, while the
    dialog exists. One instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message
    thread only, except the two loader reports. */
class ZConsoleNewSWDetectedDialog final
    : public ZBaseDialog,
      public ZSoftwareLoaderListener,
      public ZURLFileLoaderListener,
      public juce::Component,
      public juce::Button::Listener,
      public ZDialogSingleton<ZConsoleNewSWDetectedDialog, ZConsoleDialogSlot::consoleNewSWDetected>
{
public:
    static constexpr int dialogWidth = 650;
    static constexpr int initialHeight = 550;
    static constexpr int fullHeight = 435;
    static constexpr int softwareRowHeight = 240;
    static constexpr int firmwareRowHeight = 60;
    static constexpr int helpRowHeight = 60;
    static constexpr juce::uint32 notesBackground = 0xFFD3D3D3;
    static constexpr juce::uint32 notesTextColour = 0xFF808080;

    /** Text ids: UI texts first, then messages. */
    enum TextId
    {
        titleText = 739,
        releaseNoteText = 740,
        firmwareButtonText = 741,
        doNotShowText = 742,
        loadingText = 744,
        softwareButtonText = 757,
        helpButtonText = 778,
        okText = 79,
        softwareStartMessage = 293,
        softwareEndMessage = 294,
        firmwareMessage = 295,
        helpStartMessage = 341,
        helpEndMessage = 342,
        softwareQuestion = 335,
        folderChooserTitle = 325,
        helpQuestion = 343,
        leaveDuringDownloadQuestion = 324,
        softwareDoneStart = 322,
        softwareDoneMiddle = 323,
        softwareDoneEnd = 326,
        softwareFailed = 321,
        helpDone = 345,
        helpFailed = 344
    };

    /** Which download a result belongs to. */
    enum Download
    {
        softwareDownload = 1,
        helpDownload = 2
    };

    /** The new program version, its package address and its release notes, as the last version
        notice gave them; `Zsetup` copies them. */
    static void ZsetVersionNotice(const juce::String& softwareVersion, const juce::String& softwareURL,
                                  const juce::String& releaseNote);

    /** Sets the dialog up and shows it titled "New Software/Firmware Version Detected", resizable,
        Escape not closing, dialog id 0 (a window of it still open goes first). */
    static void ZshowOffer(bool software, bool firmware, bool help, const juce::String& helpVersion);

    ZConsoleNewSWDetectedDialog();
    /** Leaves both loaders' listeners first; the loaders then stop within their bound. */
    ~ZConsoleNewSWDetectedDialog() override;

    /** Shows the rows of what is offered, copies the version notice, takes the help version, puts
        the toggle to the inverse of DISPLAY_NEW_VERSION_MSG and sizes the dialog: 650 wide and
        435 high, less 240 without the program row, less 60 without the firmware row, plus 60 with
        the help row. Also forgets that a download runs (a download of an earlier opening still
        reports). */
    void Zsetup(bool software, bool firmware, bool help, const juce::String& helpVersion);

    /** Tells the user how the download ended and sets the three buttons: "Loading ..." while a
        download runs, enabled when none does. */
    void ZshowDownloadResult(int download, bool success);

    /** The button steps: each asks first and does nothing while a download runs. */
    void ZdownloadSoftware();
    void ZdownloadHelp();
    void ZopenFirmwareManager();
    /** Asks first while a download runs; saves DISPLAY_NEW_VERSION_MSG and closes with 0. */
    void ZconfirmOk();

    bool ZisDownloadInProgress() const noexcept { return downloadInProgress; }
    const juce::String& ZgetSoftwareVersion() const noexcept { return softwareVersion; }
    const juce::String& ZgetHelpVersion() const noexcept { return helpVersion; }

    juce::Label& ZgetTitleLabel() noexcept { return titleLabel; }
    juce::Label& ZgetSoftwareLabel() noexcept { return softwareLabel; }
    juce::Label& ZgetFirmwareLabel() noexcept { return firmwareLabel; }
    juce::Label& ZgetHelpLabel() noexcept { return helpLabel; }
    juce::Label& ZgetReleaseNoteTitle() noexcept { return releaseNoteTitle; }
    juce::Label& ZgetReleaseNoteLabel() noexcept { return releaseNoteLabel; }
    ZScrollWindow& ZgetScrollWindow() const noexcept { return *scrollWindow; }
    juce::ToggleButton& ZgetDoNotShowToggle() noexcept { return doNotShowToggle; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    juce::TextButton& ZgetSoftwareButton() noexcept { return softwareButton; }
    juce::TextButton& ZgetFirmwareButton() noexcept { return firmwareButton; }
    juce::TextButton& ZgetHelpButton() noexcept { return helpButton; }
    ZSoftwareLoader& ZgetSoftwareLoader() noexcept { return *softwareLoader; }
    ZURLFileLoader& ZgetHelpLoader() noexcept { return *helpLoader; }

    /** On the software loader's thread. */
    void ZsoftwareDownloaded(bool success) override;
    /** On the help loader's thread: a help file that arrived is recorded in the settings. */
    void ZfileDownloaded(const juce::String& target, bool success) override;

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void setButtonStates();
    void showLoading(juce::TextButton& loading);
    void postResult(int download, bool success);

    bool softwareRow = false, firmwareRow = false, helpRow = false;
    juce::String softwareURL, releaseNote, softwareVersion, helpVersion;
    std::atomic<bool> downloadInProgress { false };

    juce::Label titleLabel;
    juce::Label softwareLabel, firmwareLabel, helpLabel;
    juce::Label releaseNoteTitle;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    juce::Label releaseNoteLabel;
    juce::ToggleButton doNotShowToggle;
    juce::TextButton okButton;
    /** The download buttons' two lines at a font that fits their 120 pixels; the look-and-feel's
        button font would wrap "Go to Firmware" onto a third line that the button cuts off. */
    class TwoLineButton final : public juce::TextButton
    {
    public:
        void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
    };
    TwoLineButton softwareButton, firmwareButton, helpButton;

    // Last: they go first, so their threads have stopped before anything they could reach.
    std::unique_ptr<ZSoftwareLoader> softwareLoader;
    std::unique_ptr<ZURLFileLoader> helpLoader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleNewSWDetectedDialog)
};
