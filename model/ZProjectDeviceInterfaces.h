#pragma once

#include <juce_core/juce_core.h>

class ZBaseObject;

/** What the project asks of its devices, for device classes to implement: the project-wide file
    checks before a save, the DSP device list of "project.conf" and the bus numbers of CAN panels.
    A child that implements none of them takes no part in those walks. Message thread only. */
class ZProjectDeviceInterface
{
public:
    virtual ~ZProjectDeviceInterface() = default;

    /** The schematic checks before a save: severity 0 (none), 1 (warning) or 2 (error); the text
        is appended to the common message. */
    virtual int ZprecheckSchematics(juce::String& message) = 0;

    /** True for the devices that hold DSP content. */
    virtual bool ZisDSPDevice() const = 0;

    /** The 64-bit id of the found device this project device is mapped to; 0 when unmapped. */
    virtual juce::uint64 ZgetMappedDeviceID() const = 0;
};

/** A project device that can be mapped to a found device: the name of that found device, which
    the Dante channels of the device's network audio points are known by on the network. */
class ZMappedDeviceNameSource
{
public:
    virtual ~ZMappedDeviceNameSource() = default;

    /** The found device's name; empty when the device is not mapped. */
    virtual juce::String ZgetMappedDeviceName() const = 0;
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
