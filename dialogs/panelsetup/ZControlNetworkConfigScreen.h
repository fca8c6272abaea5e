#pragma once

#include "dialogs/panelsetup/ZPanelDesignFile.h"
#include "gui/ZDialogScreenListener.h"
#include "gui/ZOwnerSafeListenerList.h"
#include "gui/ZWorkAreaWindow.h"

#include <memory>
#include <vector>

/** The list of control-panel designs on the network: one row per Tolven DSP device that holds a
    design file, under the device's name either a button per design or "Querying device ..."
    while its copy has not come.

    A refresh deletes the old local copies, asks each device's proxy for a copy of its file (on a
    proxy worker thread; the copy appears complete or not at all) and looks for the copies on a
    timer, at most `maxPolls` times again; meanwhile the refresh button is off the page. A click on
    a design selects it and reports `designSelected` to the listeners, the last added first.
    Message thread only. */
class ZControlNetworkConfigScreen final : public ZWorkAreaWindow, public juce::Button::Listener, public juce::Timer
{
public:
    static constexpr int designSelected = 4;
    static constexpr int maxPolls = 120;
    static constexpr int defaultPollIntervalMs = 1000;
    static constexpr juce::uint32 headingColour = 0xFF808080;
    static constexpr juce::uint32 missingColour = 0xFFFF0000;

    ZControlNetworkConfigScreen();
    ~ZControlNetworkConfigScreen() override;

    /** Stores the width and lays the page out again. */
    void ZsetScreenWidth(int width);

    /** Rebuilds the rows from the Tolven DSP proxies whose device holds a design file and starts
        their copies; without rows the refresh button comes back at once. */
    void ZrequestPanelConfigFiles();

    /** Reads one copied design file into its row: a button per design, none for a file that the
        reader refuses or that holds no design. */
    void ZloadPanelConfigFile(int row, const juce::File& file);

    /** Removes every row and the page's children. */
    void ZclearDeviceList();

    /** The height of the content for the rows, the bounds, the layout and a repaint. */
    void ZupdateScreenSize();

    /** The selected design's load password; empty when nothing is selected. */
    juce::String ZgetSelectedLoadPassword() const;

    /** "Trying to apply control panel design "<design>" from DSP device "<device>" ...". */
    juce::String ZgetApplyQuestion() const;

    /** Writes the selected design as "ControlPanelConfig.xml"; true when written. A wrong load
        password shows message 47 and writes nothing. */
    bool ZapplyZTouchConfig(const juce::String& password);

    /** Null and a listener already present are ignored; listeners are not owned. */
    void ZaddScreenListener(ZDialogScreenListener* listener);
    void ZremoveScreenListener(ZDialogScreenListener* listener);

    /** The timer's period; tests shorten it. */
    void ZsetPollInterval(int milliseconds) noexcept { pollIntervalMs = milliseconds; }

    //==============================================================================
    int ZgetNumRows() const noexcept { return (int) rows.size(); }
    juce::String ZgetRowDeviceName(int row) const;
    juce::File ZgetRowLocalPath(int row) const;
    bool ZisRowRead(int row) const;
    /** The design buttons of a row (empty while it has none). */
    juce::Array<juce::TextButton*> ZgetRowButtons(int row) const;
    int ZgetPollCount() const noexcept { return pollCount; }
    int ZgetSelectedRow() const noexcept { return selectedRow; }
    int ZgetSelectedDesign() const noexcept { return selectedDesign; }
    bool ZgetLastApplySucceeded() const noexcept { return lastApplySucceeded; }
    juce::TextButton& ZgetRefreshButton() noexcept { return refreshButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void timerCallback() override;

private:
    struct Row
    {
        juce::File localPath;
        juce::String deviceName;
        bool read = false;
        std::vector<ZPanelDesignFile::Design> designs;
        std::vector<std::unique_ptr<juce::TextButton>> buttons;
    };

    void showRefreshButton();
    const Row* rowAt(int row) const;

    int width = 0;
    int contentHeight = 0;
    std::vector<std::unique_ptr<Row>> rows;
    juce::TextButton refreshButton;
    bool lastApplySucceeded = false;
    int pollCount = 0;
    int pollIntervalMs = defaultPollIntervalMs;
    int selectedRow = -1;
    int selectedDesign = -1;
    ZOwnerSafeListenerList<ZDialogScreenListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlNetworkConfigScreen)
};
