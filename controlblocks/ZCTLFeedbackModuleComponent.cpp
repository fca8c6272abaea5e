#include "controlblocks/ZCTLFeedbackModuleComponent.h"

ZCTLFeedbackModuleComponent::ZCTLFeedbackModuleComponent() = default;
ZCTLFeedbackModuleComponent::~ZCTLFeedbackModuleComponent() = default;

bool ZCTLFeedbackModuleComponent::ZneedsProcessing(const juce::Array<juce::uint8>&)
{
    return false;
}

bool ZCTLFeedbackModuleComponent::ZcheckSignalLoop(ZConnectivityComponent*, int, int)
{
    return true;
}
