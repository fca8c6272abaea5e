#pragma once

#include "net/ZConcurrentListenerList.h"
#include "net/ZMessageFilterListener.h"
#include "net/ZServerListener.h"
#include "physical/ZQuarvineDeviceID.h"
#include "platform/ZCriticalSection.h"
#include "services/ZQuarvineCPUDeviceInfoMessage.h"
#include "services/ZQuarvineCPUMembers.h"
#include "services/ZQuarvineCPUMessage.h"
#include "services/ZQuarvineDSPServiceListener.h"
#include "services/ZQuarvineDeviceServiceListener.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_set>

class ZDSPParameterID;
class ZDSPZanvorParameterID;
class ZQuarvineCPUDataLoadMessage;
class ZTCPClient;
class ZUDPClient;
class ZUDPQuarvineServer;

/** The program's side of the Quarvine binary protocol: heartbeats, device information and device
    events on UDP ports 10002, 10006 (filtered: only watched devices) and 10003; broadcasts to port
    10002; requests and load sequences over TCP to port 10001 of a device, one request at a time per
    connection.

    It owns its transports (three UDP servers, a UDP client, a TCP client) and reports what arrives
    to two listener lists it does not own. The console never acts as a device here: device mode
    stays off, so it sends no heartbeat of its own and runs no TCP server; it still answers a
    device-information request (0x000E) while its servers run, with a password field of zeros.

    Start-up: ZcreateClients, ZstartService with the own identity, startThread (also when the start
    failed). Shutdown: ZstopService, stopThread, ZstopClients.

    Threads: the UDP handlers run on the servers' processor threads, requests and load sequences on
    their callers' threads (proxy threads), the life cycle on the message thread. The listener lists
    may change while messages are delivered: once a remove returns the listener is not called any
    more. The transports are swapped under transportLock and used through counted references, so a
    request racing a stop finds a stopped client rather than a deleted one. Lock order:
    identityLock (held while the console's own heartbeat or device information is completed and
    sent), then the UDP client's locks; transportLock and watchedLock are taken alone. No lock of
    the service is held while a listener is called.
*/
class ZQuarvineService final : public juce::Thread, public ZServerListener, public ZMessageFilterListener
{
public:
    static constexpr const char* threadName = "Quarvine Network Service";

    /** The UDP ports in the order the servers are started; broadcasts go to the first. */
    static constexpr std::array<int, 3> defaultUDPPorts { 10002, 10006, 10003 };
    /** The port the filter watches (the second server). */
    static constexpr int filteredPortIndex = 1;
    /** The devices' TCP request port. */
    static constexpr int defaultTCPPort = 10001;

    /** Result bytes of the UDP handler. */
    enum HandlerResult : std::uint8_t
    {
        resultOk = 0,
        resultCodeSet = 0x80,
        resultIdentityMismatch = 0x81,
        resultUnknownPayload = 0x82,
        resultUnknownCommand = 0x83
    };

    /** Result codes of a device's reply. */
    static constexpr std::uint8_t replyOk = 0;
    static constexpr std::uint8_t replyBusy = 20;

    /** The first UI text id with no text: progress texts from here on are empty. */
    static constexpr int firstTextIdWithoutText = 1010;

    /** Kinds of a load sequence. */
    enum SequenceType
    {
        readSequence = 0,
        loadSequence = 1
    };

    /** Asked before each segment of a load or read with the segment's number and the count of
        segments; false stops the sequence there: that segment and the end message are not sent, and
        the sequence fails. On the caller's thread. */
    using SegmentGate = std::function<bool(std::uint32_t segment, std::uint32_t count)>;

    /** One kind of load or read sequence: its commands, segment size and progress text. */
    struct SequenceKind
    {
        SequenceType type;
        std::uint16_t begin, data, end;
        std::uint16_t segmentBytes; // 0: the caller gives it (firmware)
        int progressTextId;
    };

