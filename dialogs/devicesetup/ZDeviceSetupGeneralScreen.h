#pragma once

#include "dialogs/devicesetup/ZDeviceSetupScreen.h"

#include <array>

struct ZRemoteCommandResult;

/** The General page of the device setup dialogs: the device's name, which the user can change,
    its identity, its password, the downloads of its project backup, diagnostic report and log
    archive, and its reboot, each in a framed section shown only when the device supports it.

    The page never waits for the device: every device request goes through the proxy's command
    queue, and its answer comes back to the page on the message thread. The log archive takes two
    steps: a first press asks the device to pack it, then a poll once a second reads the archive's
    size until the device has it ready for the download. Message thread only. */
class ZDeviceSetupGeneralScreen : public ZDeviceSetupScreen, public juce::TextEditor::Listener, public juce::Timer
{
public:
    ZDeviceSetupGeneralScreen();
    ~ZDeviceSetupGeneralScreen() override;

    /** The sections, from the top; the page shows those whose flag is set. */
    enum Section
    {
        nameSection,
        identitySection,
        securitySection,
        backupSection,
        diagnosticSection,
        logSection,
        resetSection,
        numSections
    };

    /** Where the device leaves the log archive that the first press asks for. */
    static constexpr const char* logArchivePath = "/root/tmp/zanvor_log.tar.gz";
    /** How often the page asks whether the archive is ready. */
    static constexpr int defaultLogPollMs = 1000;
    /** Tests shorten the poll; 0 or less puts the default back. */
    static void ZsetLogPollInterval(int milliseconds) noexcept;

    /** Attaches the device and lays the page out: the sections and the states of their buttons
        are decided here, once per attach. Name editing goes on through an attach. */
    void ZsetDevice(ZPhysicalDevice* device) override;
    /** Ends name editing, forgets the log request and stops its poll, then detaches. */
    void ZdetachDevice() override;

    /** Checks the edited name and hands it to the device; true only when the proxy took it. The
        user hears of every refusal. */
    bool ZapplyDeviceName();
    /** Ends name editing and shows the device's name again. */
    void ZrestoreDeviceName();

    bool ZisSectionShown(Section section) const noexcept { return sectionShown[section]; }
    int ZgetSectionTop(Section section) const noexcept { return sectionTop[section]; }
    int ZgetIdentityHeight() const noexcept { return identityHeight; }
    bool ZisEditingName() const noexcept { return editingName; }
    bool ZisLogRequestPending() const noexcept { return logRequestPending; }
    /** A file-information read of the poll is out and has not answered yet. */
    bool ZisLogPollOut() const noexcept { return logPollOut; }

    // The page's controls, for the dialogs' tests and the pictures of the page.
    juce::TextEditor& ZgetNameField() noexcept { return nameField; }
    juce::TextButton& ZgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }
    juce::TextButton& ZgetClearPasswordButton() noexcept { return clearPasswordButton; }
    juce::TextButton& ZgetChangePasswordButton() noexcept { return changePasswordButton; }
    juce::TextButton& ZgetDiagnosticButton() noexcept { return diagnosticButton; }
    juce::TextButton& ZgetBackupButton() noexcept { return backupButton; }
    juce::TextButton& ZgetLogButton() noexcept { return logButton; }
    juce::TextButton& ZgetRebootButton() noexcept { return rebootButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { repaint(); }
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void timerCallback() override;

private:
    void startEditingName();
    void endEditingName();
    void rebootDevice();
    void downloadDiagnosticReport();
    void downloadProjectBackup();
    void pressLogButton();
    /** The save chooser, then the proxy's copy of the device file into the chosen one. */
    template <typename Proxy>
    void downloadDeviceFile(int titleId, const juce::String& pattern, int command);
    void clearPassword();
    void changePassword();
    /** The current password check of both password flows: true when the device has none or the
        user gave it; false (the user told of a wrong one) or cancelled otherwise. */
    bool checkCurrentPassword();
    /** A save chooser starting in the settings' last folder, which follows the chosen file. */
    bool chooseSaveFile(int titleId, const juce::String& pattern, juce::File& chosen);
    void setLogButton(int textId, int tooltipId, bool enabled);
    void resetLogRequest();
    void logPollAnswered(const ZRemoteCommandResult& result);

    std::array<bool, numSections> sectionShown {};
    std::array<int, numSections> sectionTop {};
    int identityHeight = 0;
    bool serialNumberShown = false;
    bool logRequestPending = false;
    bool logArchiveReady = false;
    bool logPollOut = false;
    bool editingName = false;
    bool deviceHasPassword = false;
    // Counts the log requests, so an answer to a poll of one that is over is dropped.
    int logRequestNumber = 0;

    juce::TextEditor nameField;
    juce::TextButton modifyButton, cancelButton, clearPasswordButton, changePasswordButton, diagnosticButton,
        backupButton, logButton, rebootButton;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupGeneralScreen)
};
