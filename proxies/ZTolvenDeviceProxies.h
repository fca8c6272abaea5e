#pragma once

#include "dspdata/ZDSPTolvenPreset.h"
#include "platform/ZSafeFileWriter.h"
#include "proxies/ZQuarvineDeviceProxies.h"

class ZTolvenDeviceID;
class ZTolvenFirmware;
class ZTolvenService;

/** The proxy of a Tolven-line device: a Quarvine-family proxy that reads its family's fields from
    a Tolven identity and holds the device's Tolven definition once the device has identified
    itself. Built directly (no factory id) for a device under recovery; the subclasses are the
    kinds the project uploads to. */
class ZTolvenDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;

    /** Sends "c" twice on a change: the physical device takes the first and ignores the second,
        which the network view of a remote device relies on. */
    bool ZsetOnlineFlag(bool isOnline) override;

    /** The device has reported its card configuration. */
    bool ZisCardReportKnown() const noexcept { return cardReportKnown.load(); }
    void ZsetCardReportKnown(bool known) noexcept { cardReportKnown = known; }

    /** The second mode value of the Tolven proxies, set back to 0 whenever the manager joins the
        service; nothing else reads it yet. */
    static int ZgetSecondModeValue() noexcept;
    static void ZsetSecondModeValue(int value) noexcept;

    //==============================================================================
    /** The Tolven service the remote commands talk through (see ZsetQuarvineService). */
    void ZsetTolvenService(ZTolvenService* service) noexcept { tolvenService.Zset(service); }
    ZTolvenService* ZgetTolvenService() const noexcept { return tolvenService.Zget(); }
    /** Forgets the service when it is the one set; commands that begin later find none. */
    void ZdetachTolvenService(ZTolvenService& service) noexcept { tolvenService.Zdetach(service); }
    bool ZhasDeviceService() const noexcept override { return ZgetTolvenService() != nullptr; }

    /** The family commands over the Tolven protocol, the WAN identity query (39), the copies of
        the device's logs (43, 45), the network recovery (28), the recovery boot mode (29), the
        USB recovery boot (30), and the setup pages' requests (46) and file-information reads (47),
        which post their results to the reply they carry. */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

    /** Where a firmware package or image goes on the device before the device is told to run it. */
    static constexpr const char* firmwareUploadPath = "/root/tmp/Firmware.zip";

    /** Whether the firmware may go to the device, from its versions: a package for a board with a
        version threshold needs a main-board part at least that new, and an upgrade of device
        components (front panel, I/O cards) needs device firmware that takes them over the network.
        Empty when it may; otherwise the user's text of why not. boardId: the model's boot id (0:
        the image's own model id). */
    static juce::String ZcheckFirmwareVersions(const ZTolvenFirmware& image, int boardId,
                                               const juce::String& deviceVersion);

    /** The largest device file a copy takes: a size reported above it (or below 0) fails the copy
        before anything is asked for or allocated. */
    static constexpr juce::int64 defaultMaxDeviceFileBytes = juce::int64(256) * 1024 * 1024;
    void ZsetMaxDeviceFileBytes(juce::int64 bytes) noexcept { maxDeviceFileBytes = bytes; }

    /** Copies a file of the device to localPath. The local file is replaced only by a complete
        copy (written beside it, then renamed over it); a failed read leaves it as it was. With
        unzipFirstEntry, a device file that is a ZIP gives only its first entry's bytes; the entry's
        name is never used. A private copy (a file holding passwords) is created with mode 0600.
        True when the local file holds the device's copy. */
    bool zreadDeviceFileToLocalFile(const juce::String& devicePath, const juce::String& localPath,
                                    bool unzipFirstEntry = false,
                                    ZSafeFileWriter::Access access = ZSafeFileWriter::normalFile);

protected:
    const ZQuarvineFamilyDeviceID* zgetFamilyIdentity() const override;
    const char* zgetCommandLogName() const override { return "ZTolvenDeviceProxy"; }
    ZTolvenDeviceID* zgetTolvenIdentity() const;

    bool zsendRemoteReset() override;
    bool zsendDeviceName(const juce::String& name) override;
    bool zsendFlash(bool on) override;
    bool zsendMute(bool on) override;
    bool zsendDevicePassword(const juce::String& password) override;
    bool zsendNetworkConfig(const ZZanvorNetworkConfig& config) override;
    bool zsendClearUserData() override;
    bool zsendClock(const juce::String& clockText) override;
    bool zsendDNSAddress(const std::array<std::uint8_t, 4>& address) override;
    bool zsendTimeSettings(bool ntp, const juce::String& timeZone) override;
    bool zsendTCPTest() override;
    bool zsendUDPTest(const juce::String& interfaceAddress) override;
    bool zreadClock(juce::String& clockText) override;
    /** The configuration hashes and the clock. */
    bool zreadDeviceData() override;
    /** The image (its front-panel part for a front-panel or I/O-card file) as the firmware file,
        then the run request: the file's path for a firmware file or package, the upgrade kind for
        the other kinds. Nothing goes out when the versions do not allow it. */
    bool zupgradeFirmware(const juce::Array<juce::var>& arguments) override;

    /** Command 39: the name, model and MAC of the device at the identity's address, into the
        identity, and a change message. A search takes whichever device answers there and tells no
        one else; otherwise the answer must come from the identity's device id, and the service's
        listeners hear of the device (as a remote one). */
    bool zreadWanDeviceInfo(bool search);