    static constexpr SequenceKind netlistLoad { loadSequence, 0x0014, 0x0016, 0x0018, 1024, 257 };
    static constexpr SequenceKind netlistRead { readSequence, 0x0013, 0x0015, 0x0017, 1024, 258 };
    static constexpr SequenceKind schematicLoad { loadSequence, 0x001C, 0x001E, 0x0020, 512, 259 };
    static constexpr SequenceKind schematicRead { readSequence, 0x001B, 0x001D, 0x001F, 512, 260 };
    static constexpr SequenceKind firmwareLoad { loadSequence, 0x0022, 0x0024, 0x0025, 0, 623 };
    static constexpr SequenceKind firmwareReadBack { readSequence, 0x0021, 0x0023, 0x0025, 0, 623 };
    static constexpr SequenceKind presetLoad { loadSequence, 0x002C, 0x002E, 0x0030, 512, 261 };
    static constexpr SequenceKind presetRead { readSequence, 0x002B, 0x002D, 0x002F, 512, 262 };
    /** Preset word 70, 20992 bytes. */
    static constexpr SequenceKind currentValuesRead { readSequence, 0x002B, 0x002D, 0x002F, 512, 256 };
    static constexpr std::uint16_t currentValuesPreset = 70;
    static constexpr std::uint32_t currentValuesBytes = 20992;
    static constexpr SequenceKind miniPanelLoad { loadSequence, 0x0039, 0x0033, 0x003B, 1024, 279 };
    static constexpr SequenceKind miniPanelRead { readSequence, 0x003A, 0x0034, 0x003C, 1024, 280 };
    static constexpr SequenceKind thirdPartyConfigLoad { loadSequence, 0x0051, 0x0053, 0x0055, 512, 489 };
    static constexpr SequenceKind thirdPartyConfigRead { readSequence, 0x0052, 0x0054, 0x0056, 512, 488 };
    static constexpr SequenceKind fileLoad { loadSequence, 0x003D, 0x003F, 0x0041, 4096, 281 };

    /** The process's service, made on first use; null after ZshutdownInstance. Any thread. */
    static ZQuarvineService* ZgetInstance();
    /** Stops everything of the process's service and deletes it. Message thread. */
    static void ZshutdownInstance();
    /** Lets ZgetInstance make a service again after ZshutdownInstance (tests). */
    static void ZallowRestart();

    ZQuarvineService();
    /** Stops the servers, the thread and the clients when the owner has not. */
    ~ZQuarvineService() override;

    //==============================================================================
    /** Rebuilds the TCP client and the UDP client and starts them (which registers them with the
        network tick). */
    void ZcreateClients();

    /** Lays out the heartbeat and the device-information answer, opens the three UDP servers (the
        second with the watched-device filter on) and publishes the own identity for every frame's
        source. False, with each port that could not be opened in failedPorts, when a server is
        missing; the others run. */
    bool ZstartService(ZQuarvineDeviceID* ownIdentity, juce::Array<int>& failedPorts);

    /** Stops and deletes the servers (waiting for deliveries in progress) and asks the thread to
        end. True. */
    bool ZstopService();

    /** Stops and deletes the clients, failing the requests in flight at once (a device that does
        not answer does not hold the shutdown); true also when they never ran. */
    bool ZstopClients();
    /** Stops and deletes the UDP client alone (the TCP requests go on): the senders that need it
        then fail as without clients. */
    void ZstopUDPClient();

    /** Ports of the three servers and of the devices' TCP requests; tests move them to free ports
        so that test processes side by side do not share them. Before ZstartService. The broadcasts
        go to the first UDP port. */
    void ZsetPorts(const std::array<int, 3>& udpPorts, int tcpPort);
    int ZgetDeviceUDPPort() const noexcept { return udpPorts[0].load(); }
    int ZgetTCPPort() const noexcept { return tcpPort.load(); }
    /** The bound port of server index (0 to 2), -1 without one (tests). */
    int ZgetBoundUDPPort(int index) const;

    /** Device mode: nothing in the program switches it on. */
    void ZsetDeviceModeOn(bool on) noexcept { deviceModeOn = on; }
    bool ZisDeviceModeOn() const noexcept { return deviceModeOn.load(); }

