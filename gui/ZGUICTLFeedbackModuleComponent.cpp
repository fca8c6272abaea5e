#include "gui/ZGUICTLFeedbackModuleComponent.h"

void ZGUICTLFeedbackModuleComponent::paint(juce::Graphics& g)
{
    ZGUICTLModuleComponent::paint(g);
    ZdrawFeedbackLine(g, getWidth(), getHeight());
}

void ZGUICTLFeedbackModuleComponent::ZdrawFeedbackLine(juce::Graphics& g, int width, int height)
{
    g.setColour(juce::Colour(lineColour));
    const float x = static_cast<float>(width / 2);
    g.drawLine(x, 20.0f, x, static_cast<float>(height - 3), 10.0f);
}
