#include "ZSoftwareLoader.h"

#include "app/ZZipUtilities.h"
#include "net/ZHTTPEasyTransfer.h"
#include "net/detail/ZUpdateDownload.h"

#include <string>

namespace
{
constexpr const char* softwareLoaderLogName = "ZSoftwareLoader";
constexpr int softwareLoaderPauseMs = 500;

ZCriticalSection& softwareFolderLock()
{
    static ZCriticalSection lock;
    return lock;
}

juce::String& softwareFolderText()
{
    static juce::String folder;
    return folder;
}
} // namespace

void ZsetSoftwareDownloadFolder(const juce::String& folder)
{
    const ZScopedLock sl(softwareFolderLock());
    softwareFolderText() = folder;
}

juce::String ZgetSoftwareDownloadFolder()
{
    const ZScopedLock sl(softwareFolderLock());
    return softwareFolderText();
}

ZSoftwareLoader::ZSoftwareLoader() : juce::Thread(threadName), transfer(softwareLoaderLogName, nullptr)
{
    transfer.ZabortWhenThreadExits(this);
}

ZSoftwareLoader::~ZSoftwareLoader()
{
    ZUpdateDownload::ZstopDownloadThread(*this, transfer, softwareLoaderLogName);
}

bool ZSoftwareLoader::ZstartDownload(const juce::String& downloadURL)
{
    const ZScopedLock sl(lock);
    if (busy || threadShouldExit())
        return false;
    busy = true;
    url = downloadURL;
    folder = ZgetSoftwareDownloadFolder();
    // The previous run has told its listeners and paused; only its return is left.
    waitForThreadToExit(-1);
    startThread();
    return true;
}

void ZSoftwareLoader::ZaddListener(ZSoftwareLoaderListener* listener)
{
    listeners.Zadd(listener);
}

void ZSoftwareLoader::ZremoveListener(ZSoftwareLoaderListener* listener)
{
    listeners.Zremove(listener);
}

bool ZSoftwareLoader::ZisBusy() const
{
    const ZScopedLock sl(lock);
    return busy;
}

void ZSoftwareLoader::run()
{
    juce::String downloadURL, downloadFolder;
    {
        const ZScopedLock sl(lock);
        downloadURL = url;
        downloadFolder = folder;
    }
    const bool success = download(downloadURL, downloadFolder);
    listeners.ZcallLastToFirst([success](ZSoftwareLoaderListener& l) { l.ZsoftwareDownloaded(success); });
    wait(softwareLoaderPauseMs);
    const ZScopedLock sl(lock);
    busy = false;
}

bool ZSoftwareLoader::download(const juce::String& downloadURL, const juce::String& downloadFolder)
{
    if (threadShouldExit() || downloadFolder.isEmpty() || ! juce::File::isAbsolutePath(downloadFolder))
        return false;
    std::string bytes;
    if (! ZUpdateDownload::Zfetch(transfer, softwareLoaderLogName, "run", downloadURL, bytes)
        || ! ZUtility::ZisZipData(bytes.data(), bytes.size()))
        return false;
    const juce::File target(downloadFolder);
    return target.createDirectory() && ZUtility::ZunzipDataToFolder(bytes.data(), bytes.size(), target);
}
