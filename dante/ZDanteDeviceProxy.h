#pragma once

#include "physical/ZDanteDeviceID.h"
#include "platform/ZCriticalSection.h"
#include "proxies/ZDeviceProxy.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ZDanteBase;

/** The live mirror of one Dante device: what views, setup pages and physical devices read of it,
    and the way their changes reach the device.

    It keeps the device's identity record (a ZDanteDeviceID: the part written to the device list),
    the live data that is never saved (links, statistics, clocking, routing values, 128 transmit
    and 128 receive channels), and per channel a set of pending marks: a change made here stays
    marked until the device reports the same value back.

    Observers listen to its action messages, which arrive on the message thread: one plain letter
    for device-wide data ("d" name, "p" manufacturer, "r" interface, "s" link, "t" details, "M"
    clocking, "L" routing values, "u" channel counts), "b@state" for the state byte, "q@0/1" for
    the on-line flag, and a code's letter with "@" and the channel (or interface) number for one
    channel: the "changed" code when the device reported a new value, the "confirmed" code when it
    reported back the value that was pending.

    Threads: the proxy manager feeds the updates on the Dante processing thread; commands come from
    the message thread and the proxy command threads; getters from anywhere; the statistics poll
    on the network tick. The live fields are guarded by the proxy's own lock, and text getters hand
    out copies, so a page never reads a text being replaced. That lock is a leaf: nothing else is
    locked or called while it is held; messages are sent and the engine is asked after it is left.
*/
class ZDanteDeviceProxy : public ZDeviceProxy
{
public:
    static constexpr int definitionId = 300006;
    static constexpr int danteProxyType = 410007;
    static constexpr const char* danteImageName = "device_dante_png";

    static constexpr int numChannels = 128;
    static constexpr int numInterfaces = 2;
    /** The clock state of a device that has not reported one: "NONE". */
    static constexpr std::int32_t initialClockState = 6;
    /** The IO kind whose points are Dante channels (ZgetPointCount). */
    static constexpr int danteChannelKind = 2;

    /** Pending marks of a channel: what a command changed and the device has not confirmed. */
    enum PendingMark : std::uint16_t
    {
        pendingTransmitName = 0x01,
        pendingTransmitLabel = 0x02,
        pendingTransmitEnable = 0x04,
        pendingTransmitMute = 0x08,
        pendingReceiveName = 0x20,
        pendingReceiveMute = 0x40,
        pendingReceiveSubscription = 0x80
    };

    /** The action codes of one channel or interface (sent with its number). */
    enum ActionCode
    {
        actionDanteOnlineChanged = 16, // "q"
        actionTransmitNameChanged = 21, // "v"
        actionTransmitLabelChanged = 22,
        actionTransmitRateChanged = 23,
        actionTransmitMuteChanged = 24,
        actionTransmitEnableChanged = 25,
        actionReceiveNameChanged = 26,
        actionReceiveRateChanged = 27,
        actionReceiveMuteChanged = 28,
        actionReceiveSubscriptionChanged = 29,
        actionTransmitNameConfirmed = 30,
        actionTransmitLabelConfirmed = 31,
        actionTransmitMuteConfirmed = 32,
        actionTransmitEnableConfirmed = 33,
        actionReceiveNameConfirmed = 34,
        actionReceiveMuteConfirmed = 35,
        actionReceiveSubscriptionConfirmed = 36, // "K"
        actionInterfaceStatistics = 39 // "N"
    };

    /** Takes over the record; one that is not a Dante record is logged and the proxy then acts
        as one without an identity. */
    explicit ZDanteDeviceProxy(ZDeviceID* identity);
    ~ZDanteDeviceProxy() override;

    /** The identity as the Dante record it is; null without one. */
    ZDanteDeviceID* ZgetDanteIdentity() const noexcept { return danteIdentity.get(); }

    //==============================================================================
    // ZDeviceProxy: interface 0 stands for the device.
    const std::uint8_t* ZgetMacAddress() const override;
    const std::uint8_t* ZgetIPAddress() const override;
    bool ZgetDHCP() const override;
    int ZgetProxyType() const override { return danteProxyType; }
    juce::String ZgetDeviceImageName() const override { return danteImageName; }
    /** Kind 2: direction 0 the receive channels, 1 the transmit channels; 0 otherwise. */
    int ZgetPointCount(int kind, int direction) const override;
    const std::uint8_t* ZgetSubnetMask() const override;
    const std::uint8_t* ZgetGateway() const override;
    int ZgetOnlineActionCode() const override { return actionDanteOnlineChanged; }

