#include "ZURLCurlClientConnection.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "net/ZNetworkGuard.h"
#include "net/ZNetworkNames.h"
#include "net/ZNetworkTiming.h"
#include "platform/ZPlatformTime.h"
#include "platform/ZProcessSetup.h"

ZURLCurlClientConnection::ZURLCurlClientConnection()
    : juce::Thread(threadName), transfer("ZURLCurlClientConnection", &lock), multi(curl_multi_init())
{
    if (multi == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZURLCurlClientConnection::ZURLCurlClientConnection: Cannot create a curl multi handle");
        return;
    }
    exitWaker = std::make_unique<ExitWaker>(multi.get());
    addListener(exitWaker.get());
}

ZURLCurlClientConnection::~ZURLCurlClientConnection()
{
    ZstopBackgroundRequest();
    stopThread(ZgetNetworkTiming().threadStopLimitMs);
    if (exitWaker != nullptr)
        removeListener(exitWaker.get());

    const ZScopedLock sl(lock);
    if (inMulti && ! isThreadRunning())
        curl_multi_remove_handle(multi.get(), transfer.ZgetHandle());
    inMulti = false;
}

juce::String ZURLCurlClientConnection::ZsendRequest(const juce::String& url, const juce::String& method,
                                                    const juce::String& header, const juce::String& body, int& status,
                                                    int waitLimitMs)
{
    ZHTTPEasyTransfer::Request request;
    request.waitLimitMs = waitLimitMs;
    request.url = url;
    request.method = method;
    request.headers = header;
    request.body = body.toRawUTF8();
    request.bodySize = body.getNumBytesAsUTF8();
    return sendNow("ZsendRequest", std::move(request), status);
}

juce::String ZURLCurlClientConnection::ZsendBinaryRequest(const juce::String& url, const void* data, int size,
                                                          int& status)
{
    ZHTTPEasyTransfer::Request request;
    request.url = url;
    request.method = "POST";
    request.headers = "Content-Type: application/octet-stream";
    request.body = data;
    request.bodySize = data != nullptr && size > 0 ? size_t(size) : 0;
    return sendNow("ZsendBinaryRequest", std::move(request), status);
}

juce::String ZURLCurlClientConnection::sendNow(const char* operation, ZHTTPEasyTransfer::Request request, int& status)
{
    status = 400;
    // Held for the whole exchange: the program's synchronous requests go one after another, and a
    // background transfer cannot be started on the handle meanwhile. A caller with a wait limit
    // waits no longer for the other connections' requests than for its own.
    auto& connections = ZHTTPConnectionsLock();
    if (request.waitLimitMs > 0)
    {
        const auto deadline = ZmonotonicMilliseconds() + request.waitLimitMs;
        while (! connections.tryEnter())
        {
            if (ZmonotonicMilliseconds() >= deadline)
            {
                ZwriteLogString(ZLOG_WARNING,
                                juce::String("ZURLCurlClientConnection::") + operation
                                    + ": Other requests held the connections for the whole wait of "
                                    + juce::String(request.waitLimitMs) + " ms");
                return {};
            }
            juce::Thread::sleep(1);
        }
        request.waitLimitMs = (int) juce::jmax<std::int64_t>(1, deadline - ZmonotonicMilliseconds());
    }
    else
        connections.enter();
    const struct Release
    {
        ZCriticalSection& held;
        ~Release() { held.exit(); }
    } release { connections };
    const std::lock_guard<std::mutex> handleInUse(handleLock);
    {
        const ZScopedLock sl(lock);
        // The easy handle belongs to the background transfer while it runs.
        if (transfersRunning != 0 || inMulti)
            return {};
        request.credentials = credentials;
    }
    if (transfer.ZisCut())
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZURLCurlClientConnection::") + operation
                            + ": The connection was given up; not sent");
        return {};
    }
    request.wholeTextReply = true;
    if (! transfer.Zprepare(operation, request))
    {
        transfer.ZtakeReplyText();
        return {};
    }
    const auto result = transfer.Zperform(operation);
    peerRefused = ZHTTPEasyTransfer::ZisPeerRefusal(result);
    if (result != CURLE_OK)
    {
        transfer.ZtakeReplyText();
        return {};
    }

    const auto reply = transfer.ZtakeReplyText();
    const int code = transfer.ZgetResponseCode();
    status = code > 0 ? code : 400;
    return reply;
}

