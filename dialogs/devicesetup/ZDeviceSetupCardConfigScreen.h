#pragma once

#include "dialogs/devicesetup/ZDeviceSetupScreen.h"
#include "dialogs/devicesetup/detail/ZOptionCardLookup.h"

#include <array>

/** The Device Option Configuration page: what hardware options an on-line Tolven device reports
    about itself, in up to three framed sections stacked from the top: its sampling rate (Tolven
    DSP devices, the one value the user can change), one read-only line per option-card slot of
    its model, and the Dante option card. A device with none of them gets a red line saying so.

    Everything shown is read from the device, its proxy's identity and its model definition on
    each update; the page keeps nothing of its own but the section layout. A new sampling rate
    goes to the device through the proxy's command queue, and the page shows it only once the
    device reports it. Message thread only. */
class ZDeviceSetupCardConfigScreen : public ZDeviceSetupScreen, public juce::ComboBox::Listener
{
public:
    /** The identity holds 24 slots; a model with more gets labels for all, boxes for these. */
    static constexpr int numSlotBoxes = 24;
    /** The height of a page with no section: room for the red line. */
    static constexpr int emptyPageHeight = 45;

    using Section = ZOptionCardLookup::Section;

    ZDeviceSetupCardConfigScreen();
    ~ZDeviceSetupCardConfigScreen() override;

    /** Attaches as the base does, then updates. */
    void ZsetDevice(ZPhysicalDevice* device) override;
    /** Detaches as the base does, then updates: a device that went leaves no values behind. */
    void ZdetachDevice() override;

    /** Decides the sections from the attached device, fills the controls, lays them out and sets
        the page's height (its width stays). The sampling-rate choice is set without notice. */
    void ZupdateOptionDisplay();

    const Section& ZgetOptionsSection() const noexcept { return optionsSection; }
    const Section& ZgetCardSection() const noexcept { return cardSection; }
    const Section& ZgetDanteSection() const noexcept { return danteSection; }
    /** IOCARD_MAX of the model at the last update (0 when its cards are not configurable). */
    int ZgetSlotCount() const noexcept { return slotCount; }

    juce::TextEditor& ZgetSlotBox(int slot) { return slotBoxes[(size_t) slot]; }
    juce::TextEditor& ZgetDanteBox() noexcept { return danteBox; }
    juce::ComboBox& ZgetSamplingRateChoice() noexcept { return rateChoice; }

    /** The device broadcast a change: the page updates. */
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    /** The user chose a sampling rate. */
    void comboBoxChanged(juce::ComboBox* box) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void changeSamplingRate();
    bool hasOptionsToShow() const;

    std::array<juce::TextEditor, numSlotBoxes> slotBoxes;
    juce::TextEditor danteBox;
    juce::ComboBox rateChoice;
    Section optionsSection, cardSection, danteSection;
    int slotCount = 0;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupCardConfigScreen)
};
