#include "app/ZURLOpening.h"

#include "app/ZLog.h"

#include <juce_events/juce_events.h>

#include <utility>

namespace
{
ZURLOpenHandler*& installedURLOpener()
{
    static ZURLOpenHandler* handler = nullptr;
    return handler;
}
} // namespace

bool ZDesktopURLOpener::ZopenURL(const juce::String& url)
{
    return juce::URL(url).launchInDefaultBrowser();
}

ZURLOpenHandler* ZsetURLOpenHandler(ZURLOpenHandler* handler)
{
    return std::exchange(installedURLOpener(), handler);
}

bool ZopenURL(const juce::String& url)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto* handler = installedURLOpener();
    if (handler == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZopenURL: No viewer to open: " + url);
        return false;
    }
    if (handler->ZopenURL(url))
        return true;
    ZwriteLogString(ZLOG_ERROR, "ZopenURL: The desktop did not open: " + url);
    return false;
}
