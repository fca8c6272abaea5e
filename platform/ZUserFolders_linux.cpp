#include "platform/ZUserFolders.h"

#include "platform/ZCriticalSection.h"

#include <pwd.h>
#include <unistd.h>

namespace
{
struct Override
{
    ZCriticalSection lock;
    juce::File folder;
};

Override& getOverride()
{
    static Override instance;
    return instance;
}
} // namespace

juce::File ZgetUserAppDataFolder()
{
    {
        auto& o = getOverride();
        const ZScopedLock sl(o.lock);
        if (o.folder != juce::File())
            return o.folder;
    }

    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        return juce::File(juce::String::fromUTF8(xdg));

    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".config");
}

void ZsetUserAppDataFolderOverride(const juce::File& folder)
{
    auto& o = getOverride();
    const ZScopedLock sl(o.lock);
    o.folder = folder;
}

juce::String ZgetUserLoginName()
{
    if (const auto* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr)
        return juce::String::fromUTF8(entry->pw_name);

    if (const char* user = std::getenv("USER"); user != nullptr)
        return juce::String::fromUTF8(user);

    return {};
}
