#pragma once

#include "dante/ZDanteListeners.h"
#include "dante/layer/ZDanteLayer.h"

/** The program's entry into the Dante network: the shell starts and stops Dante processing through
    it, the device proxies and views register as listeners, and it turns what the processors raise
    into network-listener events.

    Start-up picks the layer: the one installed (the unavailable one in the program) unless the
    test-only environment variable ZANVOR_DANTE_SIMULATION names a simulated network's description
    file. With a layer that has no Dante networking it logs one line and starts nothing; a layer
    that exists but cannot set up its environment is a fatal system error (code 1).

    Threads: start, stop and deletion on the message thread; listener events on the Dante
    processing thread. The listener lists are guarded and walked over copies, so a view may add
    itself while the thread runs and a listener may remove itself while it is called.
*/
class ZDanteBase final : public ZDanteProcessorListener
{
public:
    /** The text of the fatal set-up error. */
    static constexpr const char* environmentErrorText =
        "Error setting up Dante Environment! Do you want to exit application?";

    /** The singleton, made on first use. */
    static ZDanteBase* ZgetInstance();
    static ZDanteBase* ZgetInstanceIfExists();
    /** Tears the engine down (call ZstopDanteProcessing first). */
    static void ZdeleteInstance();

    ZDanteBase();
    ~ZDanteBase() override;

    /** Starts Dante processing; always true (failures are logged or reported as system errors). */
    bool ZstartDanteProcessing();
    /** Stops the processing thread (waiting at most the stop wait) and leaves the processors'
        listener lists; always true. */
    bool ZstopDanteProcessing();
    /** Whether the processing thread runs. */
    bool ZisProcessingRunning() const;

    void ZaddDanteNetworkListener(ZDanteNetworkListener* listener) { networkListeners.ZaddListener(listener); }
    void ZremoveDanteNetworkListener(ZDanteNetworkListener* listener) { networkListeners.ZremoveListener(listener); }
    void ZaddDanteCMMNetworkListener(ZDanteCMMNetworkListener* listener) { cmmListeners.ZaddListener(listener); }
    void ZremoveDanteCMMNetworkListener(ZDanteCMMNetworkListener* listener) { cmmListeners.ZremoveListener(listener); }
    void ZaddDanteSystemErrorListener(ZDanteSystemErrorListener* listener)
    {
        systemErrorListeners.ZaddListener(listener);
    }
    void ZremoveDanteSystemErrorListener(ZDanteSystemErrorListener* listener)
    {
        systemErrorListeners.ZremoveListener(listener);
    }
    int ZgetNumDanteNetworkListeners() const { return networkListeners.ZgetNumListeners(); }
    int ZgetNumDanteSystemErrorListeners() const { return systemErrorListeners.ZgetNumListeners(); }

    /** Switches the ConMon manager to the local interface at that position of the reported list.
        True when the switch was asked for; false with the reason, for the user, otherwise. */
    bool ZsetConmonManagerInterface(int interfaceIndex, juce::String& reasonText);
    /** A copy of the ConMon manager's active interface name. */
    juce::String ZgetConmonManagerInterfaceName() const;

    static juce::String ZgetClockStateName(int code) { return ZgetDanteClockStateText(code); }
    static juce::String ZgetPortStateName(int code) { return ZgetDantePortStateText(code); }
    /** The text of a keep-alive receive status ("RX STATUS NONE"...; "Unknow RX Status" otherwise). */
    static juce::String ZgetReceiveStatusText(int status);

    /** The texts of ConMon channel types ("Status Channel"...) and message types
        ("INTERFACE_STATUS"...), for log lines and views; "Unknown Channel" and
        "Unknown Message Type" for other codes. */
    static juce::String ZgetConmonChannelTypeText(int type);
    static juce::String ZgetConmonMessageTypeText(int type);

    /** One socket pass on its own; -1 (with a log line) when an argument is null. */
    static ZDanteResult ZprocessDanteSocket(ZDanteRuntime* runtime, ZDanteSocketSet* sockets);

    //==============================================================================================
    // Device lifetime.

