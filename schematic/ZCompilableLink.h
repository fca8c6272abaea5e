#pragma once

#include "model/ZLink.h"

class ZCompilableComponent;

/** A link between two compilable blocks, with the compile state it carries: the IO buffer of the
    output it leaves and whether its destination has taken that buffer. One class for the six link
    kinds and the plain link; the element prefix comes from the point kind it was registered for.
    The compile state is not saved. Owned by its source point. Message thread only. */
class ZCompilableLink : public ZLink
{
public:
    static constexpr juce::uint16 noBuffer = 0xFFFF;

    /** `prefix` is the point prefix ("LA"); empty for the plain link. */
    explicit ZCompilableLink(const char* prefix);
    ~ZCompilableLink() override;

    juce::String ZgetElementPrefix() const override;

    //==============================================================================
    /** Carries the buffer and hands it to the destination's input point; the link then holds an
        unconsumed buffer (not when the destination is no compilable block, which is logged). */
    void ZsetLinkIOBuffer(juce::uint16 buffer);
    juce::uint16 ZgetLinkIOBuffer() const noexcept { return ioBuffer; }

    /** Gives the destination's input point the hop count of the link's source. */
    void ZsetDestInputHopCount(int hopCount);

    /** The destination block's hop count; true (logged) for a destination that does not compile. */
    bool ZcompileDestinationObject();

    /** The destination block's core; 0 when it does not compile. */
    int ZgetDestinationCore() const;

    /** Marks the buffer taken and lets the source block release what it can. */
    void ZreleaseLink();
    bool ZisLinkReleased() const noexcept { return released; }
    bool ZmarkLinkReleased() noexcept { return released = true; }

    /** A physical IO card's buffer at the destination (source) end; 0xFFFF for other blocks. */
    juce::uint16 ZgetDestinationCardIOBuffer() const;
    juce::uint16 ZgetSourceCardIOBuffer() const;

    /** Both ends as compilable blocks; null when the end does not compile. */
    ZCompilableComponent* ZgetCompilableDestination() const;
    ZCompilableComponent* ZgetCompilableSource() const;

private:
    // The compile state first, in the bytes the link part leaves free at its end.
    bool released = true;
    juce::uint8 prefixNumber; // of the kind table's text, which every link of a kind shares
    juce::uint16 ioBuffer = noBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCompilableLink)
};