bool ZURLCurlClientConnection::ZsendBackgroundRequest(const juce::String& url, const juce::String& method,
                                                      const juce::String& header, const juce::String& body)
{
    const auto refuse = [](const char* why)
    {
        ZwriteLogString(ZLOG_WARNING, juce::String("ZURLCurlClientConnection::ZsendBackgroundRequest: ") + why);
        return false;
    };
    {
        const ZScopedLock sl(lock);
        // A listener of this connection (a driver script) runs on its thread, which cannot wait
        // for itself to end.
        if (streaming || (inMulti && juce::Thread::getCurrentThreadId() == getThreadId()))
            return refuse("A background transfer runs already");
    }
    // A transfer stopped a moment ago may still be leaving the thread's loop (woken, but not yet
    // run on a busy machine); the new one waits for it to end rather than being refused.
    if (! waitForThreadToExit(ZgetNetworkTiming().threadStopLimitMs))
        return refuse("The previous background transfer has not ended");

    // Not while a synchronous request of this connection uses the handle; those of other
    // connections need not end first.
    const std::lock_guard<std::mutex> handleInUse(handleLock);
    const ZScopedLock sl(lock);
    if (streaming || transfersRunning != 0 || inMulti || multi == nullptr)
        return refuse("A background transfer runs already");

    ZHTTPEasyTransfer::Request request;
    request.url = url;
    request.method = method;
    request.headers = header;
    request.body = body.toRawUTF8();
    request.bodySize = body.getNumBytesAsUTF8();
    request.bounded = false;
    request.credentials = credentials;
    if (! transfer.Zprepare("ZsendBackgroundRequest", request))
        return false;
    if (curl_multi_add_handle(multi.get(), transfer.ZgetHandle()) != CURLM_OK)
        return refuse("Cannot start the transfer");

    // Busy from here on, not from when the thread gets going, so that a synchronous request that
    // follows at once is refused instead of using the handle under the thread.
    inMulti = true;
    streaming = true;
    transfersRunning = 1;
    startThread();
    return true;
}

void ZURLCurlClientConnection::ZstopBackgroundRequest()
{
    {
        const ZScopedLock sl(lock);
        streaming = false;
    }
    if (multi != nullptr)
        curl_multi_wakeup(multi.get());
}

void ZURLCurlClientConnection::ExitWaker::exitSignalSent()
{
    curl_multi_wakeup(multi);
}

bool ZURLCurlClientConnection::ZisStreaming() const
{
    const ZScopedLock sl(lock);
    return streaming;
}

void ZURLCurlClientConnection::ZsetPassword(const juce::String& text)
{
    const ZScopedLock sl(lock);
    credentials = text.toStdString();
}

void ZURLCurlClientConnection::deliver(const juce::String& text)
{
    const int id = connectionID;
    const auto device = deviceID.load();
    listeners.ZcallLastToFirst(
        [&](ZURLConnectionListener& listener)
        {
            ZrunGuarded("ZURLCurlClientConnection::run: A listener failed on received data",
                        [&] { listener.ZHTTPAsyncMessageHandler(id, device, 0, text); });
        });
}

void ZURLCurlClientConnection::run()
{
    ZsetCurrentThreadSystemName(threadName);
    const int idleWaitMs = juce::jmax(1, ZgetNetworkTiming().httpStreamIdleWaitMs);
    CURLM* m = multi.get();
    for (;;)
    {
        int running = 0;
        // Without the lock: the write callback takes it for each piece.
        const auto performed = curl_multi_perform(m, &running);

        juce::String text;
        bool goOn = false;
        {
            const ZScopedLock sl(lock);
            transfersRunning = running;
            auto& bytes = transfer.ZgetReplyBytes();
            const auto whole =
                running != 0 ? ZHTTPEasyTransfer::ZcompleteUTF8Length(bytes.data(), bytes.size()) : bytes.size();
            if (whole > 0)
            {
                text = ZtextFromUTF8Bytes(bytes.data(), int(whole));
                bytes.erase(0, whole);
            }
            goOn = streaming && running != 0 && performed == CURLM_OK;
        }
        if (text.isNotEmpty())
            deliver(text);
        if (! goOn || threadShouldExit())
            break;
        // Bytes on the socket, a stop or the exit signal (curl_multi_wakeup) or a curl timer end
        // the wait early.
        curl_multi_poll(m, nullptr, 0, idleWaitMs, nullptr);
    }

    int left = 0;
    while (auto* message = curl_multi_info_read(m, &left))
        if (message->msg == CURLMSG_DONE)
        {
            peerRefused = ZHTTPEasyTransfer::ZisPeerRefusal(message->data.result);
            if (message->data.result != CURLE_OK)
                transfer.ZlogFailure("run", message->data.result);
        }

    const ZScopedLock sl(lock);
    curl_multi_remove_handle(m, transfer.ZgetHandle());
    transfer.ZgetReplyBytes() = {};
    inMulti = false;
    transfersRunning = 0;
    streaming = false;
}
