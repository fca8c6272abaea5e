#pragma once

#include "dante/ZDanteListeners.h"
#include "dante/ZDanteRequestTable.h"
#include "dante/layer/ZDanteLayer.h"

/** The gateway to the layer's ConMon client and ConMon manager client: it sends the control messages
    the program addresses to devices, subscribes to their keep-alive channel, keeps the outstanding
    requests with their time-outs (kind 1 control message, kind 2 keep-alive) and tells the ConMon
    manager which local interface to use.

    Threads: requests come from any thread (the Dante thread, the message thread, proxy threads);
    the layer's callbacks and the housekeeping run on the Dante processing thread. The request table
    has its own lock; the interface names and the active name have another and are handed out as
    copies; listeners are called without any lock held.
*/
class ZDanteConmonProcessor
{
public:
    /** Kinds of the outstanding-request table. */
    static constexpr int kindControlMessage = 1;
    static constexpr int kindKeepAlive = 2;
    /** The keep-alive channel of the layer. */
    static constexpr ZDanteConmonChannel keepAliveChannel = ZDANTE_CHANNEL_KEEPALIVE;

    /** The process-wide processor, made on first use. */
    static ZDanteConmonProcessor& ZgetInstance();
    /** The processor when it exists, else null (for tear-down paths that must not make one). */
    static ZDanteConmonProcessor* ZgetInstanceIfExists();
    /** Deletes the ConMon client and the processor. */
    static void ZdeleteInstance();

    ZDanteConmonProcessor();
    ~ZDanteConmonProcessor();

    /** Creates, binds and connects the ConMon client and creates and starts the manager client;
        returns the result of the manager's start. */
    ZDanteResult ZinitConmonClients(ZDanteEnvironment* environment);
    ZDanteConmonClient* ZgetConmonClient() const;

    void ZaddListener(ZDanteProcessorListener* listener) { listeners.ZaddListener(listener); }
    void ZremoveListener(ZDanteProcessorListener* listener) { listeners.ZremoveListener(listener); }
    bool ZhasListener(ZDanteProcessorListener* listener) const { return listeners.ZcontainsListener(listener); }

    /** Copies of what the ConMon manager last reported. */
    juce::String ZgetActiveInterfaceName() const;
    juce::StringArray ZgetInterfaceNames() const;

    //==============================================================================================
    // The outstanding-request table.

    /** Reserves a slot of the kind and makes the request through `send` (see ZDanteRequestTable);
        -1 when the table stayed full. */
    int zreserveOutstandingRequest(ZDanteProcessDevice* device, int kind, const ZDanteRequestTable::Send& send = {},
                                   ZDanteResult* sendResult = nullptr);
    ZDanteProcessDevice::Ptr zclearOutstandingRequest(ZDanteRequestID id);
    void ZclearOutstandingDeviceRequest(ZDanteProcessDevice* device);
    /** One housekeeping tick; expired requests are told to the listeners after the lock is left. */
    void ZcheckRequestTimeOuts();
    int ZgetOutstandingCount() const { return requests.ZgetCount(); }
    int ZgetNumOutstanding() const { return requests.ZgetNumInUse(); }

    //==============================================================================================
    // Messages to devices.

    void zsendConMonControlMessage(ZDanteProcessDevice* device, const std::uint8_t* body, std::size_t length);
    void ZsendSamplingRateControlMessage(ZDanteProcessDevice* device, std::uint32_t rate);
    void ZsendEncodingControlMessage(ZDanteProcessDevice* device, std::uint16_t encoding);
    void ZsendClockingSlaveOnlyMessage(ZDanteProcessDevice* device, int on);
    void ZsendClockingPreferredMasterMessage(ZDanteProcessDevice* device, int on);
    /** Addresses with the first octet most significant. */
    void ZsendInterfaceStaticMessage(ZDanteProcessDevice* device, int interfaceNumber, std::uint32_t address,
                                     std::uint32_t mask, std::uint32_t dnsServer, std::uint32_t gateway);
    void ZsendInterfaceDynamicMessage(ZDanteProcessDevice* device, int interfaceNumber);
    void ZsendIfstatClearErrorMessage(ZDanteProcessDevice* device);
    void ZsendIfstatQueryMessage(ZDanteProcessDevice* device);
    void ZsendSamplingRateQueryMessage(ZDanteProcessDevice* device);
    void ZsendEncodingQueryMessage(ZDanteProcessDevice* device);
    void ZsendClockingQueryMessage(ZDanteProcessDevice* device);
    void ZsendSystemResetMessage(ZDanteProcessDevice* device);
    void ZsendQueryMessage(ZDanteProcessDevice* device, std::uint16_t messageType);
    /** The sampling-rate, encoding and clocking queries, in that order. */
    void ZqueryDeviceAdditionalInformation(ZDanteProcessDevice* device);

