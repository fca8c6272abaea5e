#pragma once

#include "devices/ZTolvenBaseDevice.h"

/** A Dante device of another maker, or one of the maker's Dante interface products, placed in a
    project: its points are the Dante receive and transmit channels of a custom master card, sized
    from the channel counts the mapped device reports, plus one Ethernet point per interface.

    It counts as on line when it needs no configuration map. Its control driver (a generic
    protocol or a Lua driver with its attribute list) and its control panels come with the driver
    support; until then the attribute list stays empty and nothing is started at push time.
    Message thread only.
*/
class ZDanteDevice : public ZTolvenBaseDevice
{
public:
    static constexpr int blockWidth = 250;
    static constexpr int blockHeight = 120;
    /** The Dante tile of the network view. */
    static constexpr int danteNetworkViewType = 410007;

    explicit ZDanteDevice(ZPhysicalDevice* physicalDevice = nullptr);

    /** As the common base, then the master card's point counts are offered in the property sheet. */
    void ZobjectInitialize() override;
    juce::String ZgetElementTag() const override;
    /** The common load (with the saved mapping), then the control-driver values when the device
        has a driver attribute list. A saved custom master card (channels taken from the found
        device) is read back even where the model has a fixed card. */
    bool ZloadXML(const juce::XmlElement& element) override;
    /** The card-based element, with the control-driver attribute list after the children. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;

    using ZCardConnectivityComponent::ZsetCustomMasterCardConfig;

    /** Rebuilds the points from a custom master card: the receive and transmit channels as Dante
        points, the interfaces as Ethernet inputs. A negative interface count takes the mapped
        device's (0 unmapped). Counts are limited to the channels (and interfaces) a Dante device
        can have. False when the card could not be made (the old card and points stay). */
    virtual bool ZsetCustomMasterCardConfig(int interfaceCount, int receiveCount, int transmitCount);

    /** True without a configuration map; else the mapped device's on-line flag. */
    bool ZisMappedDeviceOnline() override;
    int ZgetNetworkViewGUIObjectID() override { return danteNetworkViewType; }
    /** A Dante device's maker is not known to the program. */
    juce::String ZgetManufacturerName() override;

    /** The mapped device's channel counts changed: the points follow, and the views are told. */
    void ZdanteChannelCountChanged(ZPhysicalDevice* device, int receiveCount, int transmitCount) override;

    /** The most channels a Dante device has in each direction. */
    static constexpr int maxChannels = 128;
    /** The IO board of the master card that the channel counts build. */
    static constexpr int customMasterCardId = 600000;

protected:
    /** A reported channel count limited to 0 .. maxChannels. */
    static int zlimitChannelCount(int count);
};
