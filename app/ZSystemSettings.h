#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>

/** The one process-wide settings record: the user's persistent choices kept in "Settings.xml"
    and values that live for one run (names, folders, the program's own identity).

    Zget() returns the record after its one-time initialisation with defaults, so every caller sees
    a ready object. Settings are changed on the message thread; the few values that other threads
    read (the logging switch, the application data folder) are safe to read from any thread.
*/
class ZSystemSettings
{
public:
    /** The settings, initialised with their defaults on first use. */
    static ZSystemSettings& Zget();

    /** Applies the defaults. Runs once, on the first Zget(); later calls start over. */
    void ZinitDefaults();

    /** Sets the application's names and finds its data folder (the start-up step of the Console).
        Returns true on a first run, i.e. when nothing existed at the application data folder. */
    bool ZinitApplication(const juce::String& applicationName, const juce::String& productTitle);

    //==============================================================================
    /** The application data folder, without a trailing separator. Any thread. */
    juce::String ZgetApplicationDataFolder() const;

    juce::String ZgetApplicationName() const { return applicationName; }
    juce::String ZgetProductTitle() const { return productTitle; }
    juce::String ZgetVersion() const { return version; }

    /** LOG_TO_FILE. Any thread may read it. */
    bool ZgetLogToFile() const noexcept { return logToFile.load(); }
    void ZsetLogToFile(bool shouldLog);

    bool ZisDirty() const noexcept { return dirty; }

    static constexpr const char* defaultApplicationName = "Tolven";
    static constexpr const char* defaultProductTitle = "Zanvor Designer";
    static constexpr const char* programVersion = "4.13.0";

private:
    ZSystemSettings() = default;

    void setApplicationDataFolder(const juce::String& path);

    mutable ZCriticalSection folderLock;
    juce::String applicationDataFolder;

    juce::String applicationName;
    juce::String productTitle;
    juce::String version;

    std::atomic<bool> logToFile { false };
    bool dirty = false;

    JUCE_DECLARE_NON_COPYABLE (ZSystemSettings)
};
