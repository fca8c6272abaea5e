#pragma once

#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZComponentDevice.h"
#include "model/ZCardConnectivityComponent.h"

class ZQuarvineFamilyDeviceID;

extern template class ZComponentDevice<ZCardConnectivityComponent, ZTolvenDeviceDefinition>;

/** The base of every project device of the current families: the card-based system-view
    component joined with the project-device interface, answering the device questions from the
    device's definition (its processor and device model included) and falling back to neutral
    answers without one.

    Besides what every device base does (ZComponentDevice: the saved mapping, the maker rows and
    record texts, the Dante names), a saved id is mapped again on load only until
    ZdisableMapOnLoad is called, the record carries the options text of the cards, the drawing has
    the mapping line when the device needs a configuration map, a chosen Dante card asks for one,
    and the push readiness follows the maps the device needs. Message thread only.
*/
class ZTolvenBaseDevice : public ZComponentDevice<ZCardConnectivityComponent, ZTolvenDeviceDefinition>
{
public:
    static constexpr int noControlDriver = 9999999;
    static constexpr juce::uint32 mappedTextColour = 0x5A5A5A;
    static constexpr juce::uint32 unmappedTextColour = 0xB85252;

    explicit ZTolvenBaseDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZTolvenBaseDevice() override;

    //==============================================================================
    /** Sets the map-on-load flag, then the common initialisation. */
    void ZobjectInitialize() override;
    /** The outline, caption and picture and, when the device needs a configuration map, the
        mapping line. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;

    //==============================================================================
    bool ZhasFixedArchitecture() override;
    bool ZhasFixedModules() override;
    bool ZcanExportDesign() override;
    bool ZcanImportDesign() override;
    bool ZneedsConfigMap() override;
    juce::String ZgetDeviceImageName() override;
    int ZgetIOPointCount(int kind, int direction) override;
    int ZgetMaxControlIO() override;
    int ZgetMaxTriggerIO() override;
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;
    /** The design's Dante names and subscriptions to a Dante-capable mapped device unless the push
        skips Dante; a label left empty clears the device's name. Always true. */
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;

    //==============================================================================
    // Definition data for views and dialogs.
    int ZgetMaxPhantomChannels();
    std::optional<int> ZgetPhantomPowerMaximum() override { return ZgetMaxPhantomChannels(); }
    juce::String ZgetCompileDeviceName() override { return ZgetName(); }
    /** The control driver is chosen by type; the id is always the "none" id. */
    int ZgetControlDriverID() const noexcept { return noControlDriver; }
    int ZgetControlDriverType();
    juce::StringArray ZgetSeriesModels();
    juce::String ZgetExcludedProjectType();
    bool ZhasSchedulerOption();
    bool ZhasControllerOption();
    bool ZhasCanOption();
    /** The picture of the device's system-view block: definition IMAGE; empty without definition. */
    juce::String ZgetSystemComponentImage();

    /** Loading leaves a saved mapping unmapped from now on (devices made for views of a file). */
    void ZdisableMapOnLoad() noexcept { mapOnLoad = false; }
    bool ZmapsOnLoad() const noexcept { return mapOnLoad; }

    //==============================================================================
    // Dante configuration of the mapped device: handed to the physical device only when the device
    // is Dante-capable (mapped to a Dante device or to one with a Dante proxy); otherwise nothing.
    void ZconfigSetDeviceName(const juce::String& name);
    void ZconfigSetDeviceTransmitChannelMute(int channel, bool mute);
    void ZconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label);
    void ZconfigSetDeviceReceiveChannelName(int channel, const juce::String& name);
    /** Subscribes the receive channel to a transmit channel of another device (note the order:
        the transmitting device's name first). */
    void ZconfigConnectDeviceReceiveChannel(int channel, const juce::String& transmitDeviceName,
                                            const juce::String& transmitChannelLabel);
    void ZconfigClearDeviceReceiveChannel(int channel);
    /** The setup page's form: latency in microseconds, a value the page passes back unused, and the
        frames per packet. */
    void ZconfigDeviceUnicastPerformance(juce::int64 latencyMicroseconds, juce::int64 unused, juce::int64 framesPerPacket);
    void ZconfigDeviceUnicastPerformance(juce::int64 latencyMicroseconds, juce::int64 framesPerPacket);
    void ZconfigDeviceInterfaceStatic(int interfaceNumber, std::uint32_t address, std::uint32_t mask, std::uint32_t dns,
                                      std::uint32_t gateway);
    void ZconfigDeviceInterfaceDynamic(int interfaceNumber);
    /** Pages pass two values; the first is the encoding (or rate), the second is not used. */
    void ZconfigDeviceEncodingFormat(juce::int64 encoding, juce::int64 unused = 0);
    void ZconfigDeviceSamplingRate(juce::int64 rate, juce::int64 unused = 0);
    void ZconfigDeviceClockingPerferredMaster(bool preferred);
    void ZsendDeviceIfstatClearError();
    void ZsendDeviceIdentify();
    void ZsendDeviceSoftReset();
    /** The one-byte flag of the mapped device's Dante proxy. */
    void ZsetDanteProxyFlag(std::uint8_t value);
    /** Switches the interface statistics polling of the mapped device's Dante part. */
    void ZsetDanteIfstatPolling(bool poll);

    /** True with the mapped physical device when its Dante part is not the Dante card of a Tolven
        device (a device known only through Dante, or another family's device with a Dante
        proxy); else false and null. */
    bool ZgetDanteOnlyProxy(ZPhysicalDevice*& physicalDevice) const;

    //==============================================================================
    // Quarvine-family access of the mapped device; false or 0 for any other device.
    /** The device has no password, or the login password the user entered equals it. */
    bool ZisDevicePasswordAccepted() const;
    /** The device reports a password. */
    bool ZisDevicePasswordSet() const;
    /** How the device's firmware fits the program (0 incompatible, 1 outdated, 2 fits); 2 for a
        device known only through Dante. */
    int ZgetDeviceModeCode() const;

    /** The device definition, or null when the component's definition is of another kind. */
    const ZTolvenDeviceDefinition* ZgetTolvenDefinition() const { return ZgetDeviceDefinition(); }

    /** The options text of the bill of materials: "2 x (A), 1 x (B)" over the option slots, then
        the Dante card entry when the definition offers one (written even when none is chosen). */
    juce::String ZgetOptionsText() const;

protected:
    const char* zgetLogClassName() const override { return "ZTolvenBaseDevice"; }
    bool zmapsSavedIdOnLoad() const override { return mapOnLoad; }
    juce::String zgetBOMOptionsText() const override { return ZgetOptionsText(); }

private:
    /** Calls the action with the mapped physical device when the device is Dante-capable. */
    template <typename Action>
    void withDanteDevice(Action&& action) const;
    /** The identity of a mapped Quarvine-family physical device; null otherwise. */
    const ZQuarvineFamilyDeviceID* quarvineIdentity() const;
    /** What the mapping line of the drawing shows. */
    juce::String mappingLineText() const;

    bool mapOnLoad = false;

    JUCE_DECLARE_NON_COPYABLE (ZTolvenBaseDevice)
};
