#include "ZUpdateLocations.h"

#include "app/ZLog.h"
#include "app/ZUpdateServerSetting.h"
#include "net/detail/ZUpdateDownload.h"
#include "platform/ZCriticalSection.h"

#include <curl/curl.h>

namespace
{
/** A refused setting is logged once per value, not once per list fetched. */
void logRefusedUpdateServer(const juce::String& server)
{
    static ZCriticalSection lock;
    static juce::String lastLogged;
    const ZScopedLock sl(lock);
    if (server == lastLogged)
        return;
    lastLogged = server;
    ZwriteLogString(ZLOG_ERROR,
                    "ZUpdateLocations::ZwithServer: Refused the update server setting \""
                        + ZUpdateDownload::ZurlForLog(server)
                        + "\": it is not an https address; the edition's update host is used");
}

struct UpdateURLParts
{
    CURLU* parts = curl_url();
    ~UpdateURLParts() { curl_url_cleanup(parts); }

    bool set(const juce::String& url) const
    {
        return parts != nullptr && curl_url_set(parts, CURLUPART_URL, url.toRawUTF8(), 0) == CURLUE_OK;
    }

    juce::String get(CURLUPart part) const
    {
        char* text = nullptr;
        juce::String value;
        if (curl_url_get(parts, part, &text, 0) == CURLUE_OK)
            value = juce::String::fromUTF8(text);
        curl_free(text);
        return value;
    }
};
} // namespace

namespace ZUpdateLocations
{
juce::String ZwithServer(const juce::String& location, const juce::String& server)
{
    const auto trimmed = server.trim();
    if (trimmed.isEmpty() || location.isEmpty())
        return location;

    UpdateURLParts from, into;
    if (! ZUpdateDownload::ZisSecureURL(trimmed) || ! from.set(trimmed) || from.get(CURLUPART_HOST).isEmpty()
        || from.get(CURLUPART_USER).isNotEmpty() || ! into.set(location))
    {
        logRefusedUpdateServer(server);
        return location;
    }

    const auto port = from.get(CURLUPART_PORT);
    if (curl_url_set(into.parts, CURLUPART_SCHEME, "https", 0) != CURLUE_OK
        || curl_url_set(into.parts, CURLUPART_HOST, from.get(CURLUPART_HOST).toRawUTF8(), 0) != CURLUE_OK
        || curl_url_set(into.parts, CURLUPART_PORT, port.isEmpty() ? nullptr : port.toRawUTF8(), 0) != CURLUE_OK)
    {
        logRefusedUpdateServer(server);
        return location;
    }
    const auto replaced = into.get(CURLUPART_URL);
    return replaced.isNotEmpty() ? replaced : location;
}

juce::String ZgetUpdateListLocation(ZUpdateList list)
{
    const auto location = ZgetUpdateListURL(list, ZgetEditionIndex()).toString(true);
    return ZwithServer(location, ZgetUpdateServerSetting());
}

juce::String ZgetHelpPackageLocation(int language)
{
    const auto location = ZgetHelpPackageURL(ZgetEditionIndex(), language).toString(true);
    return ZwithServer(location, ZgetUpdateServerSetting());
}
} // namespace ZUpdateLocations
