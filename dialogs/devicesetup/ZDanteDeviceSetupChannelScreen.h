#pragma once

#include "devices/ZDanteConnectionListener.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupScreen.h"
#include "gui/ZPropertyInputBox.h"

#include <memory>
#include <vector>

class ZStringInputTextBox;

/** The Dante channel page: the device's receive channels with names the user edits, and its
    transmit channels with their fixed names, the labels the user edits and a mute button each,
    besides buttons that mute or unmute every transmit channel.

    The 128 rows of each side are made once; an attach decides how many are shown. Every edit is
    sent at once and changes nothing on the page: names, labels and mute texts change only through
    an attach and the device's channel events, so the page shows what the device last reported. A
    detach keeps the shown rows, so the next attach to a device of the same size only refills.
    Message thread only. */
class ZDanteDeviceSetupChannelScreen : public ZDanteDeviceSetupScreen,
                                       public ZDanteConnectionListener,
                                       public ZPropertyInputBoxListener
{
public:
    /** Rows on each side; a device with more channels shows its first ones. */
    static constexpr int maxRows = 128;
    /** Property ids of row 0's boxes; row k adds k. */
    static constexpr int firstReceiveId = 1001;
    static constexpr int firstTransmitId = 2001;
    static constexpr int rowTop = 95, rowStep = 23, heightBesideRows = 115;

    ZDanteDeviceSetupChannelScreen();
    ~ZDanteDeviceSetupChannelScreen() override;

    /** Attaches, shows as many rows as the device has channels, fills them and sets the height. */
    void ZsetDanteDevice(ZDanteConnectionDetailDevice* detail, bool standalone) override;

    int ZgetReceiveRowsShown() const noexcept { return receiveRowsShown; }
    int ZgetTransmitRowsShown() const noexcept { return transmitRowsShown; }

    // The page's controls, for the tests and the pictures of the page.
    ZStringInputTextBox& ZgetReceiveBox(int row) { return *receiveBoxes[(size_t) row]; }
    juce::Label& ZgetTransmitNameLabel(int row) { return *transmitNames[(size_t) row]; }
    ZStringInputTextBox& ZgetTransmitLabelBox(int row) { return *transmitLabels[(size_t) row]; }
    juce::TextButton& ZgetMuteButton(int row) { return *muteButtons[(size_t) row]; }
    juce::TextButton& ZgetMuteAllButton() noexcept { return muteAllButton; }
    juce::TextButton& ZgetUnmuteAllButton() noexcept { return unmuteAllButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { repaint(); }
    void buttonClicked(juce::Button* button) override;
    void ZpropertyDataChangedHandler(int propertyID, juce::var& value) override;
    void ZdanteConnectionInputModifiedHandler(int event, ZBaseDevice* device, int channel) override;
    void ZdanteConnectionOutputModifiedHandler(int event, ZBaseDevice* device, int channel) override;

protected:
    void zremoveDanteListener(ZDanteConnectionDetailDevice& object) override;

private:
    void showReceiveRows(int count);
    void showTransmitRows(int count);
    void fillRows(ZPhysicalDevice* device);
    void setMuteText(int row, bool muted);
    void sendMuteToAll(bool mute);
    /** The physical device that answers for the project device of an event. */
    ZPhysicalDevice* physicalDeviceOf(ZBaseDevice* device) const;

    std::vector<std::unique_ptr<ZStringInputTextBox>> receiveBoxes;
    std::vector<std::unique_ptr<juce::Label>> transmitNames;
    std::vector<std::unique_ptr<ZStringInputTextBox>> transmitLabels;
    std::vector<std::unique_ptr<juce::TextButton>> muteButtons;
    juce::TextButton muteAllButton, unmuteAllButton;
    int receiveRowsShown = 0;
    int transmitRowsShown = 0;

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupChannelScreen)
};
