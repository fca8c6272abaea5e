#pragma once

#include "devices/ZTolvenBaseDevice.h"

/** A Dante device of another maker, or one of the maker's Dante interface products, placed in a
    project: its points are the Dante receive and transmit channels of a custom master card, sized
    from the channel counts the mapped device reports, plus one Ethernet point per interface.

    It counts as on line when it needs no configuration map. Its model may name a control driver
    (CTL_DRIVER_TYPE 0: a generic protocol, 1: a Lua driver, by id in CTL_PCOL), whose values the
    device keeps in its attribute list and saves after its children; the push starts the driver
    for the device's control address. Its control panels come from the model's panel
    configuration (an embedded document or a file named by CHILD) or from the Lua driver's file.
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

    //==============================================================================
    // The control driver.
    static constexpr int genericProtocolDriver = 0;
    static constexpr int luaDriver = 1;

    /** The stored list; else, for a model with a driver, a new list of the driver's default values
        (the generic protocol's device key values when it has device parameters, the Lua driver's
        parameter values when it has parameters), kept from then on; else null. */
    ZAttributeValueList* ZgetControlDriverAttributes() override;
    /** The generic protocol's device parameter definitions or the Lua driver's parameters; null
        without a driver. */
    const ZDriverParameterDefinitions* ZgetControlDriverDefinition() override;
    /** The driver's id (CTL_PCOL), or the "none" id without a model. */
    int ZgetControlDriverProtocolID() const;

    /** The common Dante step; then, for a model with a control map and a control address, the
        driver start for that address: the Lua driver manager's for a Lua driver, the generic DSP
        service's for a generic protocol (their answer is the push's). The address must be a dotted
        IPv4 address (it reaches sockets and scripts): any other text starts nothing, is reported in
        the error text and fails the push. True without a driver. */
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;

    //==============================================================================
    // Control panels.

    /** The model's control panels, added as Tolven control panels; the last one added, or null.
        A Lua driver model (driver type 1, id 4000000 to 5999999) takes the LUA_PANEL elements of
        its driver's cache file (nothing without the file). Any other model takes the TOLVEN_PANEL
        elements of the embedded document named by CHILD, else of the file CHILD in the
        "ThirdPartyControlScreen" folder (XML_TYPE 4, a plain file name); an empty CHILD makes no
        panel. Every failure is logged once and answers null (panels added before it stay). */
    ZBaseObject* ZcreateDefaultChild() override;

    /** The views of the device's panels, walked by display order from 0 up to the first order no
        child carries: one control display per Tolven control panel, with the panel's name. */
    bool ZcreateObjectControlPanel(ZBaseObject* editorParent, juce::OwnedArray<ZBaseObject>& views,
                                   juce::StringArray& names);
    bool ZcreateObjectControlPanel(ZBaseObject* editorParent, int& panelType,
                                   juce::OwnedArray<ZBaseObject>& panels) override;

    /** The mapped device's channel counts changed: the points follow, and the views are told. */
    void ZdanteChannelCountChanged(ZPhysicalDevice* device, int receiveCount, int transmitCount) override;

    /** The most channels a Dante device has in each direction. */
    static constexpr int maxChannels = 128;
    /** The IO board of the master card that the channel counts build. */
    static constexpr int customMasterCardId = 600000;

protected:
    /** A reported channel count limited to 0 .. maxChannels. */
    static int zlimitChannelCount(int count);

private:
    ZBaseObject* createLuaDriverPanels(int driverId);
};
