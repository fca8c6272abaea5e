#pragma once

#include <juce_core/juce_core.h>

/** A project device that keeps the compiled netlist of its DSP schematic (the Tolven DSP device).
    A Tolven control device lists the DSP devices its controls address with the hash text of each
    one's netlist, and finds that text through this interface on the project's devices. Message
    thread only. */
class ZDSPNetlistHolder
{
public:
    virtual ~ZDSPNetlistHolder() = default;

    /** The hash text of the compiled netlist; empty when nothing was compiled. */
    virtual juce::String ZgetCompiledNetlistHash() const = 0;
};