    //==============================================================================
    /** Listeners: null and duplicates are ignored; removal waits for calls in progress on other
        threads. Calls go from the last added to the first. Any thread. */
    void ZaddDeviceServiceListener(ZQuarvineDeviceServiceListener* listener) { deviceListeners.Zadd(listener); }
    void ZremoveDeviceServiceListener(ZQuarvineDeviceServiceListener* listener) { deviceListeners.Zremove(listener); }
    void ZaddDSPServiceListener(ZQuarvineDSPServiceListener* listener) { dspListeners.Zadd(listener); }
    void ZremoveDSPServiceListener(ZQuarvineDSPServiceListener* listener) { dspListeners.Zremove(listener); }

    /** The watched devices: frames on the filtered port from other devices are dropped. */
    void ZregisterDSPDevice(juce::uint64 deviceId);
    void ZunregisterDSPDevice(juce::uint64 deviceId);
    bool ZisDSPDeviceRegistered(juce::uint64 deviceId) const;

    //==============================================================================
    /** The device-information request (0x000E) to every device, through every interface. False
        only without a UDP client. */
    bool ZsendDeviceInfoRequest();

    /** To the device (its address and MAC) or, for null, to 255.255.255.255 and every MAC. */
    bool zudpSendCommand(ZQuarvineDeviceID* device, ZQuarvineMessage& message);
    /** Without a device: once generically, then once per interface of the settings' list (again
        generically when the list is empty); with a device, the per-interface part only. */
    bool zudpSendCommandToAllInterfaces(ZQuarvineDeviceID* device, ZQuarvineMessage& message);
    /** To every MAC, from the given interface when it is in the settings' list, else from any. */
    bool zudpSendBroadcastCommandToSpecificInterfaces(ZQuarvineDeviceID* device, const juce::String& interfaceAddress,
                                                      ZQuarvineMessage& message);
    /** The console's device-information answer (0x800E) to every device. */
    bool zsendSystemDeviceInfo();
    /** The console's heartbeat (device mode). */
    bool zsendSystemHeartBeat();
    /** The answer to a UDP test (0x8037), to the device or, for null, to every device. */
    bool ZsendDeviceUDPTestResponse(ZQuarvineDeviceID* device);

