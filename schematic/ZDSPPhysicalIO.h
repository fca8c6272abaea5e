#pragma once

#include "schematic/ZCompilableIO.h"

/** A point of a physical IO card, or the point of an IO module that a card point links to: the
    device's own audio, logic or control channel (point kinds 14, 15, 16).

    Its element carries the physical prefix ("PA_OUT") while its links are local links of the same
    signal ("LA_LNK"), so the point names its link element after its link kind. What a card point
    adds to the netlist is the device buffer of the card at the far end of its link. One class for
    the three kinds, as for the compilable points; owned by its block. Message thread only. */
class ZDSPPhysicalIO : public ZCompilableIO
{
public:
    static constexpr juce::uint32 connectedSymbolColour = 0x2020A0;
    static constexpr juce::uint32 freeSymbolColour = 0x0C0C40;

    struct PhysicalKind
    {
        Kind kind;
        /** The prefix of the local links the point makes ("LA"). */
        const char* linkPrefix;
    };

    /** Audio, logic and control, in the order of their point kinds. */
    static std::span<const PhysicalKind> ZgetPhysicalKinds();

    explicit ZDSPPhysicalIO(const PhysicalKind& kind);
    ~ZDSPPhysicalIO() override;

    juce::String ZgetLinkElementName() const override;

    /** The card buffer behind an output point's first link when that link leads to a physical IO
        card; 0xFFFF otherwise. */
    juce::uint16 ZgetCardBufferOfOutput() const;

    /** The card buffer behind an input point's link when it comes from a physical IO card; 0xFFFF
        otherwise (also for outputs and in-outs). */
    juce::uint16 ZgetCardBufferOfInput() const;

protected:
    juce::uint32 zmarkerColour(bool linked) const override { return linked ? connectedSymbolColour : freeSymbolColour; }

private:
    const PhysicalKind& physicalKind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPPhysicalIO)
};
