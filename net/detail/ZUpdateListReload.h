#pragma once

#include <juce_core/juce_core.h>

/** What the version checker needs of the firmware and design-template lists it keeps current: the
    version of the loaded list (read on the checker's thread) and its reload, which the checker
    hands to the message thread. */
namespace ZUpdateListReload
{
juce::String ZgetLoadedFirmwareListVersion();
juce::String ZgetLoadedDesignListVersion();

/** Message thread only. */
void ZreloadFirmwareList();
void ZreloadDesignList();
} // namespace ZUpdateListReload
