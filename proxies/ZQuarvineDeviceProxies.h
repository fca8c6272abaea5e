#pragma once

#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "model/ZDefinitionAccess.h"
#include "proxies/ZDesignBuffer.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZProxyServiceSlot.h"
#include "proxies/ZUploadFrame.h"

#include <array>
#include <deque>

class ZObjectDefinition;
class ZQuarvineDeviceID;
class ZQuarvineService;
class ZZanvorNetworkConfig;
class ZQuarvineDeviceDefinition;
class ZQuarvineFamilyDeviceID;
class ZTolvenDeviceDefinition;

/** The proxy of a Quarvine-family device; the base of every Quarvine and Tolven proxy. The
    subclasses stand for the kinds of device that project devices upload to, told apart by type.

    What the setup pages read while painting (test states, counters, transfer progress, flags) is
    atomic, so a page reads it without a lock while a processor thread writes it; the transfer
    status text is copied under the proxy's transfer lock.
*/
class ZQuarvineDeviceProxy : public ZDeviceProxy
{
public:
    static constexpr int definitionId = 300001;

    /** What a device definition says the device can do; Quarvine and Tolven models say it with
        flags of their own, which ZhasCapability reads alike. */
    enum Capability
    {
        capabilityMute,
        capabilityFlash,
        capabilityClearData,
        capabilityCheckClock,
        capabilityFirmwareUpgrade,
        capabilityFrontPanelFirmwareUpgrade,
        capabilityIOFirmwareUpgrade,
        capabilityRemoteReset,
        capabilitySetNetwork,
        capabilityNetworkTest,
        capabilitySetPassword,
        capabilityDante
    };

    /** The states of the TCP and UDP tests. */
    enum TestState
    {
        testReady = 0,
        testRunning = 1,
        testPassed = 2,
        testFailed = 3
    };

    static constexpr int numResponseTimeCounters = 13;
    /** The upper bounds (ms) of the first twelve response-time counters; the last counts every
        slower reply. */
    static constexpr std::array<int, numResponseTimeCounters - 1> responseTimeBoundsMs { 1,  2,  3,   5,   10,   20,
                                                                                         30, 50, 100, 500, 1000, 2000 };

    static constexpr int actionUploadProgress = 5; // "f"
    static constexpr int actionTransferChanged = 11; // "l"
    static constexpr int actionTransferFinished = 12; // "m"
    static constexpr int actionTransferFailed = 13; // "n"

    using ZDeviceProxy::ZDeviceProxy;

    //==============================================================================
    /** Gives the proxy its device definition (a ZQuarvineDeviceDefinition or, for the Tolven
        line, a ZTolvenDeviceDefinition); the definition libraries own it for the program's run. */
    void ZsetDeviceDefinitionCache(const ZObjectDefinition* definition) noexcept;
    const ZObjectDefinition* ZgetDeviceDefinition() const noexcept { return definition.load(); }
    const ZQuarvineDeviceDefinition* ZgetQuarvineDefinition() const noexcept;
    const ZTolvenDeviceDefinition* ZgetTolvenDefinition() const noexcept;
    /** False without a definition. */
    bool ZhasCapability(Capability capability) const noexcept;

    //==============================================================================
    /** The device offers a password (SET_PASS). */
    bool ZsupportsLogin() const noexcept { return ZhasCapability(capabilitySetPassword); }
    /** The identity reports a device password. */
    bool ZhasDevicePassword() const;
    /** The device has no password or the one entered locally matches it; false when the
        identity is not of the proxy's family. */
    virtual bool ZisAccessGranted() const;

    /** The DNS address (four bytes), the NTP flag and the time zone of the identity: null, false
        and "" when the identity is not of the proxy's family. */
    virtual const std::uint8_t* ZgetDNSAddress() const;
    virtual bool ZgetNTPEnabled() const;
    virtual juce::String ZgetTimeZone() const;

    //==============================================================================
    /** Set while a firmware upgrade sends its data, and after one that went through until the
        device comes back on line (it restarts with the new firmware); cleared by a failed one. */
    bool ZisFirmwareUpdateInProgress() const noexcept { return firmwareUpdate.load(); }
    void ZsetFirmwareUpdateInProgress(bool inProgress) noexcept { firmwareUpdate = inProgress; }

    bool ZisDataSynchronised() const noexcept { return dataSynchronised.load(); }
    /** Clearing the flag announces the change and queues the re-read of the device's data. */
    void ZsetDataSynchronised(bool synchronised);

    /** Forwarded upload progress: kept in the identity, then "f". */
    void ZupdateUploadProgress(double fraction, const juce::String& text);

    /** The whole-image hashes of what the uploads of this proxy sent last. */
    ZUploadedImageHashes& ZgetUploadedImageHashes() noexcept { return uploadedImages; }

