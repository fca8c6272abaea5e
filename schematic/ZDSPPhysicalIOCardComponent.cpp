#include "schematic/ZDSPPhysicalIOCardComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZSchematicVocabulary.h"
#include "definitions/ZXMLKey.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZIO.h"
#include "schematic/detail/ZPhysicalPointLabels.h"

#include <limits>

namespace
{
using Buffers = ZDSPPhysicalIOCardComponent::BufferRule;
using Offset = ZDSPPhysicalIOCardComponent::OffsetRule;
using CardKind = ZDSPPhysicalIOCardComponent::CardKind;

// Fills: option cards lilac, GPIO cards orange (inputs lighter), serial cards yellow.
constexpr juce::uint32 optionFill = 0xC0C0FF;
constexpr juce::uint32 gpioInputFill = 0xE0A050;
constexpr juce::uint32 gpioOutputFill = 0xD06A3E;

constexpr CardKind plainCard { 0, Buffers::none, Offset::slotTimesPoints, "", "", "", false, 0x6060FF, 0x6060FF };
constexpr CardKind audioCard { 4, Buffers::perCardPoints, Offset::slotTimesPoints, "", "", "", true, 0x60A060, 0x8273FF };
constexpr CardKind logicCard { 5, Buffers::perCardPoints, Offset::slotTimesPoints, "Logic In", "Logic Out", "GPIO Card S", true,
                               gpioInputFill, gpioOutputFill };
constexpr CardKind controlCard { 8, Buffers::perCardPoints, Offset::slotTimesPoints, "Control In", "Control Out",
                                 "GPIO Voltage Card S", true, gpioInputFill, gpioOutputFill };
constexpr CardKind relayCard { 5, Buffers::perFourPoints, Offset::slotTimesPoints, "Relay Out", "Relay Out", "Relay Card S", true,
                               gpioOutputFill, gpioOutputFill };
constexpr CardKind serialCard { 7, Buffers::perFourPoints, Offset::slot, "Serial In", "Serial Out", "Serial", false, 0xE4CD05, 0xE4CD05 };
constexpr CardKind networkCard { 2, Buffers::flat, Offset::none, "Dante In", "Dante Out", "Dante Card", false, optionFill, optionFill };
constexpr CardKind networkLogicCard { 3, Buffers::flat, Offset::none, "Network Logic In", "Network Logic Out",
                                      "Network Logic", false, optionFill, optionFill };
constexpr CardKind networkControlCard { 7, Buffers::flat, Offset::none, "Network Control In", "Network Control Out",
                                        "Network Voltage", false, optionFill, optionFill };

constexpr int inputCardDefinitions[] { 65507, 65509, 65511, 65513, 65515, 65521, 65523, 65525, 65527 };

constexpr int points4PerSlot = 4;

struct AudioCardNames
{
    int inputDefinition;
    int outputDefinition;
    const char* inputLabel;
    const char* outputLabel;
    const char* name;
    /** The drawing fill; 0 for the direction's fill of the audio cards. */
    juce::uint32 fill;
};

// By audio card kind: analog, AES/EBU, USB.
constexpr AudioCardNames audioCards[] {
    { 65527, 65526, "Analog In", "Analog Out", "Analog Audio Card S", 0 },
    { 65515, 65514, "AES/EBU In", "AES/EBU Out", "AES/EBU Card S", 0x808080 },
    { 65513, 65512, "USB In", "USB Out", "USB Card S", 0xC0C0C0 },
};

/** The captions of the option-card slots 31 to 34, the spelling as the drawings have it. */
constexpr const char* optionCaptions[] { "Dante", "Action Trigger", "Netowrk Logic", "Netowrk Voltage" };
constexpr juce::uint32 captionColour = 0xFFFFFF;
constexpr int captionInset = 15;
constexpr int captionAttachment = 4;
constexpr const char* otherAudioCardName = "Card S";

/** A point or channel number worked out in 64 bits, as the int the labels and channels take. The
    loaded fields are bounded, so only a caller's own out-of-range figures ever reach the limits. */
int toPointNumber(juce::int64 value) noexcept
{
    return (int) juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}
} // namespace

