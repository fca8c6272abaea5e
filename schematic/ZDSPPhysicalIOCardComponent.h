#pragma once

#include "schematic/ZDSPModuleComponent.h"

/** The block of an option card in a card slot of a card-based processor: analog, AES/EBU and USB
    audio, GPIO logic and voltage, relay, serial, Dante, network logic and network control cards,
    and the trigger-action card. It writes no module record; what it adds to the netlist is the
    device buffer of each of its points, which the IO module linked to the point writes beside its
    own buffers.

    The card classes differ in data (see CardKind): their system point kind, their labels and name,
    and how a point's buffer and the first channel follow from the slot. The schematic places
    cards, sets their slot and size and hands them its hardware, system and CPU components, which
    the card does not own. The user neither removes nor copies a card. Message thread only. */
class ZDSPPhysicalIOCardComponent : public ZDSPModuleComponent
{
public:
    /** How the device buffer of point n follows from base, slot and points per card. */
    enum class BufferRule
    {
        none, // the plain card: logged, no buffer
        perCardPoints, // base + (slot - 1) x points per card + n
        perFourPoints, // base + (slot - 1) x 4 + n
        flat // base + n
    };

    /** The first value channel of the card. */
    enum class OffsetRule
    {
        slotTimesPoints, // (slot - 1) x points per card
        slot, // slot - 1
        none // 0
    };

    struct CardKind
    {
        int systemPointKind;
        BufferRule buffers;
        OffsetRule offset;
        const char* inputLabel;
        const char* outputLabel;
        /** The name ZsetCardSlot gives; followed by the slot number when `nameTakesSlot`. */
        const char* name;
        bool nameTakesSlot;
        /** The fill of the drawn block (RGB) of an input and of an output card. */
        juce::uint32 inputFill;
        juce::uint32 outputFill;
    };

    /** Slots are counted from 1; no processor has more than 34. The option cards sit in slots of
        their own, which also name their kind (drawings caption them by it). */
    static constexpr int highestSlot = 34;
    static constexpr int networkSlot = 31;
    static constexpr int triggerActionSlot = 32;
    static constexpr int networkLogicSlot = 33;
    static constexpr int networkControlSlot = 34;
    static constexpr juce::uint16 noBuffer = 0xFFFF;

    /** The definitions of cards whose points feed signals into the schematic. */
    static bool ZisInputCardDefinition(int definitionId) noexcept;

    ZDSPPhysicalIOCardComponent();
    ~ZDSPPhysicalIOCardComponent() override;

    /** The DSP module initialisation, the input flag from the definition id, the card label. */
    void ZobjectInitialize() override;

    /** The DSP module clone; a card target takes the card's fields but none of its fixed
        components (the schematic hands them over). */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The DSP module attributes, then Slot, PointsPerCard, TypeOrder and NameOverride. Each figure
        outside what a processor can have is logged: a slot outside 0 .. 34 reads as 0, points per
        card are clamped to 0 .. 256 and the type order to 0 .. 34. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The DSP module attributes, then Slot, PointsPerCard, NameOverride and TypeOrder, always. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    bool ZisRemovable() const override { return false; }
    bool ZisCopyable() const override { return false; }

    /** Dante cards refuse an empty input label (message 224) and one another input shows (225). */
    bool ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                           juce::String& message) override;

    /** Tells the owner about the device-level point of the changed point: the card's system kind,
        the other direction, and the point's place among all cards of its kind (points per card x
        type order + its place among the card's points of that kind and direction). True. */
    bool ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text) override;

    int ZgetChannelOffset() const override;

    /** The card's fill in drawings, by kind and direction. */
    juce::uint32 ZgetDXFFillColour() const override;

    /** In white inside the block: "Dante", "Action Trigger", "Netowrk Logic" or "Netowrk Voltage"
        for the option-card slots, else "S" and the slot number. */
    bool ZwriteDXFBlockCaption(juce::OutputStream& stream, juce::Point<int> origin, int& handleCounter) override;

    //==============================================================================
    /** Stores the slot; a new size also sets NUM_IN and rebuilds the points. Then names the card. */
    virtual void ZsetCardSlot(int slot, int pointsPerCard);

    /** Resets the values that the card's channels own in the fixed components (when a card goes
        away); nothing for most kinds. */
    virtual void ZrefreshCardChannelValues() {}

    /** The device buffer of point n (see BufferRule). A slot outside 1 .. 34 (a card saved without
        one reads as 0), a negative n, or a result that does not fit below 0xFFFF gives 0xFFFF with a
        log line, never a wrapped id. */
    juce::uint16 ZgetIOBufferForPhysicalPoint(int pointIndex) const override;

    //==============================================================================
    void ZsetFixedComponents(ZCompilableComponent* hardware, ZCompilableComponent* system,
                             ZCompilableComponent* cpu) noexcept;
    void ZgetFixedComponents(ZCompilableComponent*& hardware, ZCompilableComponent*& system,
                             ZCompilableComponent*& cpu) const noexcept;

    int ZgetSystemPointKind() const noexcept { return kind.systemPointKind; }
    int ZgetSlot() const noexcept { return slot; }
    int ZgetPointsPerCard() const noexcept { return pointsPerCard; }
    int ZgetTypeOrder() const noexcept { return typeOrder; }
    void ZsetTypeOrder(int order) noexcept { typeOrder = order; }
    juce::uint16 ZgetBufferBase() const noexcept { return bufferBase; }
    void ZsetBufferBase(juce::uint16 base) noexcept { bufferBase = base; }
    const juce::String& ZgetNameOverride() const noexcept { return nameOverride; }
    const juce::String& ZgetCardLabel() const noexcept { return cardLabel; }
    bool ZisInputCard() const noexcept { return inputCard; }