    /** The network tick: asks the device for its interface statistics while on line and polling
        is switched on. Dante devices stay on line by their links, so nothing counts down. */
    void ZnetworkTimerCallback() override;

    //==============================================================================
    // Updates from the proxy manager (Dante processing thread).

    void ZupdateOnlineStatus(const juce::String& deviceName, bool online);
    void ZupdateManufacturerInfo(const juce::String& deviceName, const juce::String& vendorName,
                                 juce::int64 manufacturerId, const juce::String& productType, juce::int64 modelId,
                                 const juce::String& productVersion);
    void ZupdateVersionInfo(const juce::String& modelName, const juce::String& softwareVersion,
                            const juce::String& firmwareVersion, std::uint32_t capabilityMask);
    void ZupdateSamplingRate(juce::int64 rate, const std::vector<juce::int64>& rates);
    void ZupdateEncoding(juce::int64 encoding, const std::vector<juce::int64>& encodings);
    void ZupdateClockingInfo(std::int32_t clockState, bool preferredLeader, std::int32_t firstValue,
                             std::int32_t secondValue, std::int16_t thirdValue);
    void ZupdateProperties(juce::int64 first, juce::int64 second, juce::int64 third);
    void ZupdateIOCount(int receiveCount, int transmitCount);

    /** Addresses as the Dante layer reports them: the first octet in the most significant byte. */
    void ZdeviceInterfaceUpdateHandler(int interfaceCount, int interfaceNumber, const std::uint8_t* mac,
                                       std::uint32_t address);
    void ZdeviceInterfaceOnlineStatusUpdateHandler(int interfaceNumber, bool linkUp, std::uint32_t speed);
    void ZdeviceInterfaceDetailUpdate(int interfaceNumber, std::uint32_t mask, std::uint32_t gateway,
                                      std::uint32_t dnsServer, bool dhcp);
    void ZdeviceClockingStateUpdate(int port, std::int32_t state);
    void ZdeviceIfstatUpdate(int interfaceNumber, std::int32_t txErrors, std::int32_t txUtilisation,
                             std::int32_t rxErrors, std::int32_t rxUtilisation, std::uint16_t flags);

    void ZdeviceDanteTransmitChannelNameChanged(int channel, const juce::String& name, const juce::String& label);
    void ZdeviceDanteTransmitChannelInfoChanged(int channel, std::int32_t samplingRate, bool enabled, bool muted);
    void ZdeviceDanteReceiveChannelNameChanged(int channel, const juce::String& name);
    void ZdeviceDanteReceiveChannelConnectionChanged(int channel, const juce::String& subscription);
    void ZdeviceDanteReceiveChannelInfoChanged(int channel, std::int32_t samplingRate, bool muted);

    /** Renames the identity and sends "d" when the name differs; true when it did. */
    bool ZrenameDevice(const juce::String& newName);

    //==============================================================================
    // Configuration commands (any thread). Each needs the identity (its name finds the device);
    // a channel command stores the value and its pending mark before the engine is asked, so a
    // view shows the change as pending at once. Channel numbers outside 0..127 are refused.