    //==============================================================================
    // The transfer state of a firmware transfer (over the network or a serial port). Each change of
    // the progress or the status text sends "l", the end "m" (progress 1) or "n"; the number is the
    // progress in percent. An abort asked for while a transfer runs holds until its end.
    double ZgetTransferProgress() const noexcept { return transferProgress.load(); }
    juce::String ZgetTransferStatusText() const;
    bool ZisTransferRunning() const noexcept { return transferRunning.load(); }
    /** Asks a running transfer or upload to stop before its next piece: true when one runs (and
        will stop), false when none runs (nothing is kept for a later one). The proxy goes on
        taking commands. */
    bool ZabortTransfer() noexcept;
    bool ZisTransferAborted() const noexcept { return transferAborted.load(); }
    /** Clears the abort flag: a transfer or upload that starts. */
    void ZclearTransferAbort() noexcept { transferAborted = false; }

    /** Starts a transfer; an abort already asked for by the upload around it is kept. */
    void ZstartTransfer(const juce::String& statusText);
    void ZsetTransferProgress(double fraction);
    void ZsetTransferStatusText(const juce::String& statusText);
    /** Ends the transfer ("m" when it succeeded, else "n") and clears its abort flag. */
    void ZfinishTransfer(bool succeeded, const juce::String& statusText);

    /** The serial line of the USB recovery and upgrade commands: 115200 bits per second, 8 data
        bits, no parity, one stop bit, no flow control. */
    static constexpr std::uint32_t usbRecoveryBitsPerSecond = 115200;
    /** The status text of a USB transfer: the device's bootloader protocol is not known. */
    static constexpr const char* usbProtocolMissingText = "USB recovery protocol not available";

    //==============================================================================
    int ZgetTCPTestState() const noexcept { return tcpTestState.load(); }
    void ZsetTCPTestState(int state) noexcept { tcpTestState = state; }
    int ZgetUDPTestState() const noexcept { return udpTestState.load(); }
    void ZsetUDPTestState(int state) noexcept { udpTestState = state; }

    int ZgetUDPMessagesSent() const noexcept { return udpSent.load(); }
    int ZgetUDPMessagesFailed() const noexcept { return udpFailed.load(); }
    void ZcountUDPMessage(bool failed) noexcept;

    /** Counter 0 .. 12; 0 outside. */
    int ZgetResponseTimeCount(int counter) const noexcept;
    /** Counts one reply in the first counter whose bound it meets. */
    void ZcountResponseTime(int milliseconds) noexcept;
    /** Clears the messages sent and failed, the answers and the response-time counters. */
    void ZresetUDPStatistics() noexcept;

    /** A UDP test answer of the device, as its service reported it; while the UDP statistic runs
        it answers the oldest request waiting and counts its round-trip time. */
    void ZcountUDPTestAnswer();
    int ZgetUDPTestAnswers() const noexcept { return udpAnswers.load(); }

    /** The UDP statistic (command 11 starts it, 12 stops it): one UDP test per network tick on the
        chosen interface; a request unanswered within the test time-out counts as failed. */
    bool ZisUDPStatisticRunning() const noexcept { return statisticRunning.load(); }
    /** One step of the statistic: requests past the time-out count as failed, then the next one
        goes out. The network tick calls it while the statistic runs; tests call it by hand. */
    void ZrunUDPStatisticStep();

    /** The countdown of the device's on-line state, then one step of a running UDP statistic. */
    void ZnetworkTimerCallback() override;

    //==============================================================================
    /** The Quarvine service the remote commands talk through: the one its manager joined, or a
        test's own. Without one, commands fail with a log line and coming on line reads nothing.
        A service that is deleted first has its manager take it back (ZdetachQuarvineService) and
        wait for the proxy's commands before it goes. */
    void ZsetQuarvineService(ZQuarvineService* service) noexcept { quarvineService.Zset(service); }
    ZQuarvineService* ZgetQuarvineService() const noexcept { return quarvineService.Zget(); }
    /** Forgets the service when it is the one set; commands that begin later find none. */
    void ZdetachQuarvineService(ZQuarvineService& service) noexcept { quarvineService.Zdetach(service); }

    /** Whether the family's service is set, so that commands can reach the device. */
    virtual bool ZhasDeviceService() const noexcept { return ZgetQuarvineService() != nullptr; }

    /** Coming on line queues the reads of a device coming on line (command 7) when a service is
        set. */
    bool ZsetOnlineFlag(bool isOnline) override;

