#pragma once

#include "dialogs/panelsetup/ZPanelDesignFile.h"
#include "dialogs/panelsetup/ZTouchBaseScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The touch list of control-panel designs on the network: one combo box of "device - design"
    items, filled once a search has the copies of every Tolven DSP device's design file (or gave
    up on them after `maxPolls` more ticks).

    Item ids are 1 + 1000 x device + design, so a device offers at most `maxDesignsPerDevice`
    designs (the rest are logged and left out). Select reports `select` only outside a search and
    with an item chosen; Cancel reports `cancel`. Message thread only; the copies are written by
    the proxies' worker threads and only looked for here. */
class ZTouchNetworkConfigScreen final : public ZTouchBaseScreen, public juce::Timer
{
public:
    static constexpr int maxPolls = 120;
    static constexpr int defaultPollIntervalMs = 1000;
    static constexpr int idsPerDevice = 1000;
    static constexpr int maxDesignsPerDevice = idsPerDevice - 1;

    ZTouchNetworkConfigScreen();
    ~ZTouchNetworkConfigScreen() override;

    /** Starts a search: old copies deleted, a copy asked of each device that holds a design file
        and the copies looked for every poll interval. Without such a device it ends at once with
        an empty list. */
    void ZrequestPanelConfigFiles();

    /** Reads one copy into its device's designs (none for a file the reader refuses). */
    void ZloadPanelConfigFile(int device, const juce::File& file);

    /** Refills the combo box from the designs read; the first item is chosen. */
    void ZfillPanelList();

    /** The selected design's load password; empty when nothing is selected. */
    juce::String ZgetSelectedLoadPassword() const;

    /** Whether the selected design is still in its copy at its place and opens with the text. */
    bool ZcheckLoadPassword(const juce::String& typed) const;

    /** Writes the selected design as "ControlPanelConfig.xml"; true only when it was written. */
    bool ZapplyZTouchConfig(const juce::String& typed);

    /** "Design" on device "name" as the confirmation names it. */
    juce::String ZgetSelectionDescription() const;

    void ZsetScreenWidth(int width);
    void ZupdateScreenSize();
    void ZsetPollInterval(int milliseconds) noexcept { pollIntervalMs = milliseconds; }

    static int ZitemIdFor(int device, int design) noexcept { return 1 + idsPerDevice * device + design; }

    int ZgetNumDevices() const noexcept { return (int) devices.size(); }
    bool ZisSearching() const noexcept { return searching; }
    int ZgetRetryCount() const noexcept { return retryCount; }
    int ZgetSelectedDevice() const noexcept { return selectedDevice; }
    int ZgetSelectedPanel() const noexcept { return selectedPanel; }
    juce::TextButton& ZgetSearchButton() noexcept { return searchButton; }
    juce::TextButton& ZgetSelectButton() noexcept { return selectButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }
    juce::ComboBox& ZgetPanelList() noexcept { return panelList; }
    juce::Label& ZgetSearchingLabel() noexcept { return searchingLabel; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void timerCallback() override;

private:
    struct Device
    {
        juce::File localPath;
        juce::String name;
        bool loaded = false;
        std::vector<ZPanelDesignFile::Design> designs;
    };

    void resetScreen();
    const ZPanelDesignFile::Design* selectedDesign() const;

    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Device> devices;
    juce::TextButton searchButton;
    juce::TextButton selectButton;
    juce::TextButton cancelButton;
    juce::Label captionLabel;
    juce::ComboBox panelList;
    juce::Label searchingLabel;
    bool searching = false;
    int retryCount = 0;
    int selectedDevice = -1;
    int selectedPanel = -1;
    int pollIntervalMs = defaultPollIntervalMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchNetworkConfigScreen)
};