    void ZconfigSetDeviceName(const juce::String& newName);
    void ZconfigSetDeviceTransmitChannelEnable(int channel, bool enabled);
    void ZconfigSetDeviceTransmitChannelMute(int channel, bool muted);
    void ZconfigSetDeviceReceiveChannelMute(int channel, bool muted);
    void ZconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label);
    void ZconfigSetDeviceReceiveChannelName(int channel, const juce::String& name);
    void ZconfigClearDeviceReceiveChannel(int channel);
    /** Subscribes the receive channel to "transmit channel@transmit device". */
    void ZconfigConnectDeviceReceiveChannel(int channel, const juce::String& transmitChannelName,
                                            const juce::String& transmitDeviceName);
    void ZconfigDeviceUnicastPerformance(std::uint32_t latencyMicroseconds, std::uint16_t framesPerPacket);
    /** Addresses with the first octet most significant. */
    void ZconfigDeviceInterfaceStatic(int interfaceNumber, std::uint32_t address, std::uint32_t mask,
                                      std::uint32_t dnsServer, std::uint32_t gateway);
    void ZconfigDeviceInterfaceDynamic(int interfaceNumber);
    void ZconfigDeviceEncodingFormat(juce::int64 encoding);
    void ZconfigDeviceSamplingRate(juce::int64 rate);
    void ZconfigDeviceClockingSlaveOnly(bool on);
    void ZconfigDeviceClockingPerferredMaster(bool on);
    void ZsendDeviceIfstatClearError();
    void ZsendDeviceIfstatQuery();
    void ZsendDeviceIdentify();
    void ZsendDeviceSoftReset();
    /** Lets the engine drop the device's record (its links and requests go with it). */
    void ZcleanupAndDisconnectDevice();

    /** While on and on line, the interface statistics are asked for at every network tick. */
    void ZsetStatisticsPolling(bool poll) noexcept { statisticsPolling = poll; }
    bool ZisStatisticsPolling() const noexcept { return statisticsPolling.load(); }

    //==============================================================================
    // Getters (any thread). A number outside the range logs the getter's line and answers the
    // default: channel getters check against the identity's channel counts, interface getters
    // accept 0 and 1.

    juce::String ZgetDanteReceiveConnectionName(int channel) const;
    bool ZgetDanteReceiveChannelMuteState(int channel) const;
    std::int32_t ZgetDanteReceiveChannelSamplingRate(int channel) const;
    juce::String ZgetDanteReceiveChannelName(int channel) const;
    bool ZgetDanteTransmitChannelEnableState(int channel) const;
    bool ZgetDanteTransmitChannelMuteState(int channel) const;
    std::int32_t ZgetDanteTransmitChannelSamplingRate(int channel) const;
    juce::String ZgetDanteTransmitChannelLabel(int channel) const;
    juce::String ZgetDanteTransmitChannelName(int channel) const;

    const std::uint8_t* ZgetDanteDeviceMac(int interfaceNumber) const;
    bool ZgetDanteDeviceDHCP(int interfaceNumber) const;
    const std::uint8_t* ZgetDanteDeviceDNS(int interfaceNumber) const;
    const std::uint8_t* ZgetDanteDeviceGateway(int interfaceNumber) const;
    const std::uint8_t* ZgetDanteDeviceSubnetMask(int interfaceNumber) const;
    const std::uint8_t* ZgetDanteDeviceIp(int interfaceNumber) const;
    std::uint32_t ZgetDanteInterfaceSpeed(int interfaceNumber) const;
    bool ZgetDanteInterfaceOnline(int interfaceNumber) const;
    std::uint16_t ZgetDanteIfstatFlags(int interfaceNumber) const;
    std::int32_t ZgetDanteIfstatRxErrorCount(int interfaceNumber) const;
    std::int32_t ZgetDanteIfstatTxErrorCount(int interfaceNumber) const;
    std::int32_t ZgetDanteIfstatRxUtilitization(int interfaceNumber) const;
    std::int32_t ZgetDanteIfstatTxUtilitization(int interfaceNumber) const;
    juce::String ZgetDanteDeviceClockStateName(int interfaceNumber) const;
    std::int32_t ZgetDanteDeviceClockState(int interfaceNumber) const;

    std::int32_t ZgetDanteClockState() const;
    juce::String ZgetDanteClockStateName() const;
    std::int32_t ZgetDanteClockValue1() const;
    std::int32_t ZgetDanteClockValue2() const;
    std::int16_t ZgetDanteClockValue3() const;
    bool ZgetDanteClockPreferredMaster() const;
    juce::int64 ZgetDantePerformanceValue(int index) const;
    int ZgetDanteReceiveChannelCount() const;
    int ZgetDanteTransmitChannelCount() const;
    int ZgetDanteInterfaceCount() const;
    /** The pending marks of a channel; 0 outside 0..127. */
    std::uint16_t ZgetPendingMarks(int channel) const;

    /** Whole channel lists, all 128 entries copied under one lock: a page that shows every
        channel reads one consistent list, and entries beyond the counts are read without the
        per-channel getters' log lines. */
    juce::StringArray ZgetDanteTransmitChannelNames() const;
    juce::StringArray ZgetDanteTransmitChannelLabels() const;
    juce::StringArray ZgetDanteReceiveChannelNames() const;
    juce::StringArray ZgetDanteReceiveConnectionNames() const;
    /** One byte per transmit channel, 1 while muted. */
    juce::Array<std::uint8_t> ZgetDanteTransmitChannelMuteStates() const;

    //==============================================================================
    // The proxy manager's marks; each only goes from false to true.
    bool ZisIOCountReceived() const noexcept { return ioCountReceived.load(); }
    void ZsetIOCountReceived() noexcept { ioCountReceived = true; }
    bool ZisManufacturerReceived() const noexcept { return manufacturerReceived.load(); }
    void ZsetManufacturerReceived() noexcept { manufacturerReceived = true; }
    bool ZisAnnounced() const noexcept { return announced.load(); }
    void ZsetAnnounced() noexcept { announced = true; }

    /** The texts of the layer's clock and port state codes ("unknown" for another code). */
    static juce::String ZgetClockStateName(int code);
    static juce::String ZgetPortStateName(int code);

