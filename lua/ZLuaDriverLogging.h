#pragma once

#include <juce_core/juce_core.h>

/** The two process-wide switches of the Lua drivers' console log (ZConsoleLog), both off at start.
    Any thread.

    Test mode: a driver is being tried out from the driver editor, which shows the driver's log;
    console lines then go to that log. The editor sets it when it goes on line against a device and
    clears it when it goes off line; stopping all drivers clears it too.

    Debug logging: switched by the main window's "Turn ON Lua Debug Logging" / "Turn OFF Lua Debug
    Logging"; console lines then also go to the program log (ZwriteLuaLog). */
bool ZisLuaDriverTestMode() noexcept;
void ZsetLuaDriverTestMode(bool on) noexcept;
bool ZisLuaDebugLogging() noexcept;
void ZsetLuaDebugLogging(bool on) noexcept;

/** Writes "Lua Log : " and the text to the program log at the error level, which is always written. */
void ZwriteLuaLog(const juce::String& text);

/** Appends the text to a script's log text and keeps it within `limit` characters: a longer log
    loses its first `step` characters, as many times as it takes to fit. One step alone would leave
    a long text (a script logging a received buffer) whole, and the log would grow with each one. */
void ZappendToScriptLog(juce::String& logText, const juce::String& text, int limit, int step);
