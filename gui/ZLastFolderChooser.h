#pragma once

#include "app/ZAlerts.h"

/** Asks for one file through the alert seam, starting in the folder the settings remember from the
    last chooser; a confirmed choice makes the chosen file's folder the remembered one. True with
    the chosen file; false, with `chosen` unchanged, when the user cancelled. A remembered folder
    that is no absolute path would name a place relative to wherever the process runs: the chooser
    then starts where the framework chooses. Message thread only. */
bool ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode mode, const juce::String& title,
                             const juce::String& patterns, juce::File& chosen);
