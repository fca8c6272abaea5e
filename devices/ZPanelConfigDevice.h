#pragma once

#include "devices/ZTolvenBaseDevice.h"
#include "dspdata/ZQuarvinePanelConfig.h"

#include <functional>
#include <optional>

class ZBaseProxy;
class ZControlPanelContainer;

/** A project device whose whole design reaches the device as one panel configuration image: a side
    file that describes the device with its panels (the image's main block, with its MD5), the
    generic protocols that its controls use (the extra block) and the ids of the Lua drivers that
    they use (a text beside the image), handed to the mapped panel's proxy as one upload command.

    The ZWall wall panel is such a device and the Tolven control panel another; each says which side
    file it writes, which of its panels count, which message a failed save gives and which proxy
    takes the upload. The image exists from the push's start until it is handed over (or the push
    fails); a failed panel compile drops it as well. The proxy keeps its own reference while the
    upload runs on a pooled thread. Message thread only.
*/
class ZPanelConfigDevice : public ZTolvenBaseDevice, public ZGenericControlPanelsInterface
{
public:
    explicit ZPanelConfigDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZPanelConfigDevice() override;

    /** Builds the image and hands it over: not mapped (the not-mapped line); the side file written
        and read back into a new image (the device's save message, or message 68 when it cannot be
        read); the protocols of the generic controls exported once each into the extra block; the
        driver text; the device's upload; then the common Dante step. The image is released on every
        path and no scratch file remains. */
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;

    /** There is no schematic to check: status 0 and true. */
    bool ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText) override;

    /** Rebuilds the installed-driver list: the driver ids of the Lua-driver controls (kind 4) of the
        counted panels that hold a driver parameter, once each, in the order met. */
    void ZupdateInstalledDrivers();

    /** The panels' controls of devices whose driver moved follow it; the installed-driver list is
        rebuilt after them. */
    void ZrebindGenericControls(const std::map<juce::uint16, int>& driversByDevice) override;

    /** The protocol ids of the generic-protocol controls (kind 3) of the counted panels, once each,
        in the order met. */
    juce::Array<int> ZgetGenericProtocolIDs() const;

    /** Hands the image, with the driver text where the device takes one, to the physical device's
        proxy; appends the device to the pushed list first. False with a line in the error text when
        the device or its proxy is of another kind, there is no image or the proxy refuses. */
    virtual bool zuploadPanelConfig(const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                                    ZQuarvinePanelConfig* config, juce::Array<ZPhysicalDevice*>& pushedDevices,
                                    const juce::String& driverText, juce::String& errorText) = 0;

    //==============================================================================
    /** The ids as read or last rebuilt; duplicates that a file held stay. */
    const juce::Array<int>& ZgetInstalledDrivers() const noexcept { return installedDrivers; }
    void ZsetInstalledDrivers(const juce::Array<int>& ids) { installedDrivers = ids; }

    /** The image of the running push; null between pushes. */
    ZQuarvinePanelConfig* ZgetPanelConfig() const noexcept { return panelConfig.get(); }

    /** Message ids of the lines the compile and push append (the text table's). */
    enum Message
    {
        loadRefusedMessage = 67,
        noCompiledDataMessage = 68,
        cannotSaveDesignMessage = 70
    };

protected:
    /** The side file's name as the device knows it ("ZWallDevice.xml"); the push writes it under a
        name of its own. */
    virtual juce::String zgetSideFileName() const = 0;
    /** The message of a side file that could not be written. */
    virtual int zgetSaveFailedMessage() const = 0;
    /** Writes the side file to the target. */
    virtual bool zsaveSideFile(const juce::File& target) = 0;
    /** The panels whose controls the drivers and protocols are collected from. */
    virtual juce::Array<ZControlPanelContainer*> zgetCountedPanels() const = 0;

    void zreleasePanelConfig() noexcept { panelConfig = nullptr; }

    /** Every counted panel re-maps its controls to the project's devices, in child order; false at
        the first refusal. */
    bool zremapCountedPanels(const ZDeviceTables& tables);

    /** Writes the device's side file: the frame of the file type around the device's element,
        written with the writer flags (0, `contextA`, 0); private, replaced by rename; each refused
        step logged with `logPrefix`. Clears the modified flags when it was written. */
    bool zsaveDeviceFile(const juce::File& target, int fileType, const juce::String& logPrefix, int contextA);

    /** The upload's common steps: a physical device of a kind the device does not take gives the
        not-mapped line, a missing image message 68; otherwise the device joins the pushed list, the
        image's hash is made again and the proxy gets command 19 with the arguments that
        `argumentsFor` gives for it (none: a proxy of a kind the device does not upload through).
        A proxy of another kind, or one that refuses, gives `refusedMessage`. */
    static bool
    zuploadThroughProxy(const juce::String& deviceName, ZPhysicalDevice* physicalDevice, bool physicalAccepted,
                        ZQuarvinePanelConfig* config, juce::Array<ZPhysicalDevice*>& pushedDevices,
                        const std::function<std::optional<juce::Array<juce::var>>(ZBaseProxy*)>& argumentsFor,
                        int refusedMessage, juce::String& errorText);

    /** The list attribute's text; empty for an empty list (the attribute is then left out). */
    juce::String zgetInstalledDriversText() const;
    /** Replaces the list by the ids of the attribute's text. */
    void zreadInstalledDrivers(const juce::String& text, const juce::String& field);

private:
    ZQuarvinePanelConfig::Ptr panelConfig;
    juce::Array<int> installedDrivers;

    JUCE_DECLARE_NON_COPYABLE(ZPanelConfigDevice)
};
