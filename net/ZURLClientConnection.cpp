#include "ZURLClientConnection.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "net/ZNetworkGuard.h"
#include "net/ZNetworkTiming.h"

#include <algorithm>
#include <limits>

namespace
{
/** The first element of the array under key in a JSON object; null when there is none. Looks the
    key up without making a pooled identifier of a text that came from outside. */
const juce::var* firstElementUnderKey(const juce::var& reply, const juce::String& key)
{
    auto* object = reply.getDynamicObject();
    if (object == nullptr)
        return nullptr;
    for (const auto& property : object->getProperties())
        if (property.name.toString() == key)
        {
            const auto* array = property.value.getArray();
            return array != nullptr && ! array->isEmpty() ? &array->getReference(0) : nullptr;
        }
    return nullptr;
}
} // namespace

ZURLClientConnection::ZURLClientConnection()
    : juce::Thread("URL Connection Thread"), synchronousTransfer("ZURLClientConnection", nullptr),
      threadTransfer("ZURLClientConnection", nullptr)
{
    threadTransfer.ZabortWhenThreadExits(this);
}

ZURLClientConnection::~ZURLClientConnection()
{
    ZstopConnection();
    stopThread(ZgetNetworkTiming().threadStopLimitMs);
}

juce::String ZURLClientConnection::ZsendRequest(const juce::String& url, const juce::String& command,
                                                const juce::String& headers, const juce::String& postData, int& status,
                                                bool& jsonFlag, int waitLimitMs)
{
    const ZScopedLock sl(synchronousLock);
    return exchange(synchronousTransfer, "ZsendRequest", { url, false, command, headers, postData, waitLimitMs }, true,
                    status, jsonFlag);
}

juce::String ZURLClientConnection::ZsendGetRequest(const juce::String& url, int& status, bool& jsonFlag,
                                                   int waitLimitMs)
{
    const ZScopedLock sl(synchronousLock);
    return exchange(synchronousTransfer, "ZsendGetRequest", { url, true, {}, {}, {}, waitLimitMs }, true, status,
                    jsonFlag);
}

bool ZURLClientConnection::ZsendBackgroundRequest(const juce::String& url, const juce::String& command,
                                                  const juce::String& headers, const juce::String& postData)
{
    return queue({ url, false, command, headers, postData });
}

bool ZURLClientConnection::ZsendBackgroundGetRequest(const juce::String& url)
{
    return queue({ url, true, {}, {}, {} });
}

bool ZURLClientConnection::queue(Pending request)
{
    {
        const ZScopedLock sl(lock);
        if (request.url == urlInHand
            || std::any_of(pending.begin(), pending.end(), [&](const Pending& p) { return p.url == request.url; }))
            return false;
        pending.push_back(std::move(request));
        if (running)
            return true;
        running = true; // this caller starts the thread
    }
    // A thread that has just found the queue empty may still be on its way out.
    if (! waitForThreadToExit(ZgetNetworkTiming().threadStopLimitMs))
        ZwriteLog(ZLOG_ERROR, "ZURLClientConnection::ZsendBackgroundRequest: The previous thread has not ended");
    startThread();
    return true;
}

void ZURLClientConnection::ZstopConnection()
{
    const ZScopedLock sl(lock);
    running = false;
}

void ZURLClientConnection::run()
{
    for (;;)
    {
        Pending request;
        {
            const ZScopedLock sl(lock);
            if (! running || pending.empty() || threadShouldExit())
            {
                running = false;
                urlInHand = {};
                return;
            }
            request = std::move(pending.front());
            pending.pop_front();
            urlInHand = request.url;
        }

        int status = 0;
        bool jsonFlag = false;
        const auto reply = exchange(threadTransfer, "run", request, false, status, jsonFlag);
        {
            const ZScopedLock sl(lock);
            urlInHand = {};
        }

        const int id = connectionID;
        listeners.ZcallLastToFirst(
            [&](ZURLConnectionListener& listener)
            {
                ZrunGuarded("ZURLClientConnection::run: A listener failed on a completed request",
                            [&]
                            {
                                bool flag = jsonFlag;
                                listener.ZURLCompleted(id, 0, request.url, request.isGet, status, flag, reply);
                            });
            });
        wait(50);
    }
}