    /** Makes the record of a newly browsed device (queueing its keep-alive subscription) or
        re-pings a known one with capabilities, and asks for its manufacturer data when due. */
    void zregisterDeviceNode(const juce::String& deviceName);
    /** Removes the device's record: its queued jobs, outstanding requests and background refresh
        go, its keep-alive subscription is ended and the network listeners hear it is off line.
        Any thread; of two removals of one record, one does the work and the other logs. */
    void zcheckForRemoveDevice(const juce::String& deviceName);
    void ZremoveDanteDevice(const juce::String& deviceName) { zcheckForRemoveDevice(deviceName); }

    //==============================================================================================
    // Configuration commands, by Dante device name (any thread). An unknown name logs the
    // command's line and sends nothing; results come later through the listeners.

    /** Renames the device; the layer closes its routing handle, the record of the old name goes
        (also when the layer refused the name) and browsing finds the device again. True when the
        device was known and took the new name. */
    bool ZconfigSetDeviceName(const juce::String& deviceName, const juce::String& newName);
    void ZconfigSetDeviceTransmitChannelEnable(const juce::String& deviceName, int channel, bool enabled);
    void ZconfigSetDeviceTransmitChannelMute(const juce::String& deviceName, int channel, bool muted);
    void ZconfigSetDeviceReceiveChannelMute(const juce::String& deviceName, int channel, bool muted);
    void ZconfigSetDeviceTransmitChannelLabel(const juce::String& deviceName, int channel, const juce::String& newLabel,
                                              const juce::String& oldLabel);
    /** An empty name gives the channel its default name: its number from 1, at least two digits. */
    void ZconfigSetDeviceReceiveChannelName(const juce::String& deviceName, int channel, const juce::String& name);
    void ZconfigClearDeviceReceiveChannel(const juce::String& deviceName, int channel);
    void ZconfigConnectDeviceReceiveChannel(const juce::String& deviceName, int channel, const juce::String& txChannel,
                                            const juce::String& txDevice);
    void ZconfigDeviceUnicastPerformance(const juce::String& deviceName, std::uint32_t latencyMicroseconds,
                                         std::uint16_t framesPerPacket);
    /** Addresses with the first octet most significant; the device is reset afterwards. */
    void ZconfigDeviceInterfaceStatic(const juce::String& deviceName, int interfaceNumber, std::uint32_t address,
                                      std::uint32_t mask, std::uint32_t dnsServer, std::uint32_t gateway);
    void ZconfigDeviceInterfaceDynamic(const juce::String& deviceName, int interfaceNumber);
    /** The low 32 bits of the value go into the control message. */
    void ZconfigEncodingFormat(const juce::String& deviceName, juce::int64 encoding);
    void ZconfigSamplingRate(const juce::String& deviceName, juce::int64 rate);
    void ZconfigClockingSlaveOnly(const juce::String& deviceName, int on);
    void ZconfigClockingPerferredMaster(const juce::String& deviceName, int on);
    void ZsendDeviceIfstatClearError(const juce::String& deviceName);
    void ZsendDeviceIfstatQuery(const juce::String& deviceName);
    void ZsendDeviceIdentify(const juce::String& deviceName);
    void ZsendDeviceSoftReset(const juce::String& deviceName);

    /** The name a receive channel gets when it is given none ("01".."99", "100".."128"); empty
        for an index outside the channels. */
    static juce::String ZgetDefaultReceiveChannelName(int channel);

    //==============================================================================================
    // ZDanteProcessorListener (Dante processing thread).

