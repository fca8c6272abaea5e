#pragma once

#include "model/ZIO.h"

#include <span>

class ZCompilableComponent;
class ZCompilableLink;

/** An input, output or in-out point of a compilable block, with the compile state the hop-count
    pass and the buffer assignment fill: the point's hop count, its IO buffer and whether the buffer
    has been handed back (outputs) or taken (inputs). None of it is saved.

    Six kinds (audio, logic and control points of DSP modules; logic, numeric and byte-stream
    points of control-logic blocks) differ only in data: point kind, element prefix, link class
    and the marker drawn in drawing export, so one class carries the kind and the factory registers
    each member's class name with its kind. The plain point (no kind) behaves as a `ZIO`. Owned by
    its block. Message thread only. */
class ZCompilableIO : public ZIO
{
public:
    enum class Marker
    {
        none,
        triangle,        // 13 x 6, pointing into the block
        controlArrow,    // a 9 x 6 rounded body and a 4 x 6 head
        roundedRectangle // 13 x 6, in every direction
    };

    struct Kind
    {
        const char* className;
        int definitionId;
        int pointType;
        const char* prefix;
        const char* linkClassName;
        int linkDefinitionId;
        Marker marker;
    };

    /** The members of the family, in the order of their point classes. */
    static std::span<const Kind> ZgetKinds();

    /** The plain point (80001, 80003): no prefix, the base point's link type, no marker. */
    static const Kind& ZgetPlainKind();

    static constexpr juce::uint16 noBuffer = 0xFFFF;
    static constexpr juce::uint32 connectedMarkerColour = 0xFFB8C4;
    static constexpr juce::uint32 freeMarkerColour = 0x93777B;

    explicit ZCompilableIO(const Kind& kind);
    ~ZCompilableIO() override;

    /** The kind's point type when the kind has a marker; -1 otherwise. */
    int zkindPointType() const noexcept override;

    /** The label, then the kind's marker at the point's position (see Marker), in one colour for
        a point that holds a link and another for a free one. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> position, juce::Point<int> size,
                         int& handleCounter, juce::uint32 colour) override;
    int ZgetLinkTypeID() const override;
    juce::String ZgetElementPrefix() const override { return ZgetKind().prefix; }

    const Kind& ZgetKind() const noexcept;

    //==============================================================================
    /** Hop count -1, no buffer, released, destinations not compiled; every output link must be a
        compilable link and is marked released (another kind is logged and answers false). */
    bool ZcompileInitialization();

    /** Takes the buffer (not yet released); an output hands it on to every compilable link leaving
        it and to the input at each link's far end. */
    void ZsetIOBuffer(juce::uint16 buffer);
    juce::uint16 ZgetIOBuffer() const noexcept { return ioBuffer; }

    /** Input points only (others are logged: -1 from the getter). */
    void ZsetInputHopCount(int count);
    int ZgetInputHopCount() const;

    /** Output points only: the point's hop count, and the same number as input hop count of every
        input at the far end of its compilable links. */
    void ZsetOutputHopCount(int count);
    int ZgetHopCount() const noexcept { return hopCount; }

    /** Output points: whether every compilable link leaving the point is released (true without
        links). Other points are logged and answer true. */
    bool ZisAllOutputLinkReleased() const;

    /** Output points: whether some compilable link leads to a block on another core. */
    bool ZisConnectedToDifferentCore(int core) const;

    /** Asks every block behind the point's compilable links, once per id in `destinations` (the
        list of the upstream block's call), for its hop count; false when one of them could not
        compute its own yet. Once all could, further calls answer true at once. */
    bool ZcompileDestinationObject(juce::Array<juce::uint16>& destinations);

    void ZmarkBufferReleased() noexcept { bufferReleased = true; }
    bool ZisBufferReleased() const noexcept { return bufferReleased; }
    bool ZareDestinationsCompiled() const noexcept { return destinationsCompiled; }

    /** An input marks its compilable link released and lets the link's source block release what
        it can; another point asks its owner. */
    void ZreleaseInputLink();

    /** The compilable link arriving at an input point; null otherwise. */
    ZCompilableLink* ZgetCompilableInputLink() const;

protected:
    /** The marker's colour for a point that holds a link and for a free one. */
    virtual juce::uint32 zmarkerColour(bool linked) const { return linked ? connectedMarkerColour : freeMarkerColour; }

    bool zskipsPlaceholderLinks() const override { return ZgetKind().prefix[0] != 0; }
    void zlogLinkNotAttached(bool oldForm) const override;

private:
    friend class ZCompilableComponent;
    friend struct ZCompileWalks;

    // The many points of a project share few kinds: each keeps its kind's number (see
    // ZCompilableIO.cpp), which with the compile state fills what the point part leaves free.
    int hopCount = -1;
    juce::uint16 ioBuffer = noBuffer;
    juce::uint8 kindNumber;
    bool bufferReleased : 1 = true;
    bool destinationsCompiled : 1 = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCompilableIO)
};