bool ZDSPPhysicalIOCardComponent::ZisInputCardDefinition(int definitionId) noexcept
{
    for (const int id : inputCardDefinitions)
        if (id == definitionId)
            return true;
    return false;
}

ZDSPPhysicalIOCardComponent::ZDSPPhysicalIOCardComponent() : kind(plainCard) {}

ZDSPPhysicalIOCardComponent::ZDSPPhysicalIOCardComponent(const CardKind& cardKind) : kind(cardKind) {}

ZDSPPhysicalIOCardComponent::~ZDSPPhysicalIOCardComponent() = default;

void ZDSPPhysicalIOCardComponent::ZobjectInitialize()
{
    ZDSPModuleComponent::ZobjectInitialize();
    inputCard = ZisInputCardDefinition(ZgetDefinitionID());
    cardLabel = inputCard ? kind.inputLabel : kind.outputLabel;
}

void ZDSPPhysicalIOCardComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDSPModuleComponent::ZobjectClone(target, deepCopy);
    auto* card = zcloneTargetAs<ZDSPPhysicalIOCardComponent>(target, "ZDSPPhysicalIOCardComponent");
    if (card == nullptr)
        return;

    card->slot = slot;
    card->bufferBase = bufferBase;
    card->typeOrder = typeOrder;
    card->pointsPerCard = pointsPerCard;
    card->cardLabel = cardLabel;
    card->nameOverride = nameOverride;
    card->inputCard = inputCard;
    card->ZsetFixedComponents(nullptr, nullptr, nullptr);
}

bool ZDSPPhysicalIOCardComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::DSPPhysicalIOCardComponent;

    if (! ZDSPModuleComponent::ZloadXMLAttribute(element))
        return false;

    // A slot no processor has reads as no slot (its points then have no buffer), never as some other
    // card's slot; a card never has more points than a point list holds, and its type order counts
    // cards of one kind, at most one per slot.
    slot = ZreadIntAttribute(element, Slot, 0);
    if (slot < 0 || slot > highestSlot)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDSPPhysicalIOCardComponent::ZloadXMLAttribute: Invalid card slot:" + juce::String(slot));
        slot = 0;
    }
    pointsPerCard = ZreadIntAttribute(element, PointsPerCard, 0, 0, maxPoints);
    typeOrder = ZreadIntAttribute(element, TypeOrder, 0, 0, highestSlot);
    nameOverride = element.getStringAttribute(NameOverride);
    return true;
}

bool ZDSPPhysicalIOCardComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::DSPPhysicalIOCardComponent;

    return ZDSPModuleComponent::ZwriteXMLAttribute(stream, contextA, contextB) && ZwriteAttribute(stream, Slot, slot)
        && ZwriteAttribute(stream, PointsPerCard, pointsPerCard) && ZwriteAttribute(stream, NameOverride, nameOverride)
        && ZwriteAttribute(stream, TypeOrder, typeOrder);
}

bool ZDSPPhysicalIOCardComponent::ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                                                    juce::String& message)
{
    if (kind.systemPointKind == 2 && ! ZPhysicalPointLabels::ZacceptsDanteInputLabel(*this, point, -1, text, message))
        return false;

    return ZDSPModuleComponent::ZpropagateLinkTag(propagate, point, origin, text, message);
}

bool ZDSPPhysicalIOCardComponent::ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text)
{
    if (point == nullptr)
        return true;

    int before = 0;
    for (const auto* candidate : point->ZgetDirection() == ZIO::output ? ZgetOutputPoints() : ZgetInputPoints())
    {
        if (candidate == nullptr || candidate->ZgetDirection() != point->ZgetDirection()
            || candidate->ZgetPointType() != point->ZgetPointType())
            continue;
        if (candidate == point)
        {
            ZPhysicalPointLabels::ZtellOwnerOfMirroredPoint(
                *this, *point, kind.systemPointKind, toPointNumber((juce::int64) pointsPerCard * typeOrder + before),
                propagate, origin, text, slot);
            break;
        }
        ++before;
    }
    return true;
}