    void ZdanteConMonInitConnectionFailedHandler(const juce::String& errorText) override;
    void ZdanteConMonKeepAliveRegistrationStatusHandler(ZDanteProcessDevice* device, bool registered) override;
    void ZdanteDeviceNodeChangedHandler(const juce::String& deviceName, int change) override;
    void ZdanteSpareEvent4Handler() override {}
    void ZdanteSpareEvent5Handler() override {}
    void ZdanteDeviceKeepAliveMessageDetectedHandler(ZDanteProcessDevice* device, std::uint16_t status) override;
    void ZdanteDeviceCapabilitiesResultHandler(ZDanteProcessDevice* device, bool ok) override;
    void ZdanteDevicePingResultHandler(ZDanteProcessDevice* device, bool ok) override;
    void ZdanteDeviceRequestTimeOutHandler(ZDanteProcessDevice* device, int kind) override;
    void ZdanteRxChannelChangeHandler(ZDanteProcessDevice* device) override;
    void ZdanteRxFlowChangeHandler(ZDanteProcessDevice* device) override;
    void ZdanteTxChannelChangeHandler(ZDanteProcessDevice* device) override;
    void ZdanteTxLabelChangeHandler(ZDanteProcessDevice* device) override;
    void ZdantePropertyChangeHandler(ZDanteProcessDevice* device) override;
    void ZdanteManufacturerInfoUpdatedHandler(ZDanteProcessDevice* device) override;
    void ZdanteInterfaceAddressUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex) override;
    void ZdanteInterfaceLinkUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex, bool linkUp,
                                           std::uint32_t linkSpeed) override;
    void ZdanteInterfaceConfigUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex) override;
    void ZdanteVersionInfoUpdatedHandler(ZDanteProcessDevice* device) override;
    void ZdanteSamplingRateUpdatedHandler(ZDanteProcessDevice* device) override;
    void ZdanteEncodingUpdatedHandler(ZDanteProcessDevice* device) override;
    void ZdanteClockingUpdatedHandler(ZDanteProcessDevice* device) override;
    void ZdanteClockStateUpdatedHandler(ZDanteProcessDevice* device, int port) override;
    void ZdanteInterfaceStatisticsUpdatedHandler(ZDanteProcessDevice* device, int interfaceIndex) override;
    void ZdanteRoutingPerformanceUpdatedHandler(ZDanteProcessDevice* device) override;
    void ZdanteNumberOfIOUpdatedHandler(ZDanteProcessDevice* device, int receiveCount, int transmitCount) override;
    void ZdanteTxChannelNameUpdatedHandler(ZDanteProcessDevice* device, int channel) override;
    void ZdanteTxChannelInfoUpdatedHandler(ZDanteProcessDevice* device, int channel) override;
    void ZdanteRxChannelNameUpdatedHandler(ZDanteProcessDevice* device, int channel) override;
    void ZdanteRxChannelConnectionUpdatedHandler(ZDanteProcessDevice* device, int channel) override;
    void ZdanteRxChannelInfoUpdatedHandler(ZDanteProcessDevice* device, int channel) override;
    void ZdanteConmonManagerInterfaceUpdatedHandler(const juce::String& interfaceName) override;
    void ZdanteConmonManagerInterfaceListUpdatedHandler(const juce::StringArray& interfaceNames) override;

private:
    void chooseLayer();
    void initializeRoutingService();
    void reportSystemError(const juce::String& text);
    /** Removes the record of the name, when it is still `expected` (null: whichever it is). */
    void removeDevice(const juce::String& deviceName, const ZDanteProcessDevice* expected);
    void finishRemoval(ZDanteProcessDevice& device);
    /** What a failed or unanswered ping leaves of the device before it is removed. */
    static void closeAfterFailure(ZDanteProcessDevice& device);
    /** The record of the name; null with the command's line when there is none. */
    static ZDanteProcessDevice::Ptr commandDevice(const juce::String& deviceName, const juce::String& notFoundText);
    /** Sends an encoding or rate control message of the command's own. */
    void sendValueControl(const juce::String& deviceName, const char* command, const std::vector<std::uint8_t>& body);
    template <typename Call>
    void tellNetworkListeners(Call&& call) const
    {
        networkListeners.ZcallListeners(call);
    }

    ZDanteEnvironment* environment = nullptr;
    ZDanteRuntime* runtime = nullptr;
    void* secondHandle = nullptr;
    ZDanteListenerList<ZDanteNetworkListener> networkListeners;
    ZDanteListenerList<ZDanteSystemErrorListener> systemErrorListeners;
    ZDanteListenerList<ZDanteCMMNetworkListener> cmmListeners;
    /** Set when the processing thread did not end in time: its processors are then never freed. */
    bool processingLeftRunning = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteBase)
};
