#include "ZUpdateDownload.h"

#include "app/ZLog.h"
#include "net/ZNetworkTiming.h"

#include <curl/curl.h>

namespace ZUpdateDownload
{
void ZstopDownloadThread(juce::Thread& thread, ZHTTPEasyTransfer& transfer, const char* logName)
{
    thread.signalThreadShouldExit();
    transfer.ZcutTransfers();
    thread.notify();
    if (thread.waitForThreadToExit(ZgetNetworkTiming().threadStopLimitMs))
        return;
    ZwriteLogString(ZLOG_ERROR,
                    juce::String(logName) + "::~" + logName + ": The thread \"" + thread.getThreadName()
                        + "\" did not end in time; waiting for it");
    thread.waitForThreadToExit(-1);
}

bool ZisSecureURL(const juce::String& url)
{
    return url.trimStart().startsWithIgnoreCase("https://");
}

juce::String ZurlForLog(const juce::String& url)
{
    juce::String shown;
    if (CURLU* parts = curl_url())
    {
        if (curl_url_set(parts, CURLUPART_URL, url.toRawUTF8(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
        {
            curl_url_set(parts, CURLUPART_USER, nullptr, 0);
            curl_url_set(parts, CURLUPART_PASSWORD, nullptr, 0);
            curl_url_set(parts, CURLUPART_OPTIONS, nullptr, 0);
            curl_url_set(parts, CURLUPART_QUERY, nullptr, 0);
            curl_url_set(parts, CURLUPART_FRAGMENT, nullptr, 0);
            char* text = nullptr;
            if (curl_url_get(parts, CURLUPART_URL, &text, 0) == CURLUE_OK)
                shown = juce::String::fromUTF8(text);
            curl_free(text);
        }
        curl_url_cleanup(parts);
    }
    // Text that does not parse as a URL is shown only up to anything that may hold a user part.
    return shown.isNotEmpty() ? shown : url.upToFirstOccurrenceOf("@", false, false).substring(0, 80);
}

bool Zfetch(ZHTTPEasyTransfer& transfer, const char* logName, const char* operation, const juce::String& url,
            std::string& bytes)
{
    bytes.clear();
    const auto prefix = juce::String(logName) + "::" + operation + ": ";
    if (! ZisSecureURL(url))
    {
        ZwriteLogString(ZLOG_ERROR, prefix + "Refused the download of " + ZurlForLog(url) + ": only https is allowed");
        return false;
    }

    ZHTTPEasyTransfer::Request request;
    request.url = url.trim();
    if (! transfer.Zprepare(operation, request) || transfer.Zperform(operation) != CURLE_OK)
    {
        transfer.ZgetReplyBytes().clear();
        return false;
    }

    const int status = transfer.ZgetResponseCode();
    bytes.swap(transfer.ZgetReplyBytes());
    transfer.ZgetReplyBytes() = {};
    if (status < 200 || status > 299)
    {
        ZwriteLogString(ZLOG_ERROR, prefix + "The server answered " + juce::String(status) + " for " + ZurlForLog(url));
        bytes = {};
        return false;
    }
    if (bytes.empty())
    {
        ZwriteLogString(ZLOG_ERROR, prefix + "The server answered nothing for " + ZurlForLog(url));
        return false;
    }
    return true;
}
} // namespace ZUpdateDownload
