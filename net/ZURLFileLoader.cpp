#include "ZURLFileLoader.h"

#include "app/ZZipUtilities.h"
#include "net/ZHTTPEasyTransfer.h"
#include "net/detail/ZUpdateDownload.h"
#include "platform/ZSafeFileWriter.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* loaderLogName = "ZURLFileLoader";
constexpr int loaderPauseMs = 500;

/** Writes a file target: only zip data for a ".zip" name, the parent folder made when missing, the
    old file replaced by rename. */
bool writeLoaderTarget(const juce::String& target, const std::string& bytes)
{
    if (target.isEmpty() || ! juce::File::isAbsolutePath(target))
        return false;
    if (target.endsWithIgnoreCase(".zip") && ! ZUtility::ZisZipData(bytes.data(), bytes.size()))
        return false;
    const juce::File file(target);
    if (file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return false;
    return ZwriteFileSafely(file, bytes.data(), bytes.size());
}
} // namespace

ZURLFileLoader::ZURLFileLoader() : juce::Thread(threadName), transfer(loaderLogName, nullptr)
{
    transfer.ZabortWhenThreadExits(this);
}

ZURLFileLoader::~ZURLFileLoader()
{
    ZUpdateDownload::ZstopDownloadThread(*this, transfer, loaderLogName);

    // The thread ended early: what it did not serve still gets its one answer.
    std::map<juce::String, Request> unserved;
    {
        const ZScopedLock sl(queueLock);
        unserved.swap(queue);
        serving = false;
    }
    for (const auto& entry : unserved)
        listeners.ZcallLastToFirst([&](ZURLFileLoaderListener& l) { l.ZfileDownloaded(entry.first, false); });
}

bool ZURLFileLoader::ZaddRequest(const juce::String& target, const juce::String& folder, const juce::String& url,
                                 bool unzip)
{
    const ZScopedLock sl(queueLock);
    return queue.emplace(target, Request { folder, url, unzip }).second;
}

void ZURLFileLoader::ZstartLoading()
{
    const ZScopedLock sl(queueLock);
    if (serving || threadShouldExit())
        return;
    serving = true;
    // A thread that cleared `serving` only has its return left; it holds no lock meanwhile.
    waitForThreadToExit(-1);
    startThread();
}

void ZURLFileLoader::ZaddListener(ZURLFileLoaderListener* listener)
{
    listeners.Zadd(listener);
}

void ZURLFileLoader::ZremoveListener(ZURLFileLoaderListener* listener)
{
    listeners.Zremove(listener);
}

int ZURLFileLoader::ZgetQueuedCount() const
{
    const ZScopedLock sl(queueLock);
    return int(queue.size());
}

bool ZURLFileLoader::ZisLoading() const
{
    const ZScopedLock sl(queueLock);
    return serving;
}

void ZURLFileLoader::run()
{
    for (;;)
    {
        juce::String target;
        Request request;
        {
            const ZScopedLock sl(queueLock);
            if (queue.empty() || threadShouldExit())
            {
                serving = false;
                return;
            }
            auto first = queue.begin();
            target = first->first;
            request = first->second;
            queue.erase(first);
        }

        const bool success = serve(target, request);
        listeners.ZcallLastToFirst([&](ZURLFileLoaderListener& l) { l.ZfileDownloaded(target, success); });
        wait(loaderPauseMs);
    }
}

bool ZURLFileLoader::serve(const juce::String& target, const Request& request)
{
    if (threadShouldExit())
        return false;
    std::string bytes;
    if (! ZUpdateDownload::Zfetch(transfer, loaderLogName, "run", request.url, bytes))
        return false;
    if (! request.unzip)
        return writeLoaderTarget(target, bytes);
    if (! ZUtility::ZisZipData(bytes.data(), bytes.size()) || request.folder.isEmpty()
        || ! juce::File::isAbsolutePath(request.folder))
        return false;
    const juce::File folder(request.folder);
    return folder.createDirectory() && ZUtility::ZunzipDataToFolder(bytes.data(), bytes.size(), folder);
}
