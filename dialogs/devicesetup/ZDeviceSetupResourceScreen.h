#pragma once

#include "dialogs/devicesetup/ZDeviceSetupScreen.h"

#include <array>

/** The Resource Usage page: what a Tolven DSP device reports about itself (temperature, DSP error
    count, and the data, program and external memory used on each of its two cores). Each attach
    of an on-line Tolven DSP device asks it for fresh figures; the proxy's status notice brings
    them. Any other device gets one red line saying that there is nothing to show. Message thread
    only. */
class ZDeviceSetupResourceScreen : public ZDeviceSetupScreen,
                                   public juce::TextEditor::Listener,
                                   public juce::ComboBox::Listener
{
public:
    ZDeviceSetupResourceScreen();
    ~ZDeviceSetupResourceScreen() override;

    /** The eight figure labels, in the order of the device's resource figures. */
    static constexpr int numFigures = 8;
    /** The page's height once attached. */
    static constexpr int pageHeight = 310;

    void ZsetDevice(ZPhysicalDevice* device) override;
    void ZdetachDevice() override;
    /** Copies the figures stored for the device into the labels (0 where none are). */
    void ZupdateResourceLabels();
    void ZdeviceStatusUpdated(ZPhysicalDevice* device) override;

    bool ZisTolvenDSP() const noexcept { return tolvenDSP; }
    /** A figure's label, by the device's figure index (ZTolvenDeviceID::ResourceFigure). */
    juce::Label& ZgetFigureLabel(int figure) { return labels[(size_t) figure]; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button*) override { repaint(); }
    void comboBoxChanged(juce::ComboBox*) override {}

private:
    bool tolvenDSP = true;
    std::array<juce::Label, numFigures> labels;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupResourceScreen)
};
