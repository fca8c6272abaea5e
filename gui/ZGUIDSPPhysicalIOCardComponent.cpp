#include "gui/ZGUIDSPPhysicalIOCardComponent.h"

#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZDSPTriggerActionIOCardComponent.h"
#include "text/ZTextLookup.h"

namespace
{
namespace CardTooltip
{
constexpr int triggerAction = 179;
constexpr int audio = 180;
constexpr int network = 181;
constexpr int logic = 182;
constexpr int control = 183;
constexpr int networkLogic = 202;
constexpr int networkControl = 203;
} // namespace CardTooltip

/** The status text that describes the card's kind; 0 for kinds without one. */
int cardTooltipText(const ZComponent* card)
{
    if (dynamic_cast<const ZDSPTriggerActionIOCardComponent*>(card) != nullptr)
        return CardTooltip::triggerAction;
    if (dynamic_cast<const ZDSPAudioPhysicalIOCardComponent*>(card) != nullptr)
        return CardTooltip::audio;
    if (dynamic_cast<const ZDSPNetworkPhysicalIOCardComponent*>(card) != nullptr)
        return CardTooltip::network;
    if (dynamic_cast<const ZDSPNetworkLogicPhysicalIOCardComponent*>(card) != nullptr)
        return CardTooltip::networkLogic;
    if (dynamic_cast<const ZDSPNetworkControlPhysicalIOCardComponent*>(card) != nullptr)
        return CardTooltip::networkControl;
    if (dynamic_cast<const ZDSPLogicPhysicalIOCardComponent*>(card) != nullptr
        || dynamic_cast<const ZDSPRelayPhysicalOutputCardComponent*>(card) != nullptr)
        return CardTooltip::logic;
    if (dynamic_cast<const ZDSPControlPhysicalIOCardComponent*>(card) != nullptr)
        return CardTooltip::control;
    return 0;
}
} // namespace

ZGUIDSPPhysicalIOCardComponent::ZGUIDSPPhysicalIOCardComponent(ZComponent* model)
    : ZGUIDSPModuleComponent(model), label(std::make_unique<juce::Label>())
{
    // Clicks on the label reach the block: it is selected, dragged and opened like any block.
    label->setInterceptsMouseClicks(false, false);
    const auto* card = dynamic_cast<const ZDSPPhysicalIOCardComponent*>(model);
    setUpLabel(card);
    if (const int text = cardTooltipText(model); text != 0)
        setTooltip(ZgetStatusText(text));
    addAndMakeVisible(*label);
}

ZGUIDSPPhysicalIOCardComponent::~ZGUIDSPPhysicalIOCardComponent() = default;

void ZGUIDSPPhysicalIOCardComponent::setUpLabel(const ZDSPPhysicalIOCardComponent* card)
{
    juce::String text;
    float height = 50.0f;
    if (card != nullptr)
    {
        if (card->ZgetNameOverride().isNotEmpty())
        {
            text = card->ZgetNameOverride();
            height = 30.0f;
        }
        else
        {
            switch (card->ZgetSlot())
            {
                case ZDSPPhysicalIOCardComponent::networkSlot:
                    text = "Dante";
                    height = 30.0f;
                    break;
                case ZDSPPhysicalIOCardComponent::triggerActionSlot:
                    text = "Action Trigger";
                    height = 30.0f;
                    break;
                case ZDSPPhysicalIOCardComponent::networkLogicSlot:
                    text = "Network Logic";
                    height = 20.0f;
                    break;
                case ZDSPPhysicalIOCardComponent::networkControlSlot:
                    text = "Network Voltage";
                    height = 20.0f;
                    break;
                default:
                    text = juce::String(card->ZgetSlot()) + "S";
                    break;
            }
        }
    }
    label->setText(text, juce::dontSendNotification);
    label->setFont(juce::Font(height));
    label->setJustificationType(juce::Justification::centred);
    label->setColour(juce::Label::textColourId, juce::Colours::white);
}

void ZGUIDSPPhysicalIOCardComponent::ZobjectInitialize()
{
    ZGUIDSPModuleComponent::ZobjectInitialize();
    ioCard = true;
}

juce::Colour ZGUIDSPPhysicalIOCardComponent::ZcardFill(const ZComponent* model)
{
    const auto* card = dynamic_cast<const ZDSPPhysicalIOCardComponent*>(model);
    if (card != nullptr && card->ZgetSlot() == ZDSPPhysicalIOCardComponent::triggerActionSlot)
        return juce::Colour(0xFFC0C0FF);
    if (const auto* audio = dynamic_cast<const ZDSPAudioPhysicalIOCardComponent*>(model))
    {
        switch (audio->ZgetCardKind())
        {
            case ZDSPAudioPhysicalIOCardComponent::analogCard:
                return juce::Colour(audio->ZisInputCard() ? 0xFF60A060 : 0xFF8273FF);
            case ZDSPAudioPhysicalIOCardComponent::aesEbuCard:
                return juce::Colour(0xFF808080);
            case ZDSPAudioPhysicalIOCardComponent::usbCard:
                return juce::Colour(0xFFC0C0C0);
            default:
                return juce::Colour(0xFF60A060);
        }
    }
    if (dynamic_cast<const ZDSPLogicPhysicalIOCardComponent*>(model) != nullptr
        || dynamic_cast<const ZDSPControlPhysicalIOCardComponent*>(model) != nullptr)
        return juce::Colour(card->ZisInputCard() ? 0xFFE0A050 : 0xFFD06A3E);
    if (dynamic_cast<const ZDSPRelayPhysicalOutputCardComponent*>(model) != nullptr)
        return juce::Colour(0xFFD06A3E);
    if (dynamic_cast<const ZDSPSerialPhysicalIOCardComponent*>(model) != nullptr)
        return juce::Colour(0xFFE4CD05);
    if (dynamic_cast<const ZDSPNetworkPhysicalIOCardComponent*>(model) != nullptr
        || dynamic_cast<const ZDSPNetworkLogicPhysicalIOCardComponent*>(model) != nullptr
        || dynamic_cast<const ZDSPNetworkControlPhysicalIOCardComponent*>(model) != nullptr
        || dynamic_cast<const ZDSPCompilableComponent*>(model) != nullptr)
        return juce::Colour(0xFFC0C0FF);
    return juce::Colour(0xFF6060FF);
}

void ZGUIDSPPhysicalIOCardComponent::paint(juce::Graphics& g)
{
    zsetFill(ZcardFill(ZgetDataModel()), false, juce::Colours::black);
    ZGUIDSPModuleComponent::paint(g);
}

void ZGUIDSPPhysicalIOCardComponent::resized()
{
    ZGUIDSPModuleComponent::resized();
    const auto* card = dynamic_cast<const ZDSPPhysicalIOCardComponent*>(ZgetDataModel());
    const bool input = card != nullptr && card->ZisInputCard();
    label->setBounds(input ? 5 : 25, 20, getWidth() - 30, getHeight() - 25);
}
