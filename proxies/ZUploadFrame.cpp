#include "proxies/ZUploadFrame.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "proxies/ZProxyThrottle.h"
#include "proxies/ZQuarvineDeviceProxies.h"

//==============================================================================
juce::String ZUploadedImageHashes::ZgetHash(const juce::String& key) const
{
    const ZScopedLock sl(lock);
    const auto found = hashes.find(key);
    return found != hashes.end() ? found->second : juce::String();
}

void ZUploadedImageHashes::ZsetHash(const juce::String& key, const juce::String& wholeImageHash)
{
    const ZScopedLock sl(lock);
    hashes[key] = wholeImageHash;
}

void ZUploadedImageHashes::Zclear()
{
    const ZScopedLock sl(lock);
    hashes.clear();
}

//==============================================================================
namespace
{
/** A Quarvine-family proxy as an upload target. */
class QuarvineUploadTarget final : public ZUploadTarget
{
public:
    explicit QuarvineUploadTarget(ZQuarvineDeviceProxy& p) : proxy(p) {}
    ZDeviceProxy& ZgetUploadProxy() override { return proxy; }
    void ZclearTransferAbort() override { proxy.ZclearTransferAbort(); }
    bool ZisTransferAborted() const override { return proxy.ZisTransferAborted(); }
    void ZupdateUploadProgress(double fraction, const juce::String& text) override
    {
        proxy.ZupdateUploadProgress(fraction, text);
    }
    void ZsetLoadFailed(bool failed) override { proxy.ZsetLoadFailed(failed); }
    void ZrefreshStatusWord2() override { proxy.ZupdateStatusWord2(); }

private:
    ZQuarvineDeviceProxy& proxy;
};
} // namespace

ZUploadFrame::ZUploadFrame(ZQuarvineDeviceProxy& proxyToUse, const juce::String& logNameToUse,
                           const juce::String& uploadNameToUse)
    : quarvineTarget(std::make_unique<QuarvineUploadTarget>(proxyToUse)), target(*quarvineTarget),
      proxy(target.ZgetUploadProxy()), logName(logNameToUse), uploadName(uploadNameToUse)
{
    start();
}

ZUploadFrame::ZUploadFrame(ZUploadTarget& targetToUse, const juce::String& logNameToUse,
                           const juce::String& uploadNameToUse)
    : target(targetToUse), proxy(target.ZgetUploadProxy()), logName(logNameToUse), uploadName(uploadNameToUse)
{
    start();
}

void ZUploadFrame::start()
{
    // An abort asked for while no upload ran is refused by ZabortTransfer, so a stale one cannot be
    // here; clearing before the upload shows as active keeps an abort that comes after it.
    target.ZclearTransferAbort();
    proxy.ZsetUploadActive(true);
    target.ZrefreshStatusWord2();
    target.ZupdateUploadProgress(0.0, uploadName);
}

ZUploadFrame::~ZUploadFrame()
{
    Zfinish();
}

bool ZUploadFrame::ZshouldStop() const
{
    return proxy.ZisAborting() || target.ZisTransferAborted();
}

bool ZUploadFrame::ZcanGoOn() const
{
    return ! failed && ! ZshouldStop();
}

void ZUploadFrame::stopped()
{
    Zfail(proxy.ZisAborting() ? "Upload stopped: the device is being removed" : "Upload aborted");
}

bool ZUploadFrame::ZtakeThrottlePlace(ZProxyThrottle& throttleToUse)
{
    if (! ZcanGoOn())
    {
        if (! failed)
            stopped();
        return false;
    }
    jassert(throttle == nullptr);
    if (! throttleToUse.ZtakePlace([this] { return ZshouldStop(); }))
    {
        stopped();
        return false;
    }
    throttle = &throttleToUse;
    return true;
}

bool ZUploadFrame::ZrunPiece(const juce::String& text, const std::function<bool()>& piece)
{
    if (failed)
        return false;
    if (ZshouldStop())
    {
        stopped();
        return false;
    }
    ++piecesRun;
    if (piece())
        return true;
    // A piece that a stop cut short (between two segments of one load) failed because of the stop.
    if (ZshouldStop())
    {
        stopped();
        return false;
    }
    return Zfail(text);
}

bool ZUploadFrame::Zfail(const juce::String& text)
{
    if (! failed)
    {
        failed = true;
        failureText = text + " (" + uploadName + ")";
        const auto* identity = proxy.ZgetDeviceIdentity();
        ZwriteLogString(ZLOG_ERROR,
                        logName + "->ZperformRemoteCommand: " + failureText + ", device "
                            + (identity != nullptr ? identity->ZgetMacText() : juce::String("-")));
    }
    return false;
}

bool ZUploadFrame::ZreadWholeFile(const juce::File& file, juce::MemoryBlock& bytes)
{
    bytes.reset();
    if (! file.existsAsFile() || ! file.loadFileAsData(bytes) || bytes.isEmpty())
    {
        bytes.reset();
        return Zfail("Cannot read the file " + file.getFullPathName());
    }
    return true;
}

bool ZUploadFrame::Zfinish()
{
    if (finished)
        return result;
    finished = true;
    // Nothing failed and nothing was cut short: a stop asked for after the last piece finds the
    // upload complete.
    result = ! failed;

    if (throttle != nullptr)
        std::exchange(throttle, nullptr)->ZgivePlace();

    if (result)
        target.ZupdateUploadProgress(1.0, uploadName);
    target.ZsetLoadFailed(! result);
    proxy.ZsetState(result ? ZDeviceProxy::stateReady : ZDeviceProxy::stateTCPError);
    proxy.ZsetUploadActive(false);
    target.ZclearTransferAbort();
    target.ZrefreshStatusWord2();
    proxy.ZsendActionCode(ZDeviceProxy::actionStateChanged);
    proxy.ZsendActionCode(ZQuarvineDeviceProxy::actionUploadProgress);
    return result;
}

void ZUploadFrame::ZsendWebFiles(const juce::StringArray& sources, const juce::StringArray& targets,
                                 const juce::StringArray& resources, const juce::StringArray& resourceTargets,
                                 const ZQuarvinePanelImageConfig* images,
                                 const std::function<void(const juce::String&, const void*, size_t)>& send)
{
    // Each file is read whole only when its turn comes, so a long list holds one file at a time.
    for (int i = 0; i < juce::jmin(sources.size(), targets.size()) && ZcanGoOn(); ++i)
    {
        juce::MemoryBlock bytes;
        if (ZreadWholeFile(juce::File(sources[i]), bytes))
            send(targets[i], bytes.getData(), bytes.getSize());
    }
    for (int i = 0; i < juce::jmin(resources.size(), resourceTargets.size()) && ZcanGoOn(); ++i)
    {
        int size = 0;
        const auto* data = ZgetNamedResource(ZtoResourceName(resources[i]).toRawUTF8(), size);
        if (data == nullptr || size <= 0)
            Zfail("No embedded web file " + resources[i]);
        else
            send(resourceTargets[i], data, (size_t) size);
    }
    if (images == nullptr)
        return;
    const auto pictures = images->ZgetImages();
    for (int i = 0; i < pictures.size() && ZcanGoOn(); ++i)
    {
        const auto& block = pictures.getObjectPointerUnchecked(i)->data;
        send("PanelImage_" + juce::String(i + 1) + ".img", block.getData(), block.getSize());
    }
}
