#pragma once

#include "schematic/ZDSPCompilableComponent.h"

/** A Kelbrandor DSP module that stands for an Audio Weaver design block, with its channel count
    (NUM_CH). In the netlist it is an ordinary module record; its parameters go to the device as
    one control entry per element of every control of every sub-module of its super-module
    definition, each carrying the "dspctrl" command the device runs.

    Made by the factory for the AW object ids; message thread only. */
class ZAWDSPModuleComponent : public ZDSPCompilableComponent
{
public:
    static constexpr int newChannelCount = 2;
    static constexpr int savedDefaultChannelCount = 1;
    static constexpr int initialWidth = 150;
    static constexpr int initialHeight = 80;

    ZAWDSPModuleComponent();
    ~ZAWDSPModuleComponent() override;

    /** The compilable initialisation, then 2 channels and 150 x 80. */
    void ZobjectInitialize() override;

    /** The compilable clone; an AW module target also takes the channel count. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The compilable attributes, then NUM_CH (1 when missing). */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The compilable attributes, then NUM_CH unless it is 1. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** One control entry of the Kelbrandor netlist per element of every control of every
        sub-module (in list order) whose AW module and parameter the libraries know: resource
        "/rovoz/<sub-module>/<control>/<element>", alias "AliasTest", the command
        "dspctrl 1 0 <sub-module id> 0x<handle> <element> 1", the module's core, the current value
        stored under the resource text's 32-bit hash or else the parameter's default, and its
        range. The counters are left as they are. True without a super-module definition or without
        a netlist; false (logged) for a netlist of another family or when the netlist refuses. */
    bool ZwriteNetlistParam(juce::uint32& parameterCounter, juce::uint32& meterCounter, ZDSPZanvorNetlist* netlist) override;

    int ZgetChannelCount() const noexcept { return channelCount; }
    void ZsetChannelCount(int count) noexcept { channelCount = count; }

    /** DESC of the module's AW DSP module definition; empty for a definition of another kind. */
    juce::String ZgetAWDescription() const;

    /** The control name of the module's AW DSP module definition: the device's control whose size
        is the module's channel count. Empty for a definition of another kind. */
    juce::String ZgetAWControlName() const;

private:
    int channelCount = newChannelCount;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAWDSPModuleComponent)
};