    void ZregisterDeviceKeepAliveMessage(ZDanteProcessDevice* device);
    void ZunRegisterDeviceKeepAliveMessage(ZDanteProcessDevice* device);

    // Why a switch of the manager's interface was refused, in the user's words.
    static constexpr const char* managerNotReadyText = "The Dante network manager is not ready yet.";
    static constexpr const char* invalidIndexText = "The chosen network interface is not in the Dante interface list.";
    static constexpr const char* alreadyActiveText = "The chosen network interface is already in use.";
    static constexpr const char* unavailableInterfaceText = "The chosen network interface is no longer available.";

    /** Asks the ConMon manager to use the local interface at the index of ZgetInterfaceNames. True
        when the request went out; otherwise false, the refusal logged and its reason (one of the
        texts above) in reasonText when given. */
    bool ZsetConmonManagerInterface(int interfaceIndex, juce::String* reasonText = nullptr);

    static juce::String ZgetClockStateName(int code) { return ZgetDanteClockStateText(code); }
    static juce::String ZgetPortStateName(int code) { return ZgetDantePortStateText(code); }

    //==============================================================================================
    // The layer's callbacks (Dante processing thread).

    void ZdanteConmonConnectHandler(ZDanteConmonClient* client, ZDanteResult result);
    void ZdanteConmonStatusRegisterResultHandler(ZDanteResult result);
    void ZdanteConmonBroadcastRegisterResultHandler(ZDanteResult result);
    void ZdanteConmonKeepaliveRegisterResultHandler(ZDanteResult result);
    void ZdanteConmonGlobalRegisterResultHandler(ZDanteResult result);
    void ZdanteConmonSendMessageResultHandler(ZDanteRequestID id, ZDanteResult result);
    void ZdanteConmonKeepAliveResultHandler(ZDanteRequestID id, ZDanteResult result);
    void KeepAliveHandler(const std::vector<ZDanteSubscriptionChange>& changes);
    void ZdanteConmonNetworkChangedHandler();
    void ZdanteConmonDeviceNameChangedHandler();
    void ZdanteConmonDnsDomainNameChangedHandler();
    /** Dispatches a monitoring message of a device that has a record to its status handler;
        routing-change messages raise their processor event only for a device with an open routing
        handle. Messages of other devices and of other types are dropped. */
    void ZdanteConmonMonitoringMessageHandler(const ZDanteConmonMessageHead& head, const std::uint8_t* body,
                                              std::size_t length);
    void ZdanteConmonManagerEventHandler(ZDanteConmonManagerClient* client, std::uint32_t eventFlags);

    //==============================================================================================
    // Status handlers (Dante processing thread): each reads its body within its bounds (a body the
    // reader refuses logs one line and changes nothing), stores what differs from the record and
    // raises the matching event only for what changed.

    void zhandleINTERFACE_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body, std::size_t length);
    void zhandleCLOCKING_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body, std::size_t length);
    void zhandleIFSTATS_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body, std::size_t length);
    void zhandleVERSIONS_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body, std::size_t length);
    void zhandleSRATE_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body, std::size_t length);
    void zhandleENC_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body, std::size_t length);
    void zhandleMANF_VERSIONS_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body, std::size_t length);

    /** "major.minor.bugfix" of a product version word (major in the top byte). */
    static juce::String ZgetProductVersionText(std::uint32_t version);

private:
    void sendBody(ZDanteProcessDevice* device, const std::vector<std::uint8_t>& body);
    void keepAliveRequest(ZDanteProcessDevice* device, bool subscribe);
    void registrationResult(ZDanteResult result, const char* successText, const char* failureText);
    template <typename Call>
    void tellListeners(Call&& call) const
    {
        listeners.ZcallListeners(call);
    }
    static bool acceptStatus(const ZDanteProcessDevice* device, bool read, const char* handler);

    ZDanteRequestTable requests;
    ZDanteListenerList<ZDanteProcessorListener> listeners;

    // Set once at initialisation, before the processing thread runs.
    ZDanteEnvironment* environment = nullptr;
    ZDanteConmonClient* conmonClient = nullptr;
    ZDanteConmonManagerClient* managerClient = nullptr;

    // Written on the Dante thread, read by the connection view on the message thread.
    mutable ZCriticalSection interfaceLock;
    juce::StringArray interfaceNames;
    juce::String activeInterfaceName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteConmonProcessor)
};
