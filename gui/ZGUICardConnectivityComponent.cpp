#include "gui/ZGUICardConnectivityComponent.h"

#include "app/ZAlerts.h"
#include "gui/ZGUIIO.h"
#include "gui/ZLookAndFeel.h"
#include "model/ZCardConnectivityComponent.h"
#include "model/ZIO.h"

ZGUICardConnectivityComponent::~ZGUICardConnectivityComponent()
{
    clearSlotLabels();
}

juce::Label* ZGUICardConnectivityComponent::ZgetSlotLabel(bool inputs, int index) const
{
    const auto& labels = inputs ? inputSlotLabels : outputSlotLabels;
    return index >= 0 && index < static_cast<int>(labels.size()) ? labels[static_cast<size_t>(index)].get() : nullptr;
}

bool ZGUICardConnectivityComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    auto* card = dynamic_cast<ZCardConnectivityComponent*>(ZgetDataModel());
    if (card != nullptr && propertyId >= firstSlotRow && propertyId <= lastSlotRow)
    {
        juce::String message;
        if (! card->ZcheckSlotCardChoice(propertyId - firstSlotRow, value.toString(), message))
        {
            ZwarnOkCancel(message);
            return false;
        }
    }
    return ZGUIConnectivityComponent::ZsetPropertyValue(propertyId, value);
}

void ZGUICardConnectivityComponent::clearSlotLabels()
{
    for (auto* labels : { &inputSlotLabels, &outputSlotLabels })
    {
        for (auto& label : *labels)
            removeChildComponent(label.get());
        labels->clear();
    }
}

void ZGUICardConnectivityComponent::zpointsRebuilt()
{
    clearSlotLabels();
    auto* card = dynamic_cast<ZCardConnectivityComponent*>(ZgetDataModel());
    if (card == nullptr || ! card->ZhasOptionCards())
        return;
    buildSlotLabels(true);
    buildSlotLabels(false);
}

void ZGUICardConnectivityComponent::buildSlotLabels(bool inputs)
{
    // The model's points, not the views: a point without a view of its own still has its slot.
    auto* card = dynamic_cast<ZCardConnectivityComponent*>(ZgetDataModel());
    const auto points = inputs ? card->ZgetInputPoints() : card->ZgetOutputPoints();
    const int count = std::min(points.size(), inputs ? ZgetNumInputs() : ZgetNumOutputs());
    const auto slotOf = [&points](int index)
    {
        auto* point = points[index];
        return point != nullptr ? point->ZgetOptionSlot() : -1;
    };
    auto& labels = inputs ? inputSlotLabels : outputSlotLabels;
    const int x = inputs ? getWidth() / 2 - 29 : getWidth() / 2 + 1;

    int index = 0;
    while (index < count)
    {
        const int slot = slotOf(index);
        int end = index + 1;
        while (end < count && slotOf(end) == slot)
            ++end;
        if (slot != -1)
        {
            auto label = std::make_unique<juce::Label>();
            label->setText("S" + juce::String(slot), juce::dontSendNotification);
            label->setColour(juce::Label::textColourId, juce::Colours::white);
            label->setColour(juce::Label::backgroundColourId, juce::Colour(slotColour));
            label->setFont(juce::Font(ZgetStandardFontHeights().h18));
            // The model counts its slots from 0; the points carry them from 1.
            label->setTooltip("Option Card Slot " + juce::String(slot) + (inputs ? ": " : " - ")
                              + card->ZgetSlotCardName(slot - 1));
            // Labels keep a pitch of 10 whatever the point style.
            label->setBounds(x, pointStartOffset + 10 * index, 28, 10 * (end - index) - 1);
            addAndMakeVisible(*label);
            label->toFront(false);
            labels.push_back(std::move(label));
        }
        index = end;
    }
}

void ZGUICardConnectivityComponent::zshowPoints(bool show)
{
    ZGUIConnectivityComponent::zshowPoints(show);
    for (auto* labels : { &inputSlotLabels, &outputSlotLabels })
        for (auto& label : *labels)
            label->setVisible(show);
}

void ZGUICardConnectivityComponent::resized()
{
    ZGUIConnectivityComponent::resized();
    if (ZgetInputLayoutMode() == leftColumn)
        for (auto& label : inputSlotLabels)
            label->setBounds(getWidth() / 2 - 29, label->getY(), 28, label->getHeight());
    if (ZgetOutputLayoutMode() == rightColumn)
        for (auto& label : outputSlotLabels)
            label->setBounds(getWidth() / 2 + 1, label->getY(), 28, label->getHeight());
}

void ZGUICardConnectivityComponent::drawSlotLines(juce::Graphics& g, bool inputs)
{
    const auto& labels = inputs ? inputSlotLabels : outputSlotLabels;
    const float from = inputs ? 20.0f : static_cast<float>(getWidth() / 2);
    const float to = inputs ? static_cast<float>(getWidth() / 2) : static_cast<float>(getWidth() - 20);
    int previousBottom = -2;
    for (auto& label : labels)
    {
        const int top = label->getY();
        if (top > previousBottom + 1)
            g.drawHorizontalLine(top, from, to);
        g.drawHorizontalLine(label->getBottom() + 1, from, to);
        previousBottom = label->getBottom();
    }
}

void ZGUICardConnectivityComponent::paint(juce::Graphics& g)
{
    ZGUIConnectivityComponent::paint(g);
    if (ZisMoving())
        return;
    g.setColour(juce::Colour(slotColour));
    drawSlotLines(g, true);
    drawSlotLines(g, false);
}