protected:
    explicit ZDSPPhysicalIOCardComponent(const CardKind& kind);

    /** The name ZsetCardSlot gives. */
    virtual juce::String zcardName() const;

    void zsetCardLabel(const juce::String& label) { cardLabel = label; }

    /** Every fixed component given runs ZupdateChannelCurrentValues for each of the card's
        channels (from the channel offset, NUM_IN of them). */
    void zupdateCardChannels(std::initializer_list<ZCompilableComponent*> components);

    ZCompilableComponent* zgetHardwareComponent() const noexcept { return hardwareComponent; }
    ZCompilableComponent* zgetSystemComponent() const noexcept { return systemComponent; }
    ZCompilableComponent* zgetCPUComponent() const noexcept { return cpuComponent; }

private:
    const CardKind& kind;
    int slot = 0;
    juce::uint16 bufferBase = 0;
    int typeOrder = 0;
    int pointsPerCard = 0;
    juce::String cardLabel;
    juce::String nameOverride;
    bool inputCard = false;
    ZCompilableComponent* hardwareComponent = nullptr;
    ZCompilableComponent* systemComponent = nullptr;
    ZCompilableComponent* cpuComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPPhysicalIOCardComponent)
};

//==============================================================================
/** Analog, AES/EBU and USB audio cards; the kind follows the definition. Input cards reset the
    hardware and system values of their channels when refreshed. */
class ZDSPAudioPhysicalIOCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    enum AudioCardKind
    {
        analogCard = 0,
        aesEbuCard = 1,
        usbCard = 2
    };

    ZDSPAudioPhysicalIOCardComponent();
    void ZobjectInitialize() override;
    void ZrefreshCardChannelValues() override;

    /** AES/EBU and USB cards by their kind; analog cards by direction. */
    juce::uint32 ZgetDXFFillColour() const override;
    int ZgetCardKind() const noexcept { return cardKind; }

protected:
    juce::String zcardName() const override;

private:
    int cardKind = analogCard;
};

/** GPIO logic cards; output cards reset the hardware values of their channels when refreshed. */
class ZDSPLogicPhysicalIOCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    ZDSPLogicPhysicalIOCardComponent();
    void ZrefreshCardChannelValues() override;
};

/** GPIO voltage cards. */
class ZDSPControlPhysicalIOCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    ZDSPControlPhysicalIOCardComponent();
};

/** Relay output cards: four buffers per slot, numbered with the logic outputs. */
class ZDSPRelayPhysicalOutputCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    ZDSPRelayPhysicalOutputCardComponent();
};

/** Serial cards: four buffers per slot, one value channel per slot. */
class ZDSPSerialPhysicalIOCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    ZDSPSerialPhysicalIOCardComponent();
};

/** Dante cards (network audio): channel names follow the Dante label rule. */
class ZDSPNetworkPhysicalIOCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    ZDSPNetworkPhysicalIOCardComponent();
};

/** Network logic cards. */
class ZDSPNetworkLogicPhysicalIOCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    ZDSPNetworkLogicPhysicalIOCardComponent();
};

/** Network control (voltage) cards. */
class ZDSPNetworkControlPhysicalIOCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    ZDSPNetworkControlPhysicalIOCardComponent();
};
