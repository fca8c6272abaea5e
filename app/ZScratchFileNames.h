#pragma once

#include <juce_core/juce_core.h>

/** The name of a scratch file that the work for one device writes and reads back within this run:
    "<device id>temp_<stem>_<process id><extension>". The process part keeps two running
    instances of the program that share the application folder from reading each other's file. */
juce::String ZgetScratchFileName(juce::int64 deviceId, const juce::String& stem, const juce::String& extension);

/** The touch configuration that a Tolven DSP device's compile writes and the upload of its proxy
    reads back: both name it here, so they always meet at the same file. */
juce::String ZgetTouchConfigScratchFileName(juce::int64 deviceId);
