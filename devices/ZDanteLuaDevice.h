#pragma once

#include "devices/ZDanteDevice.h"

/** A Dante device whose model is a Lua device driver (ids 4000000 to 5999999; custom drivers from
    4500000). It keeps the driver's manufacturer, description, author, creation date and signature
    with the device, so that a project opened where the driver is missing can name it, and a custom
    driver installed here under another id is found again by its signature.

    Saving refreshes the texts from the installed driver; without the driver only the common
    attributes are written (the texts read earlier stay in memory). Message thread only.
*/
class ZDanteLuaDevice : public ZDanteDevice, public ZLuaDriverDeviceInterface
{
public:
    static constexpr int firstDriverId = 4000000;
    static constexpr int firstCustomDriverId = 4500000;
    static constexpr int lastDriverId = 5999999;

    explicit ZDanteLuaDevice(ZPhysicalDevice* physicalDevice = nullptr);

    /** Takes the id and its definition, rebuilds the points and binds every panel's generic
        controls to the new driver. */
    void ZsetDefinitionID(int newDefinitionId) override;

    /** The common attributes, then the five driver texts (empty when absent). */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    /** The common attributes; with the driver installed, then its texts (refreshed from the
        driver, each only when not empty), and the signature for a custom driver. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** A configurable master card takes the driver model's counts (NUM_IN, NUM_OUT, NUM_NET_IN,
        NUM_NET_OUT) first; then the common rebuild. */
    bool ZreConstructIOPointsFromDefinition() override;

    /** Whether the device's driver is here, when a project is opened: a custom driver is looked up
        by its signature (`driverId` is the id it has here, `changed` whether that differs from the
        device's id); an official driver must be installed. False with the message for the user
        (messages 466 and 468, or 467, with the driver's texts) when it is not; false (logged) for
        a device whose id is no driver id. */
    bool ZcheckValidCustomLuaDriver(int& driverId, bool& changed, juce::String& message);

    /** The same when a project is opened; a device whose id is no driver id has nothing to check. */
    bool ZcheckLuaDriver(int& driverId, bool& changed, juce::String& message) override;
    /** Takes the driver's definition, rebuilds the points and re-binds its own panels' controls. */
    void ZtakeLuaDriver(int driverId) override;

    const juce::String& ZgetLuaManufacturer() const noexcept { return manufacturer; }
    const juce::String& ZgetLuaDescription() const noexcept { return description; }
    const juce::String& ZgetLuaAuthor() const noexcept { return author; }
    const juce::String& ZgetLuaCreationDate() const noexcept { return creationDate; }
    const juce::String& ZgetLuaSignature() const noexcept { return signature; }

    static bool ZisDriverId(int id) noexcept { return id >= firstDriverId && id <= lastDriverId; }

private:
    /** The four lines naming the driver by the device's texts. */
    juce::String driverDetailLines() const;

    juce::String manufacturer, description, author, creationDate, signature;
};
