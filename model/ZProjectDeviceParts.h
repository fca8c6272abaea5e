#pragma once

#include <juce_core/juce_core.h>

/** What the project asks of its devices, for device classes to implement: the project-wide file
    checks before a save, the DSP device list of "project.conf" and the bus numbers of CAN panels.
    A child that implements none of them takes no part in those walks. Message thread only. */
class ZProjectDevicePart
{
public:
    virtual ~ZProjectDevicePart() = default;

    /** The schematic checks before a save: severity 0 (none), 1 (warning) or 2 (error); the text
        is appended to the common message. */
    virtual int ZprecheckSchematics(juce::String& message) = 0;

    /** True for the devices that hold DSP content. */
    virtual bool ZisDSPDevice() const = 0;

    /** The 64-bit id of the found device this project device is mapped to; 0 when unmapped. */
    virtual juce::uint64 ZgetMappedDeviceID() const = 0;
};

/** A CAN control panel with its bus number (0 .. 15). */
class ZCANPanelNumberSource
{
public:
    virtual ~ZCANPanelNumberSource() = default;
    virtual int ZgetCANBusNumber() const = 0;
};
