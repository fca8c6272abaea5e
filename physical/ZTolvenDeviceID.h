#pragma once

#include "physical/ZQuarvineFamilyDeviceID.h"

/** Bluetooth settings of a Tolven wall plate, as remote command 41 reads them. */
struct ZTolvenBluetoothSettings
{
    bool radioOn = false;
    juce::String broadcastName;
    bool pairing = false;
    bool ledOn = false;
    int connectionMode = 0;
    int supportedProfile = 0;
    bool pinRequired = false;
    juce::String pinCode;
};

/** USB settings of a Tolven wall plate, as remote command 42 reads them. */
struct ZTolvenUSBSettings
{
    bool portEnabled = false;
    juce::String portName;
    int connectionType = 0; // 0, 1 or 2
};

/** Amplifier settings of a Tolven I/O wall plate, as remote command 44 reads them. */
struct ZTolvenAmplifierSettings
{
    static constexpr int numChannels = 4;

    juce::String microphoneName;
    juce::String channelNames[numChannels];
    int microphonePortState = 0;
    int speakerDetection[numChannels] = {};
    int speakerSetting[numChannels] = {};
    int channelTest[numChannels] = {};
    int testTone = 0;
    int testVolume = 0;
    bool detectionRunning = false;
    int inputPower = 0;
    bool standby = false;
    int impedance[numChannels] = {};
    bool masterMute = false;
    bool channelMute[numChannels] = {};
};

/** The identity record of a Tolven-line device: image hashes of what the device holds, the
    sampling rate, the Dante option card, and the run-time fields of its device-information reply
    and remote commands (ports, cards, serial number, clock, USB, Bluetooth and amplifier values).
    Written as DEVICE_TOLVEN in the device list; run-time fields are never written.
    Thread safety as ZDeviceID.
*/
class ZTolvenDeviceID : public ZQuarvineFamilyDeviceID
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZTolvenDeviceID>;

    static constexpr int numCardSlots = 24;
    static constexpr int numDanteInterfaces = 2;
    static constexpr int numResourceFigures = 8;

    /** Indices of the resource figures of remote command 32. */
    enum ResourceFigure
    {
        dmda1 = 0,
        dmda2,
        pmda1,
        pmda2,
        extMem1,
        extMem2,
        temperature,
        dspErrorCount
    };

    ZTolvenDeviceID();
    ~ZTolvenDeviceID() override;

    void ZloadXML(const juce::XmlElement& element) override;
    bool ZwriteXMLAttributes(juce::OutputStream& stream) const override;
    const char* ZgetXMLElementName() const override;
    void ZcopyFrom(const ZDeviceID& other, bool networkOnly) override;

    //==============================================================================
    juce::String ZgetZTHash() const;
    void ZsetZTHash(const juce::String& hash);
    juce::String ZgetProjectHash() const;
    void ZsetProjectHash(const juce::String& hash);
    bool ZhasScheduler() const;
    void ZsetScheduler(bool present);
    juce::String ZgetSchedulerHash() const;
    void ZsetSchedulerHash(const juce::String& hash);
    bool ZhasController() const;
    void ZsetController(bool present);
    juce::String ZgetControllerHash() const;
    void ZsetControllerHash(const juce::String& hash);
    juce::String ZgetXTHash() const;
    void ZsetXTHash(const juce::String& hash);
    /** 0 = 48 kHz, 1 = 96 kHz, 2 = 192 kHz. */
    int ZgetSamplingRate() const;
    void ZsetSamplingRate(int rateIndex);
    /** The Dante option card code, 0 for none. */
    int ZgetDanteCardID() const;
    void ZsetDanteCardID(int cardID);

    //==============================================================================
    int ZgetControlTCPPort() const;
    void ZsetControlTCPPort(int port);
    int ZgetUpdateTCPPort() const;
    void ZsetUpdateTCPPort(int port);

    /** The MAC of Dante interface 1 or 2; null for another number. */
    const std::uint8_t* ZgetDanteMac(int interfaceNumber) const noexcept;
    void ZsetDanteMac(int interfaceNumber, const std::uint8_t* sixBytes);

    juce::String ZgetInstalledOptions() const;
    void ZsetInstalledOptions(const juce::String& options);

    /** Card id of slot 0 to 23 (0 for no card, and outside the range). */
    int ZgetCardID(int slot) const;
    void ZsetCardID(int slot, int cardID);
    juce::String ZgetCardVersion(int slot) const;
    void ZsetCardVersion(int slot, const juce::String& version);

    juce::String ZgetSerialNumber() const;
    void ZsetSerialNumber(const juce::String& serialNumber);
    juce::String ZgetMainBoardVersion() const;
    void ZsetMainBoardVersion(const juce::String& version);
    bool ZisRecoveryRunning() const;
    void ZsetRecoveryRunning(bool recovery);
    bool ZhasThirdPartyControl() const;
    void ZsetThirdPartyControl(bool thirdParty);
    bool ZisRemoteDevice() const;
    void ZsetRemoteDevice(bool remote);

    /** One of the eight resource figures (0 outside the range). */
    int ZgetResourceFigure(int index) const;
    void ZsetResourceFigure(int index, int value);

    /** The device clock, "%Y-%m-%d %H:%M:%S". */
    juce::String ZgetClockText() const;
    void ZsetClockText(const juce::String& clock);

    ZTolvenUSBSettings ZgetUSBSettings() const;
    void ZsetUSBSettings(const ZTolvenUSBSettings& settings);
    ZTolvenBluetoothSettings ZgetBluetoothSettings() const;
    void ZsetBluetoothSettings(const ZTolvenBluetoothSettings& settings);
    ZTolvenAmplifierSettings ZgetAmplifierSettings() const;
    void ZsetAmplifierSettings(const ZTolvenAmplifierSettings& settings);

private:
    juce::String ztHash, projectHash, schedulerHash, controllerHash, xtHash;
    bool scheduler = false, controller = false;
    int samplingRate = 0;
    int danteCardID = 0;

    int controlTCPPort = 0, updateTCPPort = 0;
    std::array<std::array<std::uint8_t, 6>, numDanteInterfaces> danteMacs {};
    juce::String installedOptions;
    std::array<int, numCardSlots> cardIDs {};
    juce::StringArray cardVersions;
    juce::String serialNumber, mainBoardVersion;
    bool recoveryRunning = false, thirdPartyControl = false, remoteDevice = false;
    std::array<int, numResourceFigures> resourceFigures {};
    juce::String clockText;
    ZTolvenUSBSettings usb;
    ZTolvenBluetoothSettings bluetooth;
    ZTolvenAmplifierSettings amplifier;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZTolvenDeviceID)
};
