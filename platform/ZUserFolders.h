#pragma once

#include <juce_core/juce_core.h>

/** The per-user folder under which the program keeps its own data (the role of %APPDATA%).

    On Linux this is $XDG_CONFIG_HOME, or ~/.config when that is unset or not absolute. Tests point
    it elsewhere with ZsetUserAppDataFolderOverride so they never touch the real user's files.
    Any thread may call these.
*/
juce::File ZgetUserAppDataFolder();

/** Replaces the folder that ZgetUserAppDataFolder returns; an empty File restores the default. */
void ZsetUserAppDataFolderOverride(const juce::File& folder);

/** The login name of the user running the program, or an empty text when it cannot be found. */
juce::String ZgetUserLoginName();
