#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What the DSP schematic compiler asks of the device it compiles for: the processor name its
    modules are checked against, the six IO counts its IO-buffer allocators are made from, and the
    name and phantom-power maximum the phantom-power warning names.
    Project devices answer from their processor definition; the schematic never sees more of the
    device than this. Message thread only. */
class ZSchematicCompileDevice
{
public:
    virtual ~ZSchematicCompileDevice() = default;

    virtual juce::String ZgetProcessorName() = 0;
    virtual int ZgetMaxAudioIO() = 0;
    virtual int ZgetMaxNetworkIO() = 0;
    virtual int ZgetMaxReservedIO() = 0;
    virtual int ZgetMaxLogicIO() = 0;
    virtual int ZgetMaxControlIO() = 0;
    virtual int ZgetMaxTriggerIO() = 0;

    /** The device's name as the user gave it. */
    virtual juce::String ZgetCompileDeviceName() = 0;

    /** The phantom-powered inputs the device supplies at most (0 when its definition names no
        maximum); none for a device whose inputs have no phantom power to check. */
    virtual std::optional<int> ZgetPhantomPowerMaximum() = 0;
};
