#pragma once

#include "gui/ZGUINamedComponent.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class ZDeviceID;
class ZNVDeviceGUIComponentListener;
class ZPhysicalDevice;

/** The tile of one found device in the network view: picture, identity lines, the on-line lamp,
    the "Identify" button and the status indicators that follow the two status words the device
    reports.

    The tile does not own its device; the physical-device manager does, and the view deletes the
    tile when the device goes. Should the device be deleted first, its removal notice clears the
    pointer and the tile shows an empty, off-line device. Indicators are made on first need and
    then only added or removed. Message thread only: the devices deliver their notices there, so
    the tile takes no lock.
*/
class ZNVDeviceGUIComponent : public ZGUINamedComponent,
                              public ZPhysicalDeviceStatusListener,
                              public juce::Button::Listener
{
public:
    /** The indicators, in the order the icon row shows its icons (the labels and the bar after). */
    enum Indicator
    {
        mutedIcon,
        clockOkIcon,
        clockNotSynchronisedIcon,
        firmwareOutdatedIcon,
        firmwareUpgradeFailedIcon,
        firmwareIncompatibleIcon,
        amplifierFaultIcon,
        amplifierShutdownIcon,
        heatInfoIcon,
        heatWarningIcon,
        heatErrorIcon,
        busyIcon,
        linkStateLabel,
        samplingRateLabel,
        loadingLabel,
        flashingLabel,
        recoveryLabel,
        progressBar,
        indicatorCount
    };

    static constexpr int removeDeviceItem = 15;
    static constexpr int deviceSetupItem = 3;
    static constexpr juce::uint32 defaultBodyColour = 0xff57578e;

    explicit ZNVDeviceGUIComponent(ZPhysicalDevice* device);
    ~ZNVDeviceGUIComponent() override;

    //==============================================================================
    /** The base initialisation, then both status words -1 so that the first report applies. */
    void ZobjectInitialize() override;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZobtainDataFromModel() override;

    /** Status word 1: stores it when it differs and updates its indicators and the button. */
    virtual void ZsetDeviceStatus(std::uint32_t status);
    /** Status word 2: stores it when it differs and updates the progress bar and the
        configuration-error label. */
    virtual void ZsetDeviceExtendedStatus(std::uint32_t status);

    //==============================================================================
    void ZaddListener(ZNVDeviceGUIComponentListener* listener);
    void ZremoveListener(ZNVDeviceGUIComponentListener* listener);

    ZPhysicalDevice* ZgetPhysicalDevice() const noexcept { return device; }
    /** The 64-bit id of the device's proxy identity; 0 without device or proxy. */
    juce::int64 ZgetDeviceID() const;
    /** The proxy's on-line flag; false without device or proxy. */
    bool ZisDeviceOnline() const;

    /** Asks, and on Ok sets the device's clock to the computer's and restarts the device: only for
        an on-line device with a real-time clock that reports its clock as not synchronised. */
    void ZsyncDeviceClock();

    std::uint32_t ZgetStatusWord1() const noexcept { return statusWord1; }
    /** The tile shows the front panel flashing (a known word 1 with bit 0x2). */
    bool ZisFlashing() const noexcept { return statusWord1 != 0xffffffffu && (statusWord1 & 0x2) != 0; }
    std::uint32_t ZgetStatusWord2() const noexcept { return statusWord2; }
    /** New firmware goes into the device (the firmware-update flag of a Quarvine-family proxy),
        or went in and the device has not yet come back on line with it. The tiles of the devices
        that show it cover themselves with a warning. */
    bool ZisUpdateInProgress() const noexcept { return updateInProgress; }

    /** The indicator when it was made (it may be out of the tile); null before its first need. */
    juce::Component* ZgetIndicator(Indicator which) const noexcept { return indicators[(size_t) which].get(); }
    /** The indicator is made and part of the tile. */
    bool ZisIndicatorShown(Indicator which) const noexcept;
    juce::TextButton& ZgetIdentifyButton() noexcept { return identifyButton; }

    juce::Colour ZgetBodyColour() const noexcept { return bodyColour; }
    /** The text of the name header: the device's name, or its model and then its MAC address for a
        device that reports no name. */
    juce::String ZgetHeaderText() const;

    /** The identity lines below the picture, and the row the buttons and status icons take at the
        bottom of the tile; the picture is drawn smaller when both would not fit beside it. */
    static constexpr int detailLineCount = 5;
    static constexpr int detailLineHeight = 15;
    static constexpr int bottomRowHeight = 30;
    void ZsetShowDetails(bool show);

    //==============================================================================
    /** These two, and a change of the selection, end with `zafterStateNotice`. */
    void ZdeviceOnlineStatusChanged(ZPhysicalDevice* device, bool online) override;
    void ZdeviceLinkStateChanged(ZPhysicalDevice* device, int state) override;
    void ZsetSelected(bool selected) override;
    void ZdeviceStatusChanged(ZPhysicalDevice* device) override;
    void ZdeviceExtendedStatusChanged(ZPhysicalDevice* device) override;
    void ZdeviceStatusNotice7(ZPhysicalDevice* device) override;
    void ZdeviceDestroyed(ZPhysicalDevice* device) override;
    /** A transfer started, moved on or ended: the firmware-update flag is taken again. */
    void ZtransferStatusChanged(ZPhysicalDevice* device, bool finished, bool failed) override;

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

protected:
    /** Runs after the on-line flag, the data state or the selection changed: a tile whose buttons
        or tooltip follow them brings them up to date here. Nothing by default. */
    virtual void zafterStateNotice() {}
    /** Covers the tile while new firmware goes into its device: white at alpha 0.7 and the
        warning not to power the device off (UI text 624) in red, centred. */
    void zpaintFirmwareUpdateOverlay(juce::Graphics& g) const;

    ZDeviceID* identity() const;
    /** Tells every listener, first registered first; a listener that deletes the tile ends the
        round. */
    void zcallListeners(const std::function<void(ZNVDeviceGUIComponentListener&)>& call);
    /** Adds the indicator to the tile (made on first need) or takes it out. */
    void zshowIndicator(Indicator which, bool visible) { show(which, visible); }
    juce::Array<ZNVDeviceGUIComponentListener*> listeners;

private:
    juce::ImageComponent& iconIndicator(Indicator which);
    juce::Label& labelIndicator(Indicator which);
    void show(Indicator which, bool visible);
    void updateIdentifyButton();
    bool canFlash() const;
    void updateLinkState(int state);
    void updateLoadingLabel();
    void takeFirmwareUpdateFlag();

    juce::Colour bodyColour { defaultBodyColour };
    bool showDetails = true;
    bool updateInProgress = false;
    std::uint32_t statusWord1 = 0xffffffffu;
    std::uint32_t statusWord2 = 0xffffffffu;
    std::array<std::unique_ptr<juce::Component>, indicatorCount> indicators;
    double progressValue = 0.0;
    juce::TextButton identifyButton;
    ZPhysicalDevice* device = nullptr;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVDeviceGUIComponent)
};
