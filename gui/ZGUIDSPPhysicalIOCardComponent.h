#pragma once

#include "gui/ZGUIDSPModuleComponent.h"

#include <memory>

class ZDSPPhysicalIOCardComponent;

/** The block of an option card on a DSP schematic: filled by card kind and direction, with a large
    label that names the card (its name override, the option slot's kind, or the slot number and
    "S") and a tooltip that describes the card kind. A fixed part of the schematic: the user neither
    deletes nor copies it. Message thread only. */
class ZGUIDSPPhysicalIOCardComponent : public ZGUIDSPModuleComponent
{
public:
    /** The label is made here, from the card model the view is made with. */
    explicit ZGUIDSPPhysicalIOCardComponent(ZComponent* model);
    ~ZGUIDSPPhysicalIOCardComponent() override;

    /** The DSP module view's initialisation; the card flag keeps the fill of the card's kind. */
    void ZobjectInitialize() override;

    bool ZcanDelete() const override { return false; }
    bool ZcanCopy() const override { return false; }

    void paint(juce::Graphics& g) override;

    /** The connectivity layout, then the label inside the block. */
    void resized() override;

    juce::Label& ZgetLabel() noexcept { return *label; }

    /** The fill of a card by its slot, kind and direction. */
    static juce::Colour ZcardFill(const ZComponent* card);

private:
    void setUpLabel(const ZDSPPhysicalIOCardComponent* card);

    std::unique_ptr<juce::Label> label;
};