private:
    struct TransmitChannel
    {
        juce::String name, label;
        std::int32_t samplingRate = 0;
        bool enabled = false;
        bool muted = true;
    };

    struct ReceiveChannel
    {
        juce::String name, subscription;
        std::int32_t samplingRate = 0;
        bool muted = true;
    };

    struct LiveInterface
    {
        bool linkUp = false;
        std::uint32_t speed = 0;
        std::int32_t portState = 0;
        juce::String portStateName;
        std::int32_t txUtilisation = 0, rxUtilisation = 0, txErrors = 0, rxErrors = 0;
        std::uint16_t flags = 0;
    };

    /** The codes one update produced for a channel, sent once the lock is left. */
    using Codes = std::vector<int>;

    template <typename Value>
    void applyReported(int channel, Value& stored, const Value& reported, std::uint16_t mark, int changedCode,
                       int confirmedCode, Codes& codes);
    void sendCodes(const Codes& codes, int number);

    template <typename Channel, typename Value>
    juce::Array<Value> channelColumn(const std::array<Channel, numChannels>& channels, Value Channel::*field) const;
    void sendLetter(char letter);

    bool isValidUpdateChannel(const char* handler, int channel) const;
    bool isValidCommandChannel(const char* command, int channel) const;
    /** The identity's device name for a command; none (with the command's line) without one. */
    std::optional<juce::String> commandDeviceName(const char* command) const;
    bool isChannelInRange(const char* getter, const char* kind, int channel, int count) const;
    static bool isInterfaceInRange(const char* getter, int interfaceNumber);
    /** The interface number checked against 0..1 and the identity's interface count. */
    bool isExistingInterface(const char* handler, int interfaceNumber) const;

    /** Runs store under the lock; when it stored (answered true) the channel gets the mark. */
    template <typename Store>
    bool storePending(int channel, std::uint16_t mark, Store&& store);
    template <typename Ask>
    void askEngine(const char* command, Ask&& ask) const;
    template <typename Store, typename Ask>
    void configureChannel(const char* command, int channel, std::uint16_t mark, Store&& store, Ask&& ask);
    /** The engine for a command; null (with the command's line) when Dante has not been set up. */
    static ZDanteBase* engineFor(const char* command);

    ZDanteDeviceID::Ptr danteIdentity;

    std::atomic<bool> ioCountReceived { false }, manufacturerReceived { false }, announced { false };
    std::atomic<bool> statisticsPolling { false };

    mutable ZCriticalSection fieldLock;
    // Guarded by fieldLock:
    std::array<LiveInterface, numInterfaces> live {};
    std::array<juce::int64, 3> routingValues {};
    std::int32_t clockState = initialClockState;
    juce::String clockStateName;
    std::int32_t clockFirstValue = 0, clockSecondValue = 0;
    std::int16_t clockThirdValue = 0;
    std::array<TransmitChannel, numChannels> transmit {};
    std::array<ReceiveChannel, numChannels> receive {};
    std::array<std::uint16_t, numChannels> pending {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteDeviceProxy)
};
