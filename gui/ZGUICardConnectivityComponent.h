#pragma once

#include "gui/ZGUIConnectivityComponent.h"

#include <memory>
#include <vector>

/** The block of a device with option cards: each run of points of one card slot carries a slot
    label ("S1") whose tooltip names the card, and a card chosen in the property rows is checked
    against the device's channel limits before the model takes it. Message thread only.
*/
class ZGUICardConnectivityComponent : public ZGUIConnectivityComponent
{
public:
    static constexpr int firstSlotRow = 114;
    static constexpr int lastSlotRow = 137;
    static constexpr juce::uint32 slotColour = 0x4C0000FF;

    using ZGUIConnectivityComponent::ZGUIConnectivityComponent;
    ~ZGUICardConnectivityComponent() override;

    /** A slot row's card is refused with the model's message (a warning box) when the device
        cannot take it; everything else goes to the model. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    int ZgetNumSlotLabels(bool inputs) const noexcept
    {
        return static_cast<int>((inputs ? inputSlotLabels : outputSlotLabels).size());
    }
    juce::Label* ZgetSlotLabel(bool inputs, int index) const;

protected:
    juce::Colour zinitialLabelColour() const override { return juce::Colours::black; }
    void zpointsRebuilt() override;
    void zshowPoints(bool show) override;

private:
    void clearSlotLabels();
    void buildSlotLabels(bool inputs);
    void drawSlotLines(juce::Graphics& g, bool inputs);

    std::vector<std::unique_ptr<juce::Label>> inputSlotLabels;
    std::vector<std::unique_ptr<juce::Label>> outputSlotLabels;
};