private:
    /** Command 28: the network recovery image built from the recovery file, uploaded and run. */
    bool recoverFirmware(const juce::Array<juce::var>& arguments);
    /** Command 29: the recovery boot mode "8"; the device answers nothing. */
    bool sendFirmwareUpgradeMode8();
    /** Command 46: (ZTolvenRequestList, ZRemoteCommandReply). */
    bool sendRequestList(const juce::Array<juce::var>& arguments);
    /** Command 47: (device path, ZRemoteCommandReply). */
    bool readFileInfoForReply(const juce::Array<juce::var>& arguments);

    std::atomic<bool> cardReportKnown { false };
    ZProxyServiceSlot<ZTolvenService> tolvenService;
    std::atomic<juce::int64> maxDeviceFileBytes { defaultMaxDeviceFileBytes };
};

class ZTolvenDSPDeviceProxy : public ZTolvenDeviceProxy, public ZDesignBuffer
{
public:
    static constexpr int definitionId = 300007;

    /** The items the push checks read before it sends a design. */
    static constexpr int itemSchedulerMaster = 697;
    static constexpr int itemControllerMaster = 698;
    static constexpr int itemSchedulerHash = 175;
    static constexpr int itemControllerHash = 176;

    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;

    bool ZisPasswordProtected() const { return ZhasDevicePassword(); }
    bool ZisLoggedIn() const { return ZisAccessGranted(); }

    /** 697: the device is the scheduler master (1) or not (0); 698: the controller master. 0 for
        another item. */
    int ZgetItemValue(int item) const;
    /** 175: the scheduler's hash text; 176: the controller's. Empty for another item. */
    juce::String ZgetItemText(int item) const;

    // Device files found by the last look at the device (a size above 0 counts as present).
    bool ZhasDiagnosticReport() const noexcept { return diagnosticReport.load(); }
    void ZsetDiagnosticReport(bool present) noexcept { diagnosticReport = present; }
    bool ZhasProjectBackup() const noexcept { return projectBackup.load(); }
    void ZsetProjectBackup(bool present) noexcept { projectBackup = present; }
    bool ZhasPanelDesign() const noexcept { return panelDesign.load(); }
    void ZsetPanelDesign(bool present) noexcept { panelDesign = present; }

    /** The device files whose presence the reads of a device coming on line look at. */
    static constexpr const char* diagnosticReportPath = "/root/report";
    static constexpr const char* projectBackupPath = "/root/data/ProjectFileBackup.xml";
    static constexpr const char* panelDesignPath = "/root/data/ZTouchConfig.xml";
    /** The files whose hashes the controller and scheduler information reports. */
    static constexpr const char* controllerFilePath = "/root/data/ProjectControlSchematic.xml";
    static constexpr const char* schedulerFilePath = "/root/data/systemScheduler.conf";

    /** The DSP commands of a Tolven DSP device: preset recall (21), the file copies (31, 37, 38),
        the resource figures (32), the sampling rate (36) and the clock (40). */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

    /** The presets read back from the device with its schematic (null before a read, or when the
        device holds no schematic). Shared read-only once published. */
    ZDSPTolvenPreset::Ptr ZgetReadPresets() const;
    /** The current DSP values read back when the service asks for them; empty otherwise. */
    juce::MemoryBlock ZgetCurrentDSPValues() const;

protected:
    const char* zgetCommandLogName() const override { return "ZTolvenDSPDeviceProxy"; }
    /** The family reads, then controller and scheduler, the device files present, the design
        (schematic and presets) when its hash changed, and the current DSP values. */
    bool zreadDeviceData() override;

private:
    bool readDesign(const juce::String& schematicHash, int schematicSize);
    bool setSamplingRate(int rateIndex);
    /** Commands 13 and 14: (netlist, schematic, preset, 3rd-party configuration, touch-panel flag,
        name, project text[, project backup archive bytes]). */
    bool loadDesign(const juce::Array<juce::var>& arguments, bool loadFlag);

    std::atomic<bool> diagnosticReport { false }, projectBackup { false }, panelDesign { false };
    mutable ZCriticalSection readLock;
    ZDSPTolvenPreset::Ptr readPresets; // guarded by readLock
    juce::String readSchematicHash; // guarded by readLock
    juce::MemoryBlock currentValues; // guarded by readLock
};

class ZTolvenControlDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300009;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;

    /** Adds the panel upload (19): (configuration, name). */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;
};

class ZZtouchDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300011;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;

    /** Adds the panel upload (19): (configuration, driver text, name). */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;
};

class ZZwallDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300012;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;

    /** Adds the panel upload (19): (configuration, driver text, name). */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;
};

class ZZWPMertoDeviceProxy : public ZZwallDeviceProxy
{
public:
    static constexpr int definitionId = 300015;
    using ZZwallDeviceProxy::ZZwallDeviceProxy;
};

class ZTolvenZWPIODeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300013;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;

    /** Reads the Bluetooth (41), USB (42) and amplifier (44) settings into the identity, then "e". */
    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;

protected:
    const char* zgetCommandLogName() const override { return "ZTolvenZWPIODeviceProxy"; }
};

/** A Tolven device reached by its address across networks rather than found by discovery. It is
    owned by the dialog that connects to it, not by a manager; its listeners learn through change
    messages when the device's answer has filled the identity, and also when no answer came, so
    that whoever waits for one never waits for ever. */
class ZTolvenWanDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300014;
    /** The device id of a search's identity while the device has not told its own: command 39
        then takes whichever device answers at the address. */
    static constexpr juce::int64 searchDeviceId = 99;

    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;

    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override;
};