    /** The commands of the Quarvine family (see ZRemoteCommand). Runs on a processor thread for
        mode 0; the identity's fields are written under its lock, and the listeners hear of what
        changed through action messages. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

    /** When the last complete read of the device's data ended (monotonic ms); 0 before one. */
    std::int64_t ZgetDeviceDataReadAt() const noexcept { return deviceDataReadAt.load(); }

    /** The clock text the device reported last ("%Y-%m-%d %H:%M:%S"); empty before the first read. */
    juce::String ZgetDeviceClockText() const;

    //==============================================================================
    // Status word 2, which the proxy derives. Its bits as listeners read them:
    static constexpr std::uint32_t statusUploading = 0x1;
    static constexpr std::uint32_t statusClockNotSynchronised = 0x2;
    static constexpr std::uint32_t statusFirmwareOutdated = 0x4;
    static constexpr std::uint32_t statusFirmwareIncompatible = 0x8;
    static constexpr std::uint32_t statusLoadFailed = 0x40;

    /** What the device's model says (the firmware versions that belong to it); kept for word 2. */
    void ZsetDeviceModelFacts(const ZDeviceModelFacts& facts);
    ZDeviceModelFacts ZgetDeviceModelFacts() const;

    /** The last load of a design failed (bit 0x40) or went through. */
    void ZsetLoadFailed(bool failed);

    /** Word 2 from what the proxy knows now: an upload running, the last clock reading, the
        firmware versions the device reports against its model's, a failed load. Stored in the
        identity; "f" when it changed. Answers the word. */
    std::uint32_t ZupdateStatusWord2();

    /** The firmware bits of word 2 for reported versions against a model's: incompatible when the
        main version is below the model's (or a Tolven DSP device runs less than the version its
        uploads need), otherwise outdated when any version is below the model's. A version that
        is not known on either side decides nothing. */
    static std::uint32_t ZcompareFirmware(const ZDeviceModelFacts& model, const juce::String& cpuVersion,
                                          const juce::String& analogVersion, bool tolvenDSP);

    //==============================================================================
    /** How the proxies read a device that comes on line: 0 reads everything, with three tries
        5000 ms apart. Set back to 0 whenever the manager joins the service. */
    static int ZgetOnlineReadMode() noexcept;
    static void ZsetOnlineReadMode(int mode) noexcept;

protected:
    /** The identity as a record of this proxy's family, or null. */
    virtual const ZQuarvineFamilyDeviceID* zgetFamilyIdentity() const;
    ZQuarvineFamilyDeviceID* zgetWritableFamilyIdentity() const;

    //==============================================================================
    // The device exchanges behind the family commands, one per command; each answers whether the
    // device took it. The base talks to a Quarvine device, the Tolven line overrides them.
    virtual bool zsendRemoteReset();
    virtual bool zsendDeviceName(const juce::String& name);
    virtual bool zsendFlash(bool on);
    virtual bool zsendMute(bool on);
    virtual bool zsendDevicePassword(const juce::String& password);
    virtual bool zsendNetworkConfig(const ZZanvorNetworkConfig& config);
    virtual bool zsendClearUserData();
    virtual bool zsendClock(const juce::String& clockText);
    virtual bool zsendDNSAddress(const std::array<std::uint8_t, 4>& address);
    virtual bool zsendTimeSettings(bool ntp, const juce::String& timeZone);
    virtual bool zsendTCPTest();
    /** A UDP test through the interface (its address), or through every interface for "". */
    virtual bool zsendUDPTest(const juce::String& interfaceAddress);
    /** Command 23: the firmware image (argument 0) loaded into the device; true only when the
        device took every segment and the end of the load. */
    virtual bool zupgradeFirmware(const juce::Array<juce::var>& arguments);
    /** Commands 24 and 30: the port opened and configured, the transfer state set up and ended.
        The device's bootloader protocol is not known, so the transfer always fails (status text
        usbProtocolMissingText, "n"). False. */
    bool zrunUSBTransfer(const juce::String& portName);

    /** One attempt of the reads of a device coming on line; true when every read went through. */
    virtual bool zreadDeviceData();
    /** The device's clock; false when it was not read. */
    virtual bool zreadClock(juce::String& clockText);

    /** The class name that starts the command log lines. */
    virtual const char* zgetCommandLogName() const { return "ZQuarvineDeviceProxy"; }
    /** Logs "<class>->ZperformRemoteCommand: <text>, device <MAC>" at level 1. No argument of a
        command reaches the log (passwords among them). */
    void zlogCommandFailure(const juce::String& text) const;

    /** The identity as a Quarvine record the service takes, or null. */
    ZQuarvineDeviceID* zgetQuarvineIdentity() const;

    /** Keeps the clock text the device reported (and, in a Tolven identity, its clock field), then
        recomputes word 2, whose bit 0x2 follows the clock. */
    void zstoreDeviceClock(const juce::String& clockText);

