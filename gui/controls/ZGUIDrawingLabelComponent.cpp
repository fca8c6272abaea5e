#include "gui/controls/ZGUIDrawingLabelComponent.h"

#include "gui/ZClickableLabel.h"
#include "panels/ZDrawingLabelComponent.h"

ZGUIDrawingLabelComponent::ZGUIDrawingLabelComponent(ZComponent* model)
    : ZGUIDrawingInactiveComponent(model), label(std::make_unique<ZClickableLabel>(ZClickableLabel::MultiLine {}))
{
    label->setInterceptsMouseClicks(false, false);
    label->setColour(juce::Label::backgroundWhenEditingColourId, juce::Colours::white);
    label->setColour(juce::Label::textWhenEditingColourId, juce::Colours::black);
    label->addListener(this);
    addAndMakeVisible(*label);
    label->toBack();
}

ZGUIDrawingLabelComponent::~ZGUIDrawingLabelComponent()
{
    label->removeListener(this);
}

ZDrawingLabelComponent* ZGUIDrawingLabelComponent::labelModel() const
{
    return dynamic_cast<ZDrawingLabelComponent*>(ZgetDataModel());
}

void ZGUIDrawingLabelComponent::ZobtainDataFromModel()
{
    ZGUIDrawingInactiveComponent::ZobtainDataFromModel();
    auto* model = labelModel();
    if (model == nullptr)
        return;
    label->setText(model->ZgetLabelText(), juce::dontSendNotification);
    label->setColour(juce::Label::backgroundColourId, ZgetComponentColourValue());
    label->setColour(juce::Label::textColourId, ZgetTextColourValue());
    label->setFont(juce::Font(static_cast<float>(model->ZgetFontSize())));
    label->setJustificationType(juce::Justification::centred);
    // A border that came or went changes the margin even when the size stays.
    resized();
}

void ZGUIDrawingLabelComponent::zchildMouseDoubleClick(const juce::MouseEvent&)
{
    if (labelModel() == nullptr)
        return;
    label->showEditor();
    label->toFront(true);
}

void ZGUIDrawingLabelComponent::paint(juce::Graphics& g)
{
    zsetFill(ZgetComponentColourValue(), false, juce::Colours::black);
    ZGUIDrawingInactiveComponent::paint(g);
}

void ZGUIDrawingLabelComponent::resized()
{
    zresizeOverlays();
    const auto area = getLocalBounds();
    label->setBounds(zisTransparent(ZgetBorderColourValue()) ? area : area.reduced(borderMargin));
}

void ZGUIDrawingLabelComponent::labelTextChanged(juce::Label* changed)
{
    if (changed != label.get())
        return;
    if (auto* model = labelModel())
        model->ZsetPropertyValue(ZDrawingLabelComponent::labelTextRow, label->getText());
}

void ZGUIDrawingLabelComponent::editorHidden(juce::Label* hidden, juce::TextEditor&)
{
    // Behind the cover again, so that presses select and move the element.
    if (hidden == label.get())
        label->toBack();
}