int ZDSPPhysicalIOCardComponent::ZgetChannelOffset() const
{
    switch (kind.offset)
    {
        case OffsetRule::slotTimesPoints:
            return toPointNumber((juce::int64)(slot - 1) * pointsPerCard);
        case OffsetRule::slot:
            return slot - 1;
        case OffsetRule::none:
            break;
    }
    return 0;
}

juce::uint32 ZDSPPhysicalIOCardComponent::ZgetDXFFillColour() const
{
    return inputCard ? kind.inputFill : kind.outputFill;
}

bool ZDSPPhysicalIOCardComponent::ZwriteDXFBlockCaption(juce::OutputStream& stream, juce::Point<int> origin,
                                                        int& handleCounter)
{
    const bool optionSlot = slot >= networkSlot && slot <= networkControlSlot;
    const juce::String caption = optionSlot ? juce::String(optionCaptions[slot - networkSlot]) : "S" + juce::String(slot);
    return ZwriteDXFMText(stream, handleCounter, caption, juce::jmax(10, ZgetWidth() - 2 * captionInset), 0,
                          (float) juce::jmax(1, ZgetFontSize() - 4), captionAttachment, captionColour,
                          origin.x + ZgetX() + captionInset, origin.y - ZgetY() - captionInset);
}

//==============================================================================
void ZDSPPhysicalIOCardComponent::ZsetCardSlot(int slotNumber, int points)
{
    slot = slotNumber;
    if (points != pointsPerCard)
    {
        pointsPerCard = points;
        ZsetInputChannelCount(points);
        ZreConstructIOPointsFromDefinition();
    }
    ZsetName(zcardName());
}

juce::String ZDSPPhysicalIOCardComponent::zcardName() const
{
    return kind.nameTakesSlot ? kind.name + juce::String(slot) : juce::String(kind.name);
}

juce::uint16 ZDSPPhysicalIOCardComponent::ZgetIOBufferForPhysicalPoint(int pointIndex) const
{
    const juce::String prefix("ZDSPPhysicalIOCardComponent::ZgetIOBufferForPhysicalPoint: ");
    if (kind.buffers == BufferRule::none)
    {
        ZwriteLogString(ZLOG_ERROR, prefix + "Not handled by child. Error!");
        return noBuffer;
    }

    // Computed wide: a card saved without a slot (0) or with a crafted one must give "no buffer",
    // never an id wrapped into some other card's range.
    juce::int64 buffer = (juce::int64) bufferBase + pointIndex;
    if (kind.buffers != BufferRule::flat)
    {
        if (slot < 1 || slot > highestSlot)
        {
            ZwriteLogString(ZLOG_ERROR, prefix + "Invalid card slot:" + juce::String(slot));
            return noBuffer;
        }
        const int perSlot = kind.buffers == BufferRule::perCardPoints ? pointsPerCard : points4PerSlot;
        buffer += (juce::int64)(slot - 1) * perSlot;
    }

    if (pointIndex < 0 || buffer < 0 || buffer >= noBuffer)
    {
        ZwriteLogString(ZLOG_ERROR,
                        prefix + "No buffer for point " + juce::String(pointIndex) + " of the card in slot "
                            + juce::String(slot));
        return noBuffer;
    }
    return (juce::uint16) buffer;
}

//==============================================================================
void ZDSPPhysicalIOCardComponent::ZsetFixedComponents(ZCompilableComponent* hardware, ZCompilableComponent* system,
                                                      ZCompilableComponent* cpu) noexcept
{
    hardwareComponent = hardware;
    systemComponent = system;
    cpuComponent = cpu;
}

