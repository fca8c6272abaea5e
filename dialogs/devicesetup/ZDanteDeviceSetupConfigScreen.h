#pragma once

#include "devices/ZDanteDetailListener.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupScreen.h"

#include <array>

/** The Dante configuration page: the device's sampling rate and encoding chosen from the values it
    offers, its clock status, its preferred-leader flag and its unicast latency chosen from six
    fixed values. Every choice is sent at once; the controls change only when the device reports
    the new state, so the page never shows a value the device does not hold.

    The two lists are read once per attach; the clock and latency controls follow every detail
    change. Message thread only. */
class ZDanteDeviceSetupConfigScreen : public ZDanteDeviceSetupScreen,
                                      public ZDanteDetailListener,
                                      public juce::ComboBox::Listener
{
public:
    enum Section
    {
        configurationSection,
        clockSection,
        latencySection,
        numSections
    };

    static constexpr int numLatencies = 6;
    /** The latency choices in microseconds, in the order of their toggles. */
    static constexpr std::array<int, numLatencies> latencyValues { 150, 250, 500, 1000, 2000, 5000 };
    static constexpr int latencyRadioGroup = 1234;
    /** The one item of a box whose device offers no list; it cannot be chosen. */
    static constexpr int fixedItemId = 99999;
    /** The encoding shown as "RAW 32" rather than as a PCM width. */
    static constexpr juce::int64 raw32Encoding = 4864;
    /** The port state of a clock leader, on any interface. */
    static constexpr int leaderPortState = 6;
    /** The device clock state that counts as locked. */
    static constexpr int syncClockState = 3;
    /** The minimum latency of a device that reports none. */
    static constexpr juce::int64 defaultMinimumLatency = 200;

    ZDanteDeviceSetupConfigScreen();
    ~ZDanteDeviceSetupConfigScreen() override;

    /** Attaches, reads the interface count and both lists, fills every control and lays out. */
    void ZsetDanteDevice(ZDanteConnectionDetailDevice* detail, bool standalone) override;
    void ZdetachDevice() override;

    /** The text of an encoding value ("RAW 32", "PCM24"). */
    static juce::String ZencodingText(juce::int64 encoding);
    /** The latency toggle that stands for a latency: the first whose value is at least it. */
    static int ZlatencyIndexFor(juce::int64 latencyMicroseconds);

    /** Whether the device counts as clock leader now (some interface's port state says so). */
    bool ZisClockLeader() const;
    /** The clock state as shown, and the port line below it. */
    juce::String ZgetClockText() const;
    juce::String ZgetPortText() const;
    /** The indicator's colour now. */
    juce::Colour ZgetIndicatorColour() const;
    /** Where the indicator is drawn. */
    juce::Rectangle<int> ZgetIndicatorBounds() const { return { 195, sectionTop[clockSection] + 23, 15, 15 }; }

    bool ZisSectionShown(Section section) const noexcept { return sectionShown[section]; }
    int ZgetSectionTop(Section section) const noexcept { return sectionTop[section]; }

    // The page's controls, for the tests and the pictures of the page.
    juce::ComboBox& ZgetSamplingRateBox() noexcept { return rateBox; }
    juce::ComboBox& ZgetEncodingBox() noexcept { return encodingBox; }
    juce::ToggleButton& ZgetPreferredMasterToggle() noexcept { return preferredMasterToggle; }
    juce::ToggleButton& ZgetLatencyToggle(int index) noexcept { return latencyToggles[(size_t) index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { repaint(); }
    void ZdanteDetailChangedHandler() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;

protected:
    void zremoveDanteListener(ZDanteConnectionDetailDevice& object) override;

private:
    static constexpr int firstSectionTop = 10;
    static constexpr int configurationStep = 90;
    static constexpr int clockStep = 115;
    static constexpr int latencyStep = 165;
    static constexpr int configurationFrameHeight = 80;
    static constexpr int clockFrameHeight = 105;
    static constexpr int latencyFrameHeight = 155;
    static constexpr int valueLeft = 195;

    void fillBox(juce::ComboBox& box, const juce::Array<juce::int64>& values, juce::int64 current, int emptyMessageId,
                 bool encodings);
    void refreshClockAndLatency();

    std::array<bool, numSections> sectionShown {};
    std::array<int, numSections> sectionTop {};
    int interfaceCount = 0;
    bool listeningToLatencies = false;
    juce::Array<juce::int64> samplingRates, encodings;

    juce::ComboBox rateBox, encodingBox;
    juce::ToggleButton preferredMasterToggle;
    std::array<juce::ToggleButton, numLatencies> latencyToggles;

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupConfigScreen)
};