    /** Sleeps up to milliseconds in short steps; false when the proxy is being deleted. */
    bool zwaitUnlessAborting(int milliseconds) const;

    /** The reads of a device coming on line: three attempts (mode 0) or one, apart by the network
        timing's pause; each finished set ends with word 2 computed again and "e". */
    bool zperformOnlineRead();

private:
    void sendTransferAction(int code);
    bool performTest(bool udp);
    void startUDPStatistic(const juce::String& interfaceAddress);
    void stopUDPStatistic();

    std::atomic<const ZObjectDefinition*> definition { nullptr };
    std::atomic<bool> firmwareUpdate { false };
    std::atomic<bool> dataSynchronised { true };

    mutable ZCriticalSection transferLock;
    juce::String transferStatusText; // guarded by transferLock
    std::atomic<double> transferProgress { 0.0 };
    std::atomic<bool> transferRunning { false };
    std::atomic<bool> transferAborted { false };
    ZUploadedImageHashes uploadedImages;

    std::atomic<int> tcpTestState { testReady }, udpTestState { testReady };
    std::atomic<int> udpSent { 0 }, udpFailed { 0 }, udpAnswers { 0 };
    std::atomic<bool> loadFailed { false };
    mutable ZCriticalSection modelLock;
    ZDeviceModelFacts modelFacts; // guarded by modelLock
    std::array<std::atomic<int>, numResponseTimeCounters> responseTimes {};

    ZProxyServiceSlot<ZQuarvineService> quarvineService;
    std::atomic<std::int64_t> deviceDataReadAt { 0 };
    juce::String deviceClockText; // guarded by modelLock

    std::atomic<bool> statisticRunning { false };
    mutable ZCriticalSection statisticLock;
    juce::String statisticInterface; // guarded by statisticLock
    std::deque<std::int64_t> waitingTests; // send times (monotonic ms), guarded by statisticLock
};

class ZQuarvineDSPDeviceProxy : public ZQuarvineDeviceProxy, public ZDesignBuffer
{
public:
    static constexpr int definitionId = 300002;
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;

    /** Adds the preset recall (21), the DSP recheck (6) and the design loads (13, 14) to the
        family commands. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

    /** What a device's presets need to be read: their values stand in the netlist's parameter
        order. Both null before a read, or when the device holds no schematic; the netlist alone
        is null when the device holds none the presets can be read with. Shared read-only once
        published. */
    struct ReadDesign
    {
        ZDSPQuarvineNetlist::Ptr netlist;
        ZDSPQuarvinePreset::Ptr presets;
    };
    ReadDesign ZgetReadDesign() const;

protected:
    /** The family reads, then the netlist, schematic and preset information. */
    bool zreadDeviceData() override;
    const char* zgetCommandLogName() const override { return "ZQuarvineDSPDeviceProxy"; }

private:
    /** The information, then the design itself (schematic, netlist and the presets the device
        holds) when it changed since the last read. */
    bool recheckDesign();
    bool readDesign(const juce::String& key, std::uint32_t netlistSize, std::uint32_t schematicSize,
                    const std::array<std::uint8_t, 70>& presetStates);

    mutable ZCriticalSection readLock;
    ReadDesign readDesignParts; // guarded by readLock
    juce::String readDesignKey; // guarded by readLock
    /** Commands 13 and 14: (netlist, schematic, preset, 3rd-party configuration, name). */
    bool loadDesign(const juce::Array<juce::var>& arguments, bool loadFlag);
};

class ZQuarvineMiniDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    static constexpr int definitionId = 300003;
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;

    /** Adds the mini-panel upload (18) to the family commands. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

protected:
    const char* zgetCommandLogName() const override { return "ZQuarvineMiniDeviceProxy"; }
};

class ZQuarvineTouchDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    static constexpr int definitionId = 300004;
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;

    /** Adds the panel upload (17) to the family commands. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

protected:
    const char* zgetCommandLogName() const override { return "ZQuarvineTouchDeviceProxy"; }
};

class ZQuarvinePCDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    static constexpr int definitionId = 300005;
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;

    /** Adds the panel upload (17) to the family commands. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

protected:
    const char* zgetCommandLogName() const override { return "ZQuarvinePCDeviceProxy"; }
};

class ZQuarvineSMDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    static constexpr int definitionId = 300008;
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;

    /** Adds the web upload (20) to the family commands. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

    /** Whether a device path of an upload list may be written: a relative plain path inside the
        web root, or a plain file name in the configuration folder beside it ("../conf/"). */
    static bool ZisWebUploadPath(const juce::String& devicePath);

protected:
    const char* zgetCommandLogName() const override { return "ZQuarvineSMDeviceProxy"; }
};
