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

    void ZsetConmonManagerInterface(int interfaceIndex);
    /** A copy of the ConMon manager's active interface name. */
    juce::String ZgetConmonManagerInterfaceName() const;

    static juce::String ZgetClockStateName(int code) { return ZgetDanteClockStateText(code); }
    static juce::String ZgetPortStateName(int code) { return ZgetDantePortStateText(code); }
    /** The text of a keep-alive receive status ("RX STATUS NONE"...; "Unknow RX Status" otherwise). */
    static juce::String ZgetReceiveStatusText(int status);

    /** One socket pass on its own; -1 (with a log line) when an argument is null. */
    static ZDanteResult ZprocessDanteSocket(ZDanteRuntime* runtime, ZDanteSocketSet* sockets);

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
