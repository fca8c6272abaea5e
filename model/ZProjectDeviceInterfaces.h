#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>

class ZAttributeValueList;
class ZBaseObject;
class ZPhysicalDevice;

//==============================================================================
/** The control IP record of a project device that is pushed to by address: the IPv4 address
    (first octet most significant; 0 when the text was no dotted address) and a kind word that is
    0x0F000000 once a control IP text was stored, 0 after clearing. */
struct ZControlIPRecord
{
    static constexpr std::uint32_t controlIPKind = 0x0F000000;

    std::uint32_t address = 0;
    std::uint32_t kind = 0;

    /** The device has a control IP when either word is set. */
    bool ZisSet() const noexcept { return address != 0 || kind != 0; }

    /** The record as one 64-bit target id: the address low, the kind word high. */
    juce::int64 ZgetTargetID() const noexcept
    {
        return (juce::int64) (((juce::uint64) kind << 32) | (juce::uint64) address);
    }

    bool operator==(const ZControlIPRecord&) const = default;
};

//==============================================================================
/** The four tables the project hands to every device when it saves and compiles, each keyed by
    the device's 16-bit component id: the target id of every device (its mapped device id, or its
    control IP record for a device with a control map), the same for the DSP devices only, the
    control-driver attributes of every device (not owned, may be null) and the DSP type of the DSP
    devices. The hash maps' walk order is part of what the compile writes. */
struct ZDeviceTables
{
    juce::HashMap<int, juce::int64> targetIds;
    juce::HashMap<int, juce::int64> dspTargetIds;
    juce::HashMap<int, ZAttributeValueList*> controlDriverAttributes;
    juce::HashMap<int, int> dspTypes;
};

/** What a device's compile step reports of its target. */
enum ZPushTargetKind
{
    ZpushTargetByID = 0,                  // the mapped device is pushed to by its id
    ZpushTargetUpToDate = 1,              // the mapped device holds this design already
    ZpushTargetDiffers = 2,               // the mapped device holds another design
    ZpushTargetByControlIP = 3,           // the control IP address is pushed to
    ZpushTargetSamplingRateDiffers = 4    // the design's sampling-rate mode is not the device's
};

/** The status code of a check or push step. */
enum ZPushStatusCode
{
    ZpushStatusNone = 0,
    ZpushStatusSkipped = 1,   // not ready: skipped (a check: a problem the user may accept)
    ZpushStatusFailed = 2     // a step failed (a check: an error that stops the save)
};

/** What the project's checks before a push read of the found device a project device is mapped
    to. The neutral record (not mapped) passes every check. */
struct ZMappedDeviceReport
{
    /** Mapped by id to a found device that is present. */
    bool mapped = false;
    bool online = false;
    /** The found device belongs to the Quarvine and Tolven families, whose firmware and login
        are checked. */
    bool familyDevice = false;
    /** How the device's firmware fits the program: 0 incompatible, 1 outdated, 2 fits. */
    int modeCode = 2;
    /** The device asks for a password and the program has not logged in. */
    bool locked = false;
    /** The found device is a Dante device or has its Dante part; its Dante sampling rate. */
    bool dante = false;
    juce::int64 danteSamplingRate = 0;
};

//==============================================================================
/** The operations of a project device that the project and the system view call: every device
    class implements them through ZBaseDevice (devices/), which gives each its default. The
    project reaches its devices only through this interface and ZDSPBaseDevice, so the model
    never includes the device folder. Message thread only. */
class ZProjectDeviceInterface
{
public:
    virtual ~ZProjectDeviceInterface() = default;

    //==============================================================================
    /** The device's schematic checks before a save: the status code out (1 a problem the user may
        accept, 2 an error), lines appended to the error text. */
    virtual bool ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText) = 0;

    /** True for the devices that carry DSP schematics. */
    virtual bool ZisDSPDevice() = 0;

    /** The device id of the found device this device is mapped to (signed 64-bit); 0 when not
        mapped by id. */
    virtual juce::int64 ZgetMappedDeviceID64() const = 0;

    /** The found device's name (a copy); empty when not mapped. */
    virtual juce::String ZgetMappedDeviceName() const = 0;

    /** The name the found device has on the Dante network, which other Dante devices subscribe
        to; empty when not mapped or without a Dante part. */
    virtual juce::String ZgetMappedDanteDeviceName() const = 0;

    virtual ZControlIPRecord ZgetControlIPRecord() const = 0;

    virtual bool ZhasControlMap() = 0;
    virtual bool ZneedsConfigMap() = 0;
    virtual ZAttributeValueList* ZgetControlDriverAttributes() = 0;
    virtual int ZgetDSPType() = 0;
    virtual bool ZisMappedDeviceOnline() = 0;

    /** True when the IP text is this device's control IP; the message names the device. */
    virtual bool ZcheckControlIPInUse(const juce::String& ipText, juce::String& message) = 0;

    //==============================================================================
    // The per-device steps of the project's save, compile and push.

    virtual void ZforwardToPanels(const ZDeviceTables& tables) = 0;
    /** Compiles the device's documents for a push and reports its target: ready flag, target
        name (the mapped device's name or the control IP text), on-line flag, target kind; lines
        for the user appended to the error text; the status code. False ends the project compile. */
    virtual bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                                ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) = 0;
    virtual bool ZmuteAllDanteTransmit(int request, int argument) = 0;
    /** DSP classes append their physical device to the list of the devices pushed. */
    virtual bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                                     juce::String& errorText) = 0;
    virtual bool ZunmuteAllDanteTransmit(int request, int argument) = 0;
    virtual bool ZregenerateCurrentValues(int request, int argument) = 0;

    /** The found device as the checks before a push see it; not mapped by default. */
    virtual ZMappedDeviceReport ZgetMappedDeviceReport() { return {}; }
};