void ZDSPPhysicalIOCardComponent::ZgetFixedComponents(ZCompilableComponent*& hardware, ZCompilableComponent*& system,
                                                      ZCompilableComponent*& cpu) const noexcept
{
    hardware = hardwareComponent;
    system = systemComponent;
    cpu = cpuComponent;
}

void ZDSPPhysicalIOCardComponent::zupdateCardChannels(std::initializer_list<ZCompilableComponent*> components)
{
    const int first = ZgetChannelOffset();
    for (int channel = juce::jmax(0, first); channel < first + ZgetInputChannelCount(); ++channel)
        for (auto* component : components)
            if (component != nullptr)
                component->ZupdateChannelCurrentValues(channel);
}

//==============================================================================
ZDSPAudioPhysicalIOCardComponent::ZDSPAudioPhysicalIOCardComponent() : ZDSPPhysicalIOCardComponent(audioCard) {}

void ZDSPAudioPhysicalIOCardComponent::ZobjectInitialize()
{
    ZDSPPhysicalIOCardComponent::ZobjectInitialize();
    cardKind = analogCard;
    for (int i = 0; i < (int) std::size(audioCards); ++i)
        if (ZgetDefinitionID() == audioCards[i].inputDefinition || ZgetDefinitionID() == audioCards[i].outputDefinition)
            cardKind = i;

    const auto& names = audioCards[cardKind];
    zsetCardLabel(ZisInputCard() ? names.inputLabel : names.outputLabel);
}

juce::String ZDSPAudioPhysicalIOCardComponent::zcardName() const
{
    const bool known = ZgetDefinitionID() == audioCards[cardKind].inputDefinition
        || ZgetDefinitionID() == audioCards[cardKind].outputDefinition;
    return (known ? audioCards[cardKind].name : otherAudioCardName) + juce::String(ZgetSlot());
}

juce::uint32 ZDSPAudioPhysicalIOCardComponent::ZgetDXFFillColour() const
{
    const auto fill = audioCards[cardKind].fill;
    return fill != 0 ? fill : ZDSPPhysicalIOCardComponent::ZgetDXFFillColour();
}

void ZDSPAudioPhysicalIOCardComponent::ZrefreshCardChannelValues()
{
    if (ZisInputCard())
        zupdateCardChannels({ zgetHardwareComponent(), zgetSystemComponent() });
}

ZDSPLogicPhysicalIOCardComponent::ZDSPLogicPhysicalIOCardComponent() : ZDSPPhysicalIOCardComponent(logicCard) {}

void ZDSPLogicPhysicalIOCardComponent::ZrefreshCardChannelValues()
{
    if (! ZisInputCard())
        zupdateCardChannels({ zgetHardwareComponent() });
}

ZDSPControlPhysicalIOCardComponent::ZDSPControlPhysicalIOCardComponent() : ZDSPPhysicalIOCardComponent(controlCard) {}

ZDSPRelayPhysicalOutputCardComponent::ZDSPRelayPhysicalOutputCardComponent() : ZDSPPhysicalIOCardComponent(relayCard) {}

ZDSPSerialPhysicalIOCardComponent::ZDSPSerialPhysicalIOCardComponent() : ZDSPPhysicalIOCardComponent(serialCard) {}

ZDSPNetworkPhysicalIOCardComponent::ZDSPNetworkPhysicalIOCardComponent() : ZDSPPhysicalIOCardComponent(networkCard) {}

ZDSPNetworkLogicPhysicalIOCardComponent::ZDSPNetworkLogicPhysicalIOCardComponent()
    : ZDSPPhysicalIOCardComponent(networkLogicCard)
{
}

ZDSPNetworkControlPhysicalIOCardComponent::ZDSPNetworkControlPhysicalIOCardComponent()
    : ZDSPPhysicalIOCardComponent(networkControlCard)
{
}
