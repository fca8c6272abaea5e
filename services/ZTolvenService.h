#pragma once

#include "net/ZConcurrentListenerList.h"
#include "net/ZMessageFilterListener.h"
#include "net/ZServerListener.h"
#include "net/ZTolvenProtocolListener.h"
#include "physical/ZDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "platform/ZCriticalSection.h"
#include "services/ZTolvenControlCommandListener.h"
#include "services/ZTolvenDSPServiceListener.h"
#include "services/ZTolvenDeviceRequests.h"
#include "services/ZTolvenDeviceServiceListener.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class ZDSPParameterID;
class ZTCPTolvenClient;
class ZTolvenMessage;
class ZUDPClient;
class ZUDPTolvenServer;
class ZZanvorNetworkConfig;

/** The program's side of the Tolven text protocol: discovery from heartbeats on UDP port 19153,
    requests on each device's control connection, subscriptions and pushed values on its update
    connection, and the commands that reach the program as if it were a device.

    It owns its transports: the UDP server (heartbeats, UDP tests, Reset and SetEthernet), a UDP
    client for broadcasts, the control client (request mode) and the update client (asynchronous
    mode), both sending a bare KeepAlive as their periodic message. What arrives is reported to
    three listener lists, which it does not own.

    Start-up: ZstartTCPClients, ZstartService with the program's own identity, readCurrentDSPValues
    set, then startThread. Shutdown: ZstopService, stopThread (it ends within one wait step),
    ZstopTCPClients. Each start first tears down what it is about to create.

    Threads: the UDP handlers run on the server's processor threads, ZtolvenMessageHandler on the
    threads that read the clients' frames (the update client's read loop, the periodic sender that
    takes the control connections' KeepAlive answers), requests on their callers' threads (any thread once started). The
    listener lists may change while messages are delivered; once a remove returns, the listener is
    not called any more. The transports are swapped under a lock of their own and used through
    counted references, so a request racing a stop finds a stopped client (and fails with its log
    line) rather than a deleted one. No listener pass is open while a request waits for a device.
*/
class ZTolvenService final : public juce::Thread,
                             public ZServerListener,
                             public ZTolvenProtocolListener,
                             public ZMessageFilterListener
{
public:
    static constexpr const char* threadName = "Tolven Network Service";
    /** Where devices send heartbeats and where broadcasts go. */
    static constexpr int defaultUDPPort = 19153;
    /** The control port whose KeepAlive answers count: KeepAlive frames from any other port (the
        update connections) are dropped. */
    static constexpr int keepAliveControlPort = 19150;
    /** Status bit: set while the device wants no update connection. */
    static constexpr int statusNoUpdateConnection = 0x20;
    /** A KeepAlive answer from this device id never opens an update connection. */
    static constexpr juce::uint64 noUpdateConnectionDeviceId = 99;
    /** The reply buffer a request starts with (the client grows it to the reply). */
    static constexpr int replyBufferBytes = 1024;
    /** The destination that addresses every listener. */
    static constexpr const char* everyListenerMac = "00-00-00-00-00-00";

    /** The process's service, made on first use; null after ZshutdownInstance. Any thread. */
    static ZTolvenService* ZgetInstance();
    /** Stops everything of the process's service (as the shutdown does) and deletes it. Message
        thread. */
    static void ZshutdownInstance();
    /** Lets ZgetInstance make a service again after ZshutdownInstance (tests). */
    static void ZallowRestart();

    /** Builds the service without transports and without running its thread. */
    ZTolvenService();
    /** Stops the service, its thread and its clients when the owner has not. */
    ~ZTolvenService() override;

    //==============================================================================
    /** Rebuilds the control client, the update client and the UDP client and starts them. */
    void ZstartTCPClients();

    /** Takes the own identity (held counted; only its MAC is read, now), rebuilds the DevInfo
        request, and opens the UDP server. False, with the port appended to failedPorts, when the
        port could not be opened: requests still work, discovery does not. */
    bool ZstartService(ZDeviceID* ownIdentity, juce::Array<int>& failedPorts);

    /** Stops and deletes the UDP server (waiting for its thread) and asks the service thread to
        end. Deliveries in progress finish first; the control connections are inactivated before,
        so a request in flight on them (a heartbeat's identity request among them) fails at once. */
    void ZstopService();

    /** Stops and deletes the three clients, failing the requests in flight at once; true also when
        they never ran. */
    bool ZstopTCPClients();

    /** The UDP port of the server and the broadcasts (defaultUDPPort); tests move it to a free
        port so that test processes running side by side do not share one. Before ZstartService. */
    void ZsetUDPPort(int port) noexcept { udpPort = port; }
    int ZgetUDPPort() const noexcept { return udpPort.load(); }

    /** Whether the Tolven DSP proxies read a device's current values back when it comes on line:
        the start-up sets it after ZstartService. */
    std::atomic<bool> readCurrentDSPValues { false };

    //==============================================================================
    /** Listeners: null and duplicates are ignored; removal takes the first match and waits for
        calls in progress on other threads. Calls go from the last added to the first. Any thread. */
    void ZaddDeviceServiceListener(ZTolvenDeviceServiceListener* listener) { deviceListeners.Zadd(listener); }
    void ZremoveDeviceServiceListener(ZTolvenDeviceServiceListener* listener) { deviceListeners.Zremove(listener); }
    void ZaddDSPServiceListener(ZTolvenDSPServiceListener* listener) { dspListeners.Zadd(listener); }
    void ZremoveDSPServiceListener(ZTolvenDSPServiceListener* listener) { dspListeners.Zremove(listener); }
    void ZaddControlCommandListener(ZTolvenControlCommandListener* listener) { controlListeners.Zadd(listener); }
    void ZremoveControlCommandListener(ZTolvenControlCommandListener* listener) { controlListeners.Zremove(listener); }

    //==============================================================================
    /** One datagram of the UDP server: HeartBeat, Run, Reset and SetEthernet are handled, anything
        else is logged and dropped. */
    void ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool& flag, const juce::String& senderAddress,
                            int senderPort) override;
    /** The UDP server takes no TCP connections: these do nothing. */
    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length, juce::MemoryBlock& reply,
                            int& replyLength, bool& flag) override;
    /** Drops nothing. */
    void ZfilterMessage(int kind, const void* frame, int length, bool& ignore) override;

    /** A heartbeat read into message: reports the device, asks it for its identity when the
        listeners want it. A heartbeat whose /Sys/Ip is not its sender is refused, so that no host
        can point the program's connections at another. False only when the identity request
        failed. */
    bool zhandleHeartBeatMessage(ZTolvenMessage& message, const juce::String& senderAddress);

    /** A DevInfo reply read into message: a fresh identity for the device listeners and the update
        connection. False when the reply is not addressed to the program or lacks the device id,
        address or a port. The address is not compared with anything: a device behind a router
        reports its own. */
    bool zhandleDeviceInfoMessage(ZTolvenMessage& message);

    /** The same for the answer to a WAN identity query, read into the caller's identity; false
        also when the reply names another device than expectedDeviceId. */
    bool zhandleWanDeviceInfoMessage(ZTolvenMessage& message, juce::uint64 expectedDeviceId,
                                     const ZTolvenDeviceID::Ptr& identity);

    /** A UDP test request is answered with a Run broadcast; an answer is reported. Always true. */
    bool zhandleUdpTestMessage(ZTolvenMessage& message);
    /** The first Reset addressed to the program reaches the control-command listeners; later ones
        do not. Whether one has arrived. */
    bool zhandleResetMessage(ZTolvenMessage& message);
    /** A SetEthernet addressed to the program with valid addresses reaches the control-command
        listeners. */
    bool zhandleSetEthernetMessage(ZTolvenMessage& message);

    /** To the service's port: from every interface of the settings' list to its directed
        broadcast address (false only when the message is empty), or, with an empty list, once to
        the empty host text (false when that send fails). */
    bool zudpSendBroadcastCommandToAllInterfaces(const ZTolvenMessage& message);
    /** To 255.255.255.255 from the given interface when it is in the settings' list, else from
        any. */
    bool zudpSendBroadcastCommandToSpecificInterfaces(const juce::String& interfaceAddress,
                                                      const ZTolvenMessage& message);
    /** To 255.255.255.255 from any interface. */
    bool zudpSendBroadcastCommandtoUniverse(const ZTolvenMessage& message);

    //==============================================================================
    /** Sends on the control connection and waits for the reply: true only for a non-empty Ok
        reply, which is in reply (grown as needed) with its length in replyLength. device must be a
        ZTolvenDeviceID. */
    bool ztcpSendControlCommandAndGetReply(ZDeviceID* device, const ZTolvenMessage& message, juce::MemoryBlock& reply,
                                           int& replyLength);
    /** Writes on the control connection without waiting. */
    bool ztcpSendControlCommandNoReply(ZDeviceID* device, const ZTolvenMessage& message);
    /** Writes on the update connection, opening (and subscribing) it first when needed; what the
        device answers arrives through ZtolvenMessageHandler. */
    bool ztcpSendAysncCommand(ZDeviceID* device, const ZTolvenMessage& message);

    /** A numeric Set of one path, with and without waiting for the reply. */
    bool ZsendTCPCommand(ZDeviceID* device, const juce::String& path, const juce::String& value);
    bool ZsendTCPCommandNoReply(ZDeviceID* device, const juce::String& path, const juce::String& value);
    /** A text message of the given command with one segment, with and without waiting. */
    bool ZsendTCPStringCommand(ZDeviceID* device, int command, const juce::String& path, const juce::String& value);
    bool ZsendTCPStringCommandNoReply(ZDeviceID* device, int command, const juce::String& path,
                                      const juce::String& value);
    /** A SetStr with one segment per pair, as many as the shorter list holds. */
    bool ZsendTCPMultiSegmentStringCommand(ZDeviceID* device, const juce::StringArray& paths,
                                           const juce::StringArray& values);
    /** A binary message of the given command with one segment, waiting for the reply. */
    bool ZsendTCPBinaryCommand(ZDeviceID* device, int command, const juce::String& path, const void* data,
                               int byteCount);
    /** An Upload with one segment, without waiting. */
    bool ZsendTCPBinaryCommandNoReply(ZDeviceID* device, const juce::String& path, const void* data, int byteCount);

    /** Subscribe / Unsubscribe of every path (empty values) on the update connection; an empty
        list sends nothing and fails. */
    bool ZsendDSPSubscriptionMessage(ZDeviceID* device, const juce::StringArray& paths);
    bool ZsendDSPUnsubscriptionMessage(ZDeviceID* device, const juce::StringArray& paths);

    /** Opens the device's update connection when there is none, with a Subscribe of the paths the
        DSP listeners want (a KeepAlive when they want none). False when the connection existed
        (one lookup), could not be opened, or there is no update client or device id. */
    bool zcheckAndCreateUpdateTCPConnection(juce::uint64 deviceId, const juce::String& address, int updatePort);
    /** Unsubscribes every path the DSP listeners want, when the update connection exists. */
    bool zunscribeAllforUpdateTCPConnection(juce::uint64 deviceId, const juce::String& address, int updatePort);

    /** A frame that answers no request: the control connections' KeepAlive answers (from
        keepAliveControlPort only: status, update connection) and the pushed Update and UpdateStr
        values. */
    void ZtolvenMessageHandler(juce::uint64 deviceId, const juce::String& address, int port,
                               const juce::MemoryBlock& frame, int length) override;

    //==============================================================================
    /** Reads a DSP value (Get) / a control-logic text (GetStr) of one path. The reply counts only
        when the hash of its first segment's path equals expectedKey; value is set only on success
        (leading integer of the text, 0 when empty / the text). */
    bool ZsendDSPRead(ZDeviceID* device, const juce::String& path, juce::uint64 expectedKey, int& value);
    bool ZsendCTLRead(ZDeviceID* device, const juce::String& path, juce::uint64 expectedKey, juce::String& value);

    /** The Get / Set of a path as text, without its start and stop bytes ("Get /Dev/Mute:"). */
    static void ZobtainDSPReadCommandString(const juce::String& path, juce::String& text);
    static void ZobtainDSPWriteCommandString(const juce::String& path, int value, juce::String& text);

    /** The MAC text of the own identity ("" without one) and the DevInfo request as built from it. */
    juce::String ZgetOwnMacText() const;
    juce::MemoryBlock ZgetDeviceInfoRequest() const;
    /** The UDP server's bound port, -1 without one (tests). */
    int ZgetBoundUDPPort() const;

    //==============================================================================
    // Device reads, setting reads, commands and uploads. Each blocks the calling thread for its
    // exchanges (any thread but a connection's), goes on only for a ZTolvenDeviceID and answers
    // true when done; failures are logged at level 1 as each operation says. Nothing is kept
    // between calls. Progress of the long ones goes to the device listeners
    // (ZDeviceLocalProgressUpdate) on the calling thread; after a failure no closing report comes.

    using Setter = ZTolvenDeviceRequests::Setter;

    /** A Run with /Int/UdpTest broadcast on one interface (by its address) / on every interface;
        the answer arrives as a UDP message. */
    bool ZperformUdpTestOnInterface(ZDeviceID* device, const juce::String& interfaceAddress);
    bool ZperformUdpTest(ZDeviceID* device);
    /** A Run of /Int/TcpTest on the control connection. */
    bool ZperformTcpTest(ZDeviceID* device);

    /** Reads the values of the list's DSP parameters, 20 list places to a Get (places of identities
        that are not ZDSPZanvorParameterID add no segment), pausing after every batch; each value
        goes to the DSP listeners as it arrives. An empty list is done at once. A failed batch ends
        the read: the values delivered stay delivered. */
    bool ZsendDeviceDSPMultipleRead(ZDeviceID* device, const juce::Array<ZDSPParameterID*>& parameters);
    /** The same for control-logic parameters: one GetStr of the whole list, no pause. */
    bool ZsendDeviceCTLMultipleRead(ZDeviceID* device, const juce::Array<ZDSPParameterID*>& parameters);

    /** Whether the controller / scheduler runs and, when it does, the hash of its file (filePath on
        the device). A disabled one is a success with an empty hash. */
    bool ZreadDeviceControllerInfo(ZDeviceID* device, const juce::String& filePath, bool& enabled, juce::String& hash);
    bool ZreadDeviceSchedulerInfo(ZDeviceID* device, const juce::String& filePath, bool& enabled, juce::String& hash);
    /** The device's clock text; false without a log line when the reply names no clock. */
    bool ZreadDeviceRTClock(ZDeviceID* device, juce::String& clock);
    bool ZsetDeviceClock(ZDeviceID* device, const juce::String& clock);
    bool ZsetDeviceTimeZone(ZDeviceID* device, const juce::String& timeZone);
    bool ZsetDeviceNTPEnable(ZDeviceID* device, bool on);
    /** address: four bytes, first octet first. */
    bool ZsetDeviceDNSIp(ZDeviceID* device, const std::uint8_t* address);

    /** The binary images. The value is copied into the caller's buffer only when it fits the
        capacity; the reply buffer is sized to the capacity before the request. size: the capacity
        on entry, the bytes read on return (0 after any failure; an empty value fails). */
    bool ZreadDeviceCurrentDSPValue(ZDeviceID* device, void* buffer, int& size);
    bool ZreadDevice3rdPartyConfig(ZDeviceID* device, void* buffer, int capacity);
    bool ZreadDeviceSchematic(ZDeviceID* device, void* buffer, int capacity);
    bool ZreadDeviceNetlist(ZDeviceID* device, void* buffer, int capacity);
    /** preset 0 to 199 (the device names it one higher). */
    bool ZreadDevicePresetData(ZDeviceID* device, juce::uint16 preset, void* buffer, int capacity);
    /** Clears info and fills the slots the device reports; a reply without usable records is a
        success with every slot absent. */
    bool ZreadDevicePresetInfo(ZDeviceID* device, ZTolvenDeviceRequests::PresetInfo& info);

    /** Size and hash of a file on the device; false without a log line when the reply lacks one of
        them (what was found is kept). The size is passed on as the device reports it (it may be
        negative); callers check it before they use it. */
    bool ZreadDeviceFileInfo(ZDeviceID* device, const juce::String& filePath, int& size, juce::String& hash);
    /** Downloads size bytes of the file into destination, 1 MiB a request; every piece must come
        whole. A negative size is refused. */
    bool ZreadDeviceFile(ZDeviceID* device, const juce::String& filePath, void* destination, int size);
    /** Uploads size bytes as the file, 1 MiB a request. When shouldStop answers true before a
        piece after the first, the upload ends there (false, logged): the device keeps an
        incomplete file that the next upload replaces. */
    bool ZloadDeviceFile(ZDeviceID* device, const juce::String& filePath, const void* data, int size,
                         const std::function<bool()>& shouldStop = {});
    bool ZdeleteDeviceFile(ZDeviceID* device, const juce::String& filePath);

    /** The binary uploads, each with its progress text. */
    bool ZloadDevicePresetData(ZDeviceID* device, juce::uint16 preset, const void* data, int size);
    bool ZloadDeviceSlotInfo(ZDeviceID* device, const void* data, int size);
    bool ZloadDevice3rdPartyConfig(ZDeviceID* device, const void* data, int size);
    bool ZloadDeviceGroupList(ZDeviceID* device, const void* data, int size);
    bool ZloadDeviceSchematic(ZDeviceID* device, const void* data, int size);
    bool ZloadDeviceNetlist(ZDeviceID* device, const void* data, int size);
    /** The amplifier's power-test value (its callers send 8 bytes), without progress. */
    bool ZloadDeviceBinaryValue(ZDeviceID* device, const void* data, int size);

    /** The setting reads: one Get of the numbers, then (where the group has texts) one GetStr of
        the texts. Outputs are cleared first, except the amplifier's values from input power on,
        which keep the caller's until a reply names them; after a failed second request the values
        of the first stay filled. */
    bool ZreadDeviceAmpInfo(ZDeviceID* device, ZTolvenAmplifierSettings& settings);
    bool ZreadDeviceUSBInfo(ZDeviceID* device, ZTolvenUSBSettings& settings);
    bool ZreadDeviceBluetoothInfo(ZDeviceID* device, ZTolvenBluetoothSettings& settings);
    /** Indexed by ZTolvenDeviceID::ResourceFigure. */
    bool ZreadDeviceResourceInfo(ZDeviceID* device, std::array<int, ZTolvenDeviceID::numResourceFigures>& figures);
    bool ZreadDeviceConfigInfo(ZDeviceID* device, juce::String& projectId, juce::String& netlistHash, int& netlistSize,
                               juce::String& schematicHash, int& schematicSize);

    /** One row of the setter table: number is read for the integer, 16-bit and flag forms, text for
        the text form; the other forms send their own value. */
    bool ZsendDeviceSetting(ZDeviceID* device, ZTolvenDeviceRequests::Setter setter, juce::int64 number,
                            const juce::String& text = {});

    /** The named setters (channel: 1 to 4; another channel is refused with a log line). */
    bool ZsetAmpChannelMute(ZDeviceID* device, int channel, int value);
    bool ZsetAmpMasterMute(ZDeviceID* d, int value) { return ZsendDeviceSetting(d, Setter::ampMasterMute, value); }
    bool ZsetAmpStandby(ZDeviceID* d, int value) { return ZsendDeviceSetting(d, Setter::ampStandby, value); }
    bool ZstartAmpTest(ZDeviceID* d) { return ZsendDeviceSetting(d, Setter::ampStartTest, 1); }
    bool ZsetAmpTestVolume(ZDeviceID* d, int value) { return ZsendDeviceSetting(d, Setter::ampTestVolume, value); }
    bool ZsetAmpTestTone(ZDeviceID* d, int value) { return ZsendDeviceSetting(d, Setter::ampTestTone, value); }
    bool ZsetAmpChannelTest(ZDeviceID* device, int channel, int value);
    bool ZsetAmpChannelName(ZDeviceID* device, int channel, const juce::String& name);
    bool ZapplyUSBConfig(ZDeviceID* d) { return ZsendDeviceSetting(d, Setter::usbConfigApply, 1); }
    bool ZsetUSBId(ZDeviceID* d, int id) { return ZsendDeviceSetting(d, Setter::usbID, id); }
    bool ZsetUSBName(ZDeviceID* d, const juce::String& name) { return ZsendDeviceSetting(d, Setter::usbName, 0, name); }
    bool ZsetUSBEnable(ZDeviceID* d, bool on) { return ZsendDeviceSetting(d, Setter::usbEnable, on); }
    bool ZapplyBluetoothConfig(ZDeviceID* d) { return ZsendDeviceSetting(d, Setter::btConfigApply, 1); }
    bool ZdisconnectBluetooth(ZDeviceID* d) { return ZsendDeviceSetting(d, Setter::btDisconnect, 1); }
    bool ZclearBluetoothPairing(ZDeviceID* d) { return ZsendDeviceSetting(d, Setter::btClearPairing, 1); }
    bool ZsetBluetoothPinCode(ZDeviceID* d, const juce::String& pin)
    {
        return ZsendDeviceSetting(d, Setter::btPinCode, 0, pin);
    }
    bool ZsetBluetoothPIN(ZDeviceID* d, bool on) { return ZsendDeviceSetting(d, Setter::btPIN, on); }
    bool ZsetBluetoothSupportedProfile(ZDeviceID* d, int value)
    {
        return ZsendDeviceSetting(d, Setter::btSupportedProfile, value);
    }
    bool ZsetBluetoothLED(ZDeviceID* d, bool on) { return ZsendDeviceSetting(d, Setter::btLED, on); }
    bool ZsetBluetoothConnectionMode(ZDeviceID* d, int value)
    {
        return ZsendDeviceSetting(d, Setter::btConnectionMode, value);
    }
    bool ZsetBluetoothPairing(ZDeviceID* d, bool on) { return ZsendDeviceSetting(d, Setter::btPairing, on); }
    bool ZsetBluetoothBroadcastName(ZDeviceID* d, const juce::String& name)
    {
        return ZsendDeviceSetting(d, Setter::btBroadcastName, 0, name);
    }
    bool ZsetBluetoothEnable(ZDeviceID* d, bool on) { return ZsendDeviceSetting(d, Setter::btEnable, on); }
    bool ZprepareDeviceLog(ZDeviceID* d) { return ZsendDeviceSetting(d, Setter::logPrepare, 1); }
    bool ZsetDevicePowerOnPreset(ZDeviceID* d, juce::uint16 preset)
    {
        return ZsendDeviceSetting(d, Setter::powerOnPreset, preset);
    }
    bool ZsetDeviceCurrentPreset(ZDeviceID* d, juce::uint16 preset)
    {
        return ZsendDeviceSetting(d, Setter::currentPreset, preset);
    }
    bool ZsetDeviceControllerEnable(ZDeviceID* d, bool on)
    {
        return ZsendDeviceSetting(d, Setter::controllerEnable, on);
    }
    bool ZsetDeviceSchedulerEnable(ZDeviceID* d, bool on) { return ZsendDeviceSetting(d, Setter::schedulerEnable, on); }
    bool ZsetDeviceMute(ZDeviceID* d, bool on) { return ZsendDeviceSetting(d, Setter::mute, on); }
    bool ZsetDeviceFlash(ZDeviceID* d, bool on) { return ZsendDeviceSetting(d, Setter::flash, on); }
    bool ZsetDeviceName(ZDeviceID* d, const juce::String& name) { return ZsendDeviceSetting(d, Setter::name, 0, name); }
    /** The password travels as the device's protocol carries it; capture files mask it. */
    bool ZsetDevicePassword(ZDeviceID* d, const juce::String& password)
    {
        return ZsendDeviceSetting(d, Setter::password, 0, password);
    }
    bool ZclearDeviceData(ZDeviceID* d) { return ZsendDeviceSetting(d, Setter::clearData, 1); }
    bool ZsendDeviceConfigRun(ZDeviceID* d) { return ZsendDeviceSetting(d, Setter::netlistRun, 1); }
    bool ZsendDeviceNetlistInit(ZDeviceID* d) { return ZsendDeviceSetting(d, Setter::netlistInit, 1); }
    /** Names the uploaded firmware package to the device; no reply is awaited. */
    bool ZsendDeviceFirmwarePackagePath(ZDeviceID* d) { return ZsendDeviceSetting(d, Setter::firmwarePackagePath, 0); }

    /** The four output configurations and ConfigApply in one Set. */
    bool ZsendDeviceAmpChannelConfig(ZDeviceID* device, int out1, int out2, int out3, int out4);
    /** A Set of /Dev/SamplingRate without waiting for a reply. */
    bool ZsetDeviceSamplingRate(ZDeviceID* device, int rate);
    /** One Set with a /Dev/PresetDelete segment per preset, in list order. */
    bool ZremoveDevicePreset(ZDeviceID* device, const juce::Array<juce::uint16>& presets);
    /** The project id and the netlist's and schematic's hash and size, sent before a download. */
    bool ZsendDeviceFileDescription(ZDeviceID* device, const juce::String& projectId, const juce::String& netlistHash,
                                    int netlistSize, const juce::String& schematicHash, int schematicSize);
    /** Starts a firmware upgrade of type 0 to 8 (no reply awaited); other types are refused. */
    bool ZsendDeviceFirmwareUpgradeSetRequest(ZDeviceID* device, int type);
    /** Reset on the control connection; when that fails, a Reset broadcast (true when the broadcast
        to every interface went out). */
    bool ZsendSimpleTCPStringCommand(ZDeviceID* device);
    /** The 17-byte /Sys/NetworkConfig upload; when that fails, a SetEthernet broadcast. Addresses:
        four bytes, first octet first. */
    bool ZsendDeviceNetworkConfig(ZDeviceID* device, const std::uint8_t* address, const std::uint8_t* gateway,
                                  const std::uint8_t* mask, bool dhcp, const std::uint8_t* dns);
    /** The new values of one interface (0 or 1) of the record, with its DNS server. */
    bool ZsendDeviceNetworkConfig(ZDeviceID* device, const ZZanvorNetworkConfig& config, int interfaceIndex = 0);
    /** Asks the device for its identity on the control connection; the answer reaches the device
        listeners (ZDeviceInfoReceived). */
    bool ZsendDeviceInfoRequest(ZDeviceID* device);
    /** The same for a device reached by address (control port 19150); the answer must name
        deviceId and is read into expected. */
    bool ZsendWanDeviceInfoQueryRequest(juce::uint64 deviceId, const juce::String& address,
                                        const ZTolvenDeviceID::Ptr& expected);
    /** Asks whichever device answers at the address (control port 19150) for its identity and
        reads the answer into found. Nobody else is told and no update connection opens: a search
        must not make the device appear before the user chose to connect to it. requestKey names
        the request's connection (no device id is known yet). */
    bool ZsendWanDeviceSearchRequest(juce::uint64 requestKey, const juce::String& address,
                                     const ZTolvenDeviceID::Ptr& found);
    /** Opens the device's update connection when it has none. */
    bool ZensureUpdateTCPConnection(ZDeviceID* device);
    /** Unsubscribes everything of the device and marks its update connection (and, with
        alsoCloseControl, its control connection) inactive. True for every Tolven device. */
    bool zunscribeAllforUpdateTCPConnection(ZDeviceID* device, bool alsoCloseControl);
    /** The readCurrentDSPValues flag. */
    bool ZisReadCurrentDSPValues() const noexcept { return readCurrentDSPValues.load(); }

    /** The WAN identity query's control port. */
    static constexpr int wanControlPort = 19150;

