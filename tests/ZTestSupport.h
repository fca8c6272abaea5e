#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Points the user application data folder at a fresh temporary folder for its lifetime. */
class ZTestAppDataFolder
{
public:
    ZTestAppDataFolder();
    ~ZTestAppDataFolder();

    const juce::File& ZgetFolder() const noexcept { return folder; }

private:
    juce::File folder;
};

/** A fresh temporary folder, removed with everything in it when the object goes. */
class ZTempFolder
{
public:
    ZTempFolder();
    ~ZTempFolder();

    const juce::File& ZgetFolder() const noexcept { return folder; }
    juce::File ZgetChildFile(const juce::String& name) const { return folder.getChildFile(name); }

private:
    juce::File folder;
};

/** The whole content of a file as bytes in a string (no text conversion). */
std::string ZreadFileBytes(const juce::File& file);

/** True when a display is available, so window tests can run; they skip otherwise. */
bool ZhasDisplay();

/** Runs the message loop for the given time, so timers and async messages are delivered. */
void ZpumpMessages(int milliseconds);

/** Runs the message loop until the condition holds or the time is up; returns the condition. */
bool ZpumpMessagesUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
