#pragma once

#include "schematic/ZDSPCompilableComponent.h"

/** The block of a DSP schematic that stands for the device's own inputs or outputs: analog and card
    audio, logic, control and network audio channels. It compiles like every DSP module; it adds the
    number of channels the device really offers on its side (set by the schematic when the device
    sets it up), the kind of device-level point it mirrors, the drawing of its active channels and
    the forwarding of label changes to the device.

    Fixed parts of the device's schematic: the user neither removes nor copies one. Message thread
    only. */
class ZDSPIOModuleComponent : public ZDSPCompilableComponent
{
public:
    /** System point kinds of the four module families. */
    static constexpr int networkAudioKind = 2;
    static constexpr int systemAudioKind = 4;
    static constexpr int systemLogicKind = 5;
    static constexpr int systemControlKind = 8;

    static constexpr juce::uint32 activeTextColour = 0xEE33;
    static constexpr juce::uint32 activeBoxColour = 0x6F6F6F;
    static constexpr juce::uint32 activePointColour = 0xFF00EE33;
    static constexpr const char* activeText = "Active Physical IO";

    explicit ZDSPIOModuleComponent(int systemPointKind = 0);
    ~ZDSPIOModuleComponent() override;

    /** Physical counts 0, then the compilable initialisation. */
    void ZobjectInitialize() override;

    /** The compilable clone; an IO module target also takes the two physical counts. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The compilable rows; a DSP type 0 module clears the point-count rows 10 and 11 again, as the
        device fixes its channels. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** The module's outline and caption; with active channels, "Active Physical IO" above a grey box
        as high as their rows, and the active points drawn green. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;

    bool ZisRemovable() const override { return false; }
    bool ZisCopyable() const override { return false; }

    /** Network audio modules refuse an empty input label (message 224) and one that another local
        audio input already shows (message 225 and the label); everything else goes the
        connectivity way. */
    bool ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                           juce::String& message) override;

    /** Tells the owner about the device-level point the changed point mirrors (the system kind, the
        other direction, the same number), unless the module has card points. Always true. */
    bool ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text) override;

    int ZgetPhysicalInputCount() const override { return physicalInputs; }
    int ZgetPhysicalOutputCount() const override { return physicalOutputs; }

    //==============================================================================
    /** Store the count; the module's views hear of it once the message loop runs (one update for
        several changes). */
    void ZsetPhysicalInputCount(int count);
    void ZsetPhysicalOutputCount(int count);
    void ZgetPhysicalCounts(int& inputs, int& outputs) const noexcept;

    int ZgetSystemPointKind() const noexcept { return systemPointKind; }

private:
    int systemPointKind = 0;
    int physicalInputs = 0;
    int physicalOutputs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPIOModuleComponent)
};

/** Audio inputs and outputs (module types 3, 4, 116, 117). */
class ZDSPAudioIOModuleComponent : public ZDSPIOModuleComponent
{
public:
    ZDSPAudioIOModuleComponent() : ZDSPIOModuleComponent(systemAudioKind) {}
};

/** Logic inputs and outputs and the action trigger (73, 74, 118, 119, 121). */
class ZDSPLogicIOModuleComponent : public ZDSPIOModuleComponent
{
public:
    ZDSPLogicIOModuleComponent() : ZDSPIOModuleComponent(systemLogicKind) {}
};

/** Control voltage inputs and outputs (122, 123). */
class ZDSPControlIOModuleComponent : public ZDSPIOModuleComponent
{
public:
    ZDSPControlIOModuleComponent() : ZDSPIOModuleComponent(systemControlKind) {}
};

/** Network audio inputs and outputs (63, 64). */
class ZDSPNetworkIOModuleComponent : public ZDSPIOModuleComponent
{
public:
    ZDSPNetworkIOModuleComponent() : ZDSPIOModuleComponent(networkAudioKind) {}
};
