#include "app/ZScratchFileNames.h"

#include "platform/ZProcessSetup.h"

juce::String ZgetScratchFileName(juce::int64 deviceId, const juce::String& stem, const juce::String& extension)
{
    return juce::String(deviceId) + "temp_" + stem + "_" + juce::String(ZgetProcessID()) + extension;
}

juce::String ZgetTouchConfigScratchFileName(juce::int64 deviceId)
{
    return ZgetScratchFileName(deviceId, "ZTouchConfig", ".xml");
}