    //==============================================================================
    /** One datagram of a server: result is the handler's result byte (0 when it was dropped as the
        program's own). */
    void ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool& flag, const juce::String& senderAddress,
                            int senderPort) override;
    /** The same with the result byte, for the servers' wrapper above and the tests. */
    std::uint8_t zhandleUDPMessage(const std::uint8_t* frame, int length, const juce::String& senderAddress);
    /** A CPU frame: the command table. length is the frame's bytes (L + 2). */
    std::uint8_t zhandleUDPCPUMessage(const std::uint8_t* frame, int length, const juce::String& senderAddress);

    /** No TCP server reaches the service (device mode is not built): logged, no reply. */
    void ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length, juce::MemoryBlock& reply,
                            int& replyLength, bool& flag) override;
    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) override;
    /** Drops (ignore = true) a frame of a device outside the watched set, or any frame when kind is
        not 0. */
    void ZfilterMessage(int kind, const void* frame, int length, bool& ignore) override;

    //==============================================================================
    /** Sends the request to the device's TCP port and waits for the reply into reply's buffer;
        true for result 0. A busy answer is retried once after the busy wait. */
    bool ztcpSendCommandAndGetReply(ZQuarvineDeviceID* device, ZQuarvineMessage& request, ZQuarvineMessage& reply);
    /** The same with an internal 26-byte reply that is only checked. */
    bool ztcpSendCommand(ZQuarvineDeviceID* device, ZQuarvineMessage& request);
    /** The same for the extended messages (32-bit length). */
    bool ztcpSendExtendedMessageCommandAndGetReply(ZQuarvineDeviceID* device, ZQuarvineMessage& request,
                                                   ZQuarvineMessage& reply);
    /** Writes the request and waits for nothing. */
    bool ztcpSendCommandWithNoReply(ZQuarvineDeviceID* device, ZQuarvineMessage& request);
    /** A command with one action byte. */
    bool ztcpSendSimpleCPUActionCommandMessage(ZQuarvineDeviceID* device, std::uint16_t command, std::uint8_t action);
    /** Command 0x0049 (clear all user data). */
    bool ztcpSendSimpleCPUCommandMessage(ZQuarvineDeviceID* device);

    /** Begin, segments of segmentSize (numbered from 0, each answered), end; progress to the device
        listeners with the UI text of progressTextId. Load: dataMessage carries data out. Read:
        dataMessage receives each reply and its segment is copied into data, which must hold
        totalSize bytes. A transfer that the 16-bit sequence word cannot number, or of size 0, is
        refused before anything is sent. A gate, when given, may stop it between two segments. */
    bool ztcpSendCommandSequenceAndGetReply(ZQuarvineDeviceID* device, int sequenceType, std::uint16_t beginCommand,
                                            std::uint16_t endCommand, std::uint16_t segmentSize,
                                            ZQuarvineCPUDataLoadMessage& dataMessage, std::uint8_t* data,
                                            std::uint32_t totalSize, bool sizeEachRead, int progressTextId,
                                            const SegmentGate& gate = {});
    /** A file load: the begin message names the file (120), a second name (32) and the size. */
    bool ztcpSendFileLoadCommandSequenceAndGetReply(ZQuarvineDeviceID* device, const juce::String& fileName,
                                                    const juce::String& secondName,
                                                    ZQuarvineCPUDataLoadMessage& dataMessage, const std::uint8_t* data,
                                                    std::uint32_t size, const SegmentGate& gate = {});

    //==============================================================================
    /** The CPU requests, one per member of the request table (ZQuarvineCPUMembers.h): each sends
        its request to the device and returns true when the device accepted it; outputs are
        written only then. Failures are logged with the member's error text. Any thread. */
    /** 0x0037 by UDP to every device from the given local interface (the answers come as
        ZDeviceUDPTestResponseReceived). */
    bool ZperformUdpTest(ZQuarvineDeviceID* device, const juce::String& interfaceAddress);
    /** 0x0037 by UDP through every interface. */
    bool ZperformUdpTest(ZQuarvineDeviceID* device);
    bool ZsendDeviceCPU0036Request(ZQuarvineDeviceID* device);
    /** The device's own interface, then its Dante interfaces 1 and 2; an address not given is sent as 0. */
    bool ZsendDeviceEthernetSetupRequest(ZQuarvineDeviceID* device, const ZQuarvineNetworkGroup& network,
                                         const ZQuarvineNetworkGroup& dante1, const ZQuarvineNetworkGroup& dante2);
    bool ZsendDevicePresetRecallRequest(ZQuarvineDeviceID* device, int preset);
    bool ZsendDeviceMuteAction(ZQuarvineDeviceID* device, bool on);
    bool ZsendDeviceFlashAction(ZQuarvineDeviceID* device, bool on);
    bool ZsendDeviceAction0050Request(ZQuarvineDeviceID* device);
    /** The password (8 bytes) goes only into the frame; the capture masks it. */
    bool ZsendDevicePasswordChangeRequest(ZQuarvineDeviceID* device, const juce::String& password);
    /** The name cut to 32 bytes. */
    bool ZsendDeviceNameChangeRequest(ZQuarvineDeviceID* device, const juce::String& name);
    bool ZsendDeviceClearUserDataRequest(ZQuarvineDeviceID* device);
    /** Written without waiting for an answer: the device restarts into the new firmware. */
    bool ZsendDeviceFirmwareUpgradeRunRequest(ZQuarvineDeviceID* device);
    bool ZsendDeviceSiteManagerConfigReloadRequest(ZQuarvineDeviceID* device);
    bool ZsendDeviceSiteManagerClearConfigRequest(ZQuarvineDeviceID* device);
    bool ZsendDeviceNetlistRunRequest(ZQuarvineDeviceID* device);
    /** By TCP; with alsoByUDP the same request then goes out through every interface too, and
        the result is false when either way failed. */
    bool ZsendRemoteResetRequest(ZQuarvineDeviceID* device, bool alsoByUDP);
    bool ZloadTimeZoneToDevice(ZQuarvineDeviceID* device, const juce::String& timeZone, bool ntpOn);
    /** The DNS address in number form (first octet most significant). */
    bool ZloadDNSIPToDevice(ZQuarvineDeviceID* device, std::uint32_t dnsAddress);
    bool ZloadRTClockToDevice(ZQuarvineDeviceID* device, const juce::String& clockText);
    bool ZreadDeviceRTClock(ZQuarvineDeviceID* device, juce::String& clockText);
    bool ZreadDeviceParvelInfo(ZQuarvineDeviceID* device, std::uint32_t& dnsAddress, bool& ntpOn,
                               juce::String& timeZone, std::array<juce::String, 6>& texts);
    /** Each sends the whole file in one extended frame. */
    bool ZloadAndroidFirmwareToDevice(ZQuarvineDeviceID* device, const juce::String& fileName, const std::uint8_t* data,
                                      std::uint32_t size);
    bool ZloadPCImageFileToDevice(ZQuarvineDeviceID* device, const juce::String& fileName, const std::uint8_t* data,
                                  std::uint32_t size);
    bool ZloadPCPanelConfigToDevice(ZQuarvineDeviceID* device, const juce::String& fileName, const std::uint8_t* data,
                                    std::uint32_t size);
    /** One byte per preset 0 to 69; a mask of another size is sent as zeros. */
    bool ZloadPresetMaskToDevice(ZQuarvineDeviceID* device, std::span<const std::uint8_t> mask);
    bool ZloadSchematicInfoToDevice(ZQuarvineDeviceID* device, std::uint32_t size, const juce::String& name);
    bool ZsendSchematicInfoRequest(ZQuarvineDeviceID* device, std::uint32_t& size, juce::String& name);
    bool ZloadNetlistInfoToDevice(ZQuarvineDeviceID* device, std::uint32_t size, const juce::String& name);
    bool ZsendNetlistInfoRequest(ZQuarvineDeviceID* device, std::uint32_t& size, juce::String& name);
    bool ZreadFileInfoFromDevice(ZQuarvineDeviceID* device, const juce::String& path, juce::String& name,
                                 std::uint32_t& size);
    /** Seven requests of ten presets each; entry n of each span (which should hold 70) takes
        preset n. A failed request ends the call: earlier groups stay filled, later ones untouched. */
    bool ZsendPresetInfoRequest(ZQuarvineDeviceID* device, std::span<std::uint8_t> states,
                                std::span<juce::String> names, std::span<juce::String> texts);

    /** The load and read sequences of the images, each on ztcpSendCommandSequenceAndGetReply with
        its kind. Reads fill data, which holds size bytes. A load's gate may stop it between two
        segments (an upload that is aborted). */
    bool ZloadNetlistToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data, std::uint32_t size,
                              const SegmentGate& gate = {});
    bool ZreadNetlistFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size);
    bool ZloadSchematicToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data, std::uint32_t size,
                                const SegmentGate& gate = {});
    bool ZreadSchematicFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size);
    bool ZloadPresetToDevice(ZQuarvineDeviceID* device, int preset, const std::uint8_t* data, std::uint32_t size,
                             const SegmentGate& gate = {});
    bool ZreadPresetFromDevice(ZQuarvineDeviceID* device, int preset, std::uint8_t* data, std::uint32_t size);
    /** Preset word 70: the current values, currentValuesBytes bytes; a smaller buffer is refused. */
    bool ZreadCurrentValuesFromDevice(ZQuarvineDeviceID* device, std::span<std::uint8_t> data);
    bool ZloadMiniPanelConfigToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data, std::uint32_t size,
                                      const SegmentGate& gate = {});
    bool ZreadMiniPanelConfigFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size);
    bool Zload3rdPartyConfigToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data, std::uint32_t size,
                                     const SegmentGate& gate = {});
    bool Zread3rdPartyConfigFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size);
    /** Firmware segments are as large as the caller says (at most the message's 512 bytes, 4096
        for the zip form); the gate may stop the load between two segments. */
    bool ZloadFirmwareToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data, std::uint32_t size,
                               std::uint16_t segmentSize, const SegmentGate& gate = {});
    bool ZloadZipFirmwareToDevice(ZQuarvineDeviceID* device, const std::uint8_t* data, std::uint32_t size,
                                  std::uint16_t segmentSize, const SegmentGate& gate = {});
    bool ZreadFirmwareFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size,
                                 std::uint16_t segmentSize);
    /** Each read sized to its segment. */
    bool ZreadZipFirmwareFromDevice(ZQuarvineDeviceID* device, std::uint8_t* data, std::uint32_t size,
                                    std::uint16_t segmentSize);
    bool ZloadFileToDevice(ZQuarvineDeviceID* device, const juce::String& fileName, const juce::String& secondName,
                           const std::uint8_t* data, std::uint32_t size, const SegmentGate& gate = {});

    //==============================================================================
    /** One parameter's value to the device (a device identity of another family is refused).
        True when the device accepted it. */
    bool ZsendDSPWriteCommand(ZDeviceID* device, const ZDSPZanvorParameterID* parameter, juce::int32 value);
    /** Reads one parameter's value; true when it came back, and the value is also reported to the
        DSP listeners. A reply that names another parameter than the one asked for is refused and
        leaves the identity as it was. */
    bool ZsendDSPReadCommand(ZDeviceID* device, ZDSPZanvorParameterID* parameter, juce::int32& value);
    /** The frames of a read and a write as "%02x " per byte (so the text ends with a blank), empty
        without a device. */
    void ZformatDSPReadCommand(ZDeviceID* device, const ZDSPZanvorParameterID* parameter, juce::String& text);
    void ZformatDSPWriteCommand(ZDeviceID* device, const ZDSPZanvorParameterID* parameter, juce::int32 value,
                                juce::String& text);
    /** Reads the parameters 70 at a time (identities of other kinds are skipped) and reports
        every value that comes back to the DSP listeners. False for an empty list (nothing sent)
        and when a request fails (the batches before it were reported). */
    bool ZsendDSPMultiReadCommand(ZQuarvineDeviceID* device, std::span<ZDSPParameterID* const> parameters);

    /** A DSP value frame from a device (payload type 0 or 2, length L + 2): single writes are
        reported at once, multi-writes only when a DSP listener keeps that device. */
    std::uint8_t zhandleDSPValueFrame(const std::uint8_t* frame, int length);

    /** The progress text of a UI text id: empty from firstTextIdWithoutText on. */
    static juce::String ZprogressText(int textId);

    /** What the reply check found: length error, or the result code. */
    enum class ReplyCheck
    {
        lengthError,
        ok,
        busy,
        error
    };
    /** The reply check on received bytes: at least 18 and the L + 2 bytes of the frame, L within the
        buffer, a good checksum (and, with minimumBuffer, a buffer of at least 20 bytes). L shown in
        the log is 0 when it could not be read. */
    static ReplyCheck ZcheckReply(const ZQuarvineMessage& reply, int received, bool minimumBuffer,
                                  std::uint16_t& shownLength);

    /** The segment of a read reply that ZcheckReply accepted: true, with length bytes copied to
        destination, only when it carries the segment asked for with at least length bytes (length
        follows from the transfer's total; what a padded frame carries beyond it is left). */
    static bool ZtakeReadSegment(ZQuarvineCPUDataLoadMessage& reply, std::uint16_t segment, std::uint16_t length,
                                 std::uint8_t* destination);

    /** The bytes a reply frame announces (L + 2, or L32 + 2 for the extended form); 0 while the
        received bytes do not tell yet. */
    static int ZreplyFrameBytes(const juce::uint8* received, int count);