private:
    void run() override;

    std::shared_ptr<ZTCPTolvenClient> getControlClient() const;
    std::shared_ptr<ZTCPTolvenClient> getUpdateClient() const;
    std::shared_ptr<ZUDPClient> getUDPClient() const;

    /** The device fields every request needs, read once under the record's lock. */
    struct Target
    {
        juce::uint64 deviceId = 0;
        juce::String address;
        int controlPort = 0;
        int updatePort = 0;
    };
    static bool targetOf(ZDeviceID* device, Target& target);

    bool sendWithReply(const char* operation, ZTolvenMessage& message, ZDeviceID* device);
    bool sendNoReply(const char* operation, ZTolvenMessage& message, ZDeviceID* device);
    bool sendSubscription(const char* operation, int command, ZDeviceID* device, const juce::StringArray& paths);
    juce::StringArray collectSubscriptions(juce::uint64 deviceId);
    /** How readDeviceInfo takes an answer: a discovered device's, a WAN query's (which must name
        the expected device) or a WAN search's (any device, told to nobody). */
    enum class InfoSource
    {
        discovery,
        wanQuery,
        wanSearch
    };
    bool readDeviceInfo(ZTolvenMessage& message, ZTolvenDeviceID& identity, juce::uint64 expectedDeviceId,
                        InfoSource source);
    bool askWanDevice(juce::uint64 deviceId, const juce::String& address, const ZTolvenDeviceID::Ptr& identity,
                      InfoSource source);
    void handleKeepAlive(juce::uint64 deviceId, const juce::String& address, const juce::MemoryBlock& frame,
                         int length);
    void handleUpdate(int command, juce::uint64 deviceId, const juce::MemoryBlock& frame, int length);
    template <typename Value>
    bool readOne(const char* operation, int command, ZDeviceID* device, const juce::String& path,
                 juce::uint64 expectedKey, Value& value);
    bool sendBroadcast(const juce::String& host, const juce::String& localAddress, const ZTolvenMessage& message);

    /** The common request of the device reads: false, with no line, when the device is not a
        Tolven identity (target unset), no client, no reply, an empty one or one other than Ok. */
    bool zexchangeRequest(const Target& target, const ZTolvenMessage& request, juce::MemoryBlock& reply,
                          int& replyLength);
    bool zreadBinaryImage(const char* operation, const juce::String& path, int progressText, ZDeviceID* device,
                          void* buffer, int capacity, int* lengthRead);
    bool zreadSwitchInfo(const char* operation, const char* path, ZDeviceID* device, const juce::String& filePath,
                         bool& enabled, juce::String& hash);
    bool zloadBinary(int command, const juce::String& path, int progressText, ZDeviceID* device, const void* data,
                     int size);
    bool zreadSettings(ZTolvenDeviceRequests::SettingRead read, ZDeviceID* device,
                       std::vector<ZTolvenDeviceRequests::ReadValue>& values);
    bool zsendMultipleRead(ZDeviceID* device, const juce::Array<ZDSPParameterID*>& parameters, bool dsp);
    bool zdeliverValues(juce::uint64 deviceId, const void* reply, int length, int kind);
    void zreportProgress(juce::uint64 deviceId, bool started, bool finished, int textId, double progress);
    bool zsendChannelSetting(Setter first, ZDeviceID* device, int channel, juce::int64 number,
                             const juce::String& text);

    // Each transport is swapped under transportLock and used outside it through its own reference.
    mutable std::mutex transportLock;
    std::shared_ptr<ZTCPTolvenClient> controlClient, updateClient;
    std::shared_ptr<ZUDPClient> udpClient;
    std::unique_ptr<ZUDPTolvenServer> udpServer; // made and deleted by the start and stop only

    mutable ZCriticalSection identityLock; // the own identity, its MAC text and the DevInfo request
    ZDeviceID::Ptr ownIdentity;
    juce::String ownMacText;
    juce::MemoryBlock deviceInfoRequest;
    juce::MemoryBlock keepAliveMessage; // fixed: built once by the constructor

    std::atomic<int> udpPort { defaultUDPPort };
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> deviceInfoRequestsEnabled { false };
    std::atomic<bool> resetReceived { false };

    ZConcurrentListenerList<ZTolvenDeviceServiceListener> deviceListeners;
    ZConcurrentListenerList<ZTolvenDSPServiceListener> dspListeners;
    ZConcurrentListenerList<ZTolvenControlCommandListener> controlListeners;

    JUCE_DECLARE_NON_COPYABLE(ZTolvenService)
};
