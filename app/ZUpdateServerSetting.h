#pragma once

#include <juce_core/juce_core.h>

/** The UPDATE_SERVER setting of "Settings.xml": "https://host[:port]" that serves the update lists
    and the help package in place of the edition's update host (a site mirror, or a test server).
    Empty by default: the edition's host. A site sets it by editing the file; the program never
    offers it on a screen.

    It is read and written with the other settings (app/ZSystemSettings.cpp holds it beside them,
    under its own lock, and ZinitDefaults empties it) but is kept out of the settings class's own
    values, which nearly every source of the program includes. The value is kept as written; the
    update locations (net/ZUpdateLocations.h) refuse one that is not an https address. Any thread. */
juce::String ZgetUpdateServerSetting();

/** Takes effect at once; written with the next save of the settings. */
void ZsetUpdateServerSetting(const juce::String& server);