/** A Tolven control device of the project: compiled before every other device, and given the
    compiled devices before the push so that its panels find the DSP devices they control. */
class ZTolvenControlDeviceInterface
{
public:
    virtual ~ZTolvenControlDeviceInterface() = default;
    virtual void ZtakeCompiledDevices(const juce::Array<ZProjectDeviceInterface*>& devices) = 0;
};

/** A device run by a Lua driver, brought up to date when its project is opened: a custom driver
    installed again here under another id is found by its signature. */
class ZLuaDriverDeviceInterface
{
public:
    virtual ~ZLuaDriverDeviceInterface() = default;

    /** The driver the device runs here: false with the user's message when it is not installed;
        `changed` when its id differs from the one the device was saved with. */
    virtual bool ZcheckLuaDriver(int& driverId, bool& changed, juce::String& message) = 0;

    /** Moves the device to the driver: its definition, its points and its own panels' controls. */
    virtual void ZtakeLuaDriver(int driverId) = 0;
};

/** A device whose panels hold controls of other devices' generic parameters. */
class ZGenericControlPanelsInterface
{
public:
    virtual ~ZGenericControlPanelsInterface() = default;

    /** Every control whose first parameter is a generic parameter of a device in the table (by
        component id) becomes a driver control of that device's new driver. */
    virtual void ZrebindGenericControls(const std::map<juce::uint16, int>& driversByDevice) = 0;
};

/** A CAN control panel with its bus number (0 .. 15). */
class ZCANPanelNumberSource
{
public:
    virtual ~ZCANPanelNumberSource() = default;
    virtual int ZgetCANBusNumber() const = 0;
};

/** The two project-wide options of a Tolven DSP device: at most one device of a project is the
    scheduler master and one the controller master, and no Tolven scheduler master stands beside a
    site master. */
class ZProjectOptionDeviceInterface
{
public:
    virtual ~ZProjectOptionDeviceInterface() = default;

    enum Option
    {
        scheduleOption = 0,
        controllerOption = 1
    };

    virtual bool ZhasProjectOption(int option) const = 0;
    /** Stores the flag and marks the device modified. */
    virtual void ZsetProjectOption(int option, bool flag) = 0;
    /** What the device's definition allows. */
    virtual bool ZallowsProjectOption(int option) const = 0;
    /** True from construction until the device's attributes are loaded from a file. */
    virtual bool ZisJustCreated() const = 0;
    /** Forgets a Tolven control device that leaves the project. */
    virtual void ZunlinkControlDevice(ZBaseObject* controlDevice) = 0;
};

/** A Quarvine site-master device, or a QuarConsole whose definition kind makes it one. */
class ZSiteMasterInterface
{
public:
    virtual ~ZSiteMasterInterface() = default;
    virtual bool ZisSiteMaster() const = 0;
};

/** A Tolven DSP device as the project sees it: it keeps the devices it works with as their
    component ids and turns them into the project's devices again when asked. */
class ZTolvenDSPDeviceInterface
{
public:
    virtual ~ZTolvenDSPDeviceInterface() = default;

    /** Resolves the stored component ids into the devices of the project that holds this device;
        nothing without a parent container. */
    virtual void ZrefreshDeviceList() = 0;

    /** What the found Tolven DSP device this device is mapped to reports of its scheduler and
        controller; `known` false when it is not mapped to one. */
    struct MasterReport
    {
        bool known = false;
        bool schedulerMaster = false, controllerMaster = false;
        juce::String schedulerHash, controllerHash;
    };
    virtual MasterReport ZgetMasterReport() const { return {}; }

    /** The project archive the next push of this device sends as the device's project backup;
        an empty block sends none. Taken by that push. */
    virtual void ZsetProjectBackup(juce::MemoryBlock archive) { juce::ignoreUnused(archive); }
};
