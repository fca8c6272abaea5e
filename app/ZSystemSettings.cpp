#include "app/ZSystemSettings.h"

#include "platform/ZUserFolders.h"

#include <mutex>

namespace
{
juce::String applicationDataFolderFor(const juce::String& applicationName)
{
    return ZgetUserAppDataFolder().getChildFile(applicationName).getChildFile(applicationName).getFullPathName();
}
} // namespace

ZSystemSettings& ZSystemSettings::Zget()
{
    static ZSystemSettings settings;
    static std::once_flag initialised;
    std::call_once(initialised, [] { settings.ZinitDefaults(); });
    return settings;
}

void ZSystemSettings::ZinitDefaults()
{
    applicationName = defaultApplicationName;
    productTitle = defaultProductTitle;
    version = programVersion;
    setApplicationDataFolder(applicationDataFolderFor(applicationName));
    logToFile = false;
    dirty = false;
}

bool ZSystemSettings::ZinitApplication(const juce::String& newApplicationName, const juce::String& newProductTitle)
{
    applicationName = newApplicationName;
    productTitle = newProductTitle;
    dirty = false;

    const juce::File folder(applicationDataFolderFor(applicationName));
    setApplicationDataFolder(folder.getFullPathName());

    const bool firstRun = ! folder.exists();
    if (firstRun)
        folder.createDirectory();

    return firstRun;
}

juce::String ZSystemSettings::ZgetApplicationDataFolder() const
{
    const ZScopedLock sl(folderLock);
    return applicationDataFolder;
}

void ZSystemSettings::setApplicationDataFolder(const juce::String& path)
{
    const ZScopedLock sl(folderLock);
    applicationDataFolder = path;
}

void ZSystemSettings::ZsetLogToFile(bool shouldLog)
{
    if (logToFile.exchange(shouldLog) != shouldLog)
        dirty = true;
}