juce::String ZURLClientConnection::exchange(ZHTTPEasyTransfer& transfer, const char* operation, const Pending& request,
                                            bool intoSynchronousValue, int& status, bool& jsonFlag)
{
    status = 0;
    jsonFlag = false;

    ZHTTPEasyTransfer::Request r;
    r.url = request.url;
    r.waitLimitMs = request.waitLimitMs;
    const auto body = request.postData.toStdString();
    if (! request.isGet)
    {
        r.method = request.command.isNotEmpty() ? request.command : juce::String("POST");
        r.headers = request.headers;
        r.body = body.data();
        r.bodySize = body.size();
    }
    r.wholeTextReply = true;
    if (! transfer.Zprepare(operation, r) || transfer.Zperform(operation) != CURLE_OK)
    {
        transfer.ZtakeReplyText();
        return {};
    }

    status = transfer.ZgetResponseCode();
    const auto reply = transfer.ZtakeReplyText();
    if (reply.isEmpty())
        return reply;

    juce::var value;
    jsonFlag = ZreadJSONReply(reply, value);
    // A reply that does not parse leaves the previous value readable: a device that answers one
    // request with an error page must not take away what the script read before.
    if (! jsonFlag)
        return reply;
    const ZScopedLock sl(lock);
    (intoSynchronousValue ? synchronousValue : backgroundValue) = std::move(value);
    return reply;
}

bool ZURLClientConnection::ZreadJSONReply(const juce::String& reply, juce::var& value)
{
    value = juce::var();
    const auto result = ZparseJSON(ZunquoteText(reply), value);
    if (result.failed() || ! (value.isObject() || value.isArray()))
    {
        value = juce::var();
        return false;
    }
    return true;
}

juce::var ZURLClientConnection::valueFor(bool synchronous) const
{
    // A copy shares the parsed object, which is never changed once stored: a new reply replaces
    // the whole value, so the copy can be read without the lock.
    const ZScopedLock sl(lock);
    return synchronous ? synchronousValue : backgroundValue;
}

bool ZURLClientConnection::ZgetDoubleOf(const juce::var& reply, const juce::String& key, double& value)
{
    value = 0.0;
    const auto* element = firstElementUnderKey(reply, key);
    if (element == nullptr || ! element->isDouble())
        return false;
    value = double(*element);
    return true;
}

bool ZURLClientConnection::ZgetIntegerOf(const juce::var& reply, const juce::String& key, int& value)
{
    value = 0;
    const auto* element = firstElementUnderKey(reply, key);
    if (element == nullptr)
        return false;
    // The JSON reader keeps integers from -2^31 on as 64-bit values.
    if (element->isInt64())
    {
        const auto wide = juce::int64(*element);
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            return false;
        value = int(wide);
        return true;
    }
    if (! element->isInt())
        return false;
    value = int(*element);
    return true;
}

bool ZURLClientConnection::ZgetStringOf(const juce::var& reply, const juce::String& key, juce::String& value)
{
    value = {};
    const auto* element = firstElementUnderKey(reply, key);
    if (element == nullptr || ! element->isString())
        return false;
    value = element->toString();
    return true;
}

bool ZURLClientConnection::ZjsonGetDouble(const juce::String& key, bool flag, double& value) const
{
    return ZgetDoubleOf(valueFor(flag), key, value);
}

bool ZURLClientConnection::ZjsonGetInteger(const juce::String& key, bool flag, int& value) const
{
    return ZgetIntegerOf(valueFor(flag), key, value);
}

bool ZURLClientConnection::ZjsonGetString(const juce::String& key, bool flag, juce::String& value) const
{
    // Text values are read the other way round: flag true selects the background reply.
    return ZgetStringOf(valueFor(! flag), key, value);
}