private:
    void run() override;

    std::shared_ptr<ZTCPClient> getTCPClient() const;
    std::shared_ptr<ZUDPClient> getUDPClient() const;

    /** Source MAC, port type and length fields of an outgoing frame. */
    static void completeFrame(ZQuarvineMessage& message, const std::uint8_t* destinationMac, std::uint8_t portType,
                              bool extended);
    bool sendDatagram(ZUDPClient& client, const juce::String& host, const juce::String& localAddress,
                      ZQuarvineMessage& message, bool toInterface);

    enum class RequestForm
    {
        withReply,
        commandOnly,
        extended
    };
    bool exchange(const char* operation, RequestForm form, ZQuarvineDeviceID* device, ZQuarvineMessage& request,
                  ZQuarvineMessage& reply);
    bool runSequence(const char* operation, ZQuarvineDeviceID* device, int sequenceType,
                     ZQuarvineCPUMessage& beginMessage, std::uint16_t beginCommand, std::uint16_t endCommand,
                     std::uint16_t segmentSize, ZQuarvineCPUDataLoadMessage& dataMessage, std::uint8_t* readInto,
                     const std::uint8_t* loadFrom, std::uint32_t totalSize, bool sizeEachRead, int progressTextId,
                     const SegmentGate& gate = {});
    void reportProgress(juce::uint64 deviceId, bool started, bool finished, const juce::String& text, double progress);

    /** One member of the CPU request table; outputs are read only on success. */
    bool runCPUMember(ZQuarvineCPUMember::Id id, ZQuarvineDeviceID* device, const ZQuarvineCPUArguments& arguments,
                      ZQuarvineCPUOutputs* outputs = nullptr);
    /** One load or read member on the sequence transport. */
    bool runLoadMember(const SequenceKind& kind, ZQuarvineCPUDataLoadMessage& dataMessage, ZQuarvineDeviceID* device,
                       std::uint16_t preset, std::uint8_t* data, std::uint32_t size, std::uint16_t segmentSize,
                       bool sizeEachRead, const SegmentGate& gate = {});
    void reportDSPValue(juce::uint64 deviceId, const ZDSPZanvorParameterID* parameter, juce::int32 value);
    /** Reports the entries 0 to entries - 1 of one frame that decode(index, identity, value)
        reads, in one walk of the listeners: a frame of 70 values costs one walk, not 70. */
    template <class Decode>
    void reportDSPEntries(juce::uint64 deviceId, int entries, Decode&& decode);
    bool anyDSPListenerKeeps(juce::uint64 deviceId);

    // Each transport is swapped under transportLock and used outside it through its own reference.
    mutable std::mutex transportLock;
    std::shared_ptr<ZTCPClient> tcpClient;
    std::shared_ptr<ZUDPClient> udpClient;
    std::array<std::unique_ptr<ZUDPQuarvineServer>, 3> udpServers; // made and deleted by start and stop only

    mutable ZCriticalSection identityLock; // the own identity and the two laid-out messages
    ZQuarvineDeviceID::Ptr ownIdentity;
    ZQuarvineCPUCommandMessage heartBeatMessage;
    ZQuarvineCPUDeviceInfoMessage deviceInfoMessage;
    std::uint32_t lastStatusWord = 0;

    std::array<std::atomic<int>, 3> udpPorts { defaultUDPPorts[0], defaultUDPPorts[1], defaultUDPPorts[2] };
    std::atomic<int> tcpPort { defaultTCPPort };
    std::atomic<bool> deviceModeOn { false };
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> udpServersStarted { false };

    mutable ZCriticalSection watchedLock; // taken alone
    std::unordered_set<juce::uint64> watchedDevices;

    ZConcurrentListenerList<ZQuarvineDeviceServiceListener> deviceListeners;
    ZConcurrentListenerList<ZQuarvineDSPServiceListener> dspListeners;

    JUCE_DECLARE_NON_COPYABLE(ZQuarvineService)
};
