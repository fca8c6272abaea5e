#pragma once

#include <juce_core/juce_core.h>

/** What the DSP schematic compiler asks of the device it compiles for: the processor name its
    modules are checked against and the six IO counts its IO-buffer allocators are made from.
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
};
