#pragma once

#include "devices/ZDanteDevice.h"

class ZDanteConnectionListener;
class ZDanteDetailListener;

/** The device block of the Dante connection view: made by the view for one found Dante device
    (mapped from the start), its points mirror the device's receive and transmit channels as Dante
    connection-detail points, and it relays the device's Dante status changes to the view's
    listeners.

    Connection listeners hear the channel events, detail listeners the detail changes; both lists
    take a listener once, never own it, and are walked last-registered first on a copy, so a
    listener may remove itself (or another) while it is told. Views that listen to the device's
    change messages hear of name, channel-name, label and mute changes. The block is not editable.
    Message thread only.
*/
class ZDanteConnectionDetailDevice : public ZDanteDevice
{
    // The document gives a device handed to it without a parent its own place as the parent.
    friend class ZDanteConnectionDetailContainer;

public:
    static constexpr int definitionId = 702000;

    explicit ZDanteConnectionDetailDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZDanteConnectionDetailDevice() override;

    /** Empty label, then as a Dante device; the block is made non-editable. */
    void ZobjectInitialize() override;
    /** The card-based copy and the display label; a target of another class is logged. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    using ZDanteDevice::ZsetCustomMasterCardConfig;

    /** A custom master card with the receive and transmit counts as connection-detail points (the
        interface count is not used). False when the card could not be made; the old card and
        points stay. */
    bool ZsetCustomMasterCardConfig(int interfaceCount, int receiveCount, int transmitCount) override;

    /** The text the view shows for the device (one or two lines). */
    void ZsetDisplayLabel(const juce::String& label) { displayLabel = label; }
    const juce::String& ZgetDisplayLabel() const noexcept { return displayLabel; }

    /** Null and listeners already registered are ignored; removing an unknown listener does
        nothing. */
    void ZaddDanteConnectionListener(ZDanteConnectionListener* listener);
    void ZremoveDanteConnectionListener(ZDanteConnectionListener* listener);
    void ZaddDanteDetailListener(ZDanteDetailListener* listener);
    void ZremoveDanteDetailListener(ZDanteDetailListener* listener);

    //==============================================================================
    // Dante status of the mapped device.
    /** The block takes the device's new name. */
    void ZdanteNameChanged(ZPhysicalDevice* device, const juce::String& newName, const juce::String& previousName,
                           int) override;
    void ZdanteDetailChanged(ZPhysicalDevice* device) override;
    void ZdanteTransmitNameChanged(ZPhysicalDevice* device, bool confirmed, int channel) override;
    void ZdanteTransmitLabelChanged(ZPhysicalDevice* device, bool confirmed, int channel) override;
    void ZdanteTransmitEnableChanged(ZPhysicalDevice* device, bool confirmed, int channel) override;
    void ZdanteTransmitMuteChanged(ZPhysicalDevice* device, bool confirmed, int channel) override;
    void ZdanteTransmitRateChanged(ZPhysicalDevice* device, int channel) override;
    void ZdanteReceiveNameChanged(ZPhysicalDevice* device, bool confirmed, int channel) override;
    void ZdanteReceiveMuteChanged(ZPhysicalDevice* device, bool confirmed, int channel) override;
    void ZdanteReceiveSubscriptionChanged(ZPhysicalDevice* device, bool confirmed, int channel) override;
    void ZdanteReceiveRateChanged(ZPhysicalDevice* device, int channel) override;

private:
    /** Tells the connection listeners, last registered first; then the views when asked. */
    void notifyConnection(bool input, int event, int channel, bool changeMessage);

    juce::String displayLabel;
    juce::Array<ZDanteConnectionListener*> connectionListeners;
    juce::Array<ZDanteDetailListener*> detailListeners;

    JUCE_DECLARE_NON_COPYABLE (ZDanteConnectionDetailDevice)
};
