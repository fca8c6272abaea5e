#include "ZTestSupport.h"

#include "platform/ZUserFolders.h"

#include <juce_events/juce_events.h>

namespace
{
juce::File makeTempFolder(const char* prefix)
{
    auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                      .getNonexistentChildFile(prefix, "", false);
    folder.createDirectory();
    return folder;
}
} // namespace

ZTestAppDataFolder::ZTestAppDataFolder() : folder(makeTempFolder("zanvor-appdata-"))
{
    ZsetUserAppDataFolderOverride(folder);
}

ZTestAppDataFolder::~ZTestAppDataFolder()
{
    ZsetUserAppDataFolderOverride({});
    folder.deleteRecursively();
}

ZTempFolder::ZTempFolder() : folder(makeTempFolder("zanvor-test-")) {}

ZTempFolder::~ZTempFolder()
{
    folder.deleteRecursively();
}

std::string ZreadFileBytes(const juce::File& file)
{
    juce::MemoryBlock block;
    if (! file.loadFileAsData(block))
        return {};
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

bool ZhasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != 0;
}

void ZpumpMessages(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

bool ZpumpMessagesUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    return true;
}
