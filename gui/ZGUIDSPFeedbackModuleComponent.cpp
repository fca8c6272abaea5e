#include "gui/ZGUIDSPFeedbackModuleComponent.h"

#include "gui/ZGUICTLFeedbackModuleComponent.h"

void ZGUIDSPFeedbackModuleComponent::paint(juce::Graphics& g)
{
    ZGUIDSPModuleComponent::paint(g);
    ZGUICTLFeedbackModuleComponent::ZdrawFeedbackLine(g, getWidth(), getHeight());
}
