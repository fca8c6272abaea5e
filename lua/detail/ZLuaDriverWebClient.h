#pragma once

#include "lua/ZLuaDeviceDriverProcessor.h"
#include "net/ZURLClientConnection.h"
#include "net/ZURLConnectionListener.h"
#include "net/ZURLCurlClientConnection.h"

#include <atomic>
#include <memory>

/** One URL or HTTP client of a driver script and the processor's listener on it. The flag open
    lets a thread of the client that waits for ZLuaGlobalLock give up once the client closes: the
    closer usually holds that lock (it is the script) and then waits for the thread. */
class ZLuaDeviceDriverProcessor::WebClient final : public ZURLConnectionListener
{
public:
    WebClient(ZLuaDeviceDriverProcessor& processor, std::unique_ptr<ZURLClientConnection> connection)
        : owner(processor), url(std::move(connection))
    {
    }

    WebClient(ZLuaDeviceDriverProcessor& processor, std::unique_ptr<ZURLCurlClientConnection> connection)
        : owner(processor), http(std::move(connection))
    {
    }

    /** Stops listening first, so that no reply reaches a processor that is going. */
    ~WebClient() override { detach(); }

    /** The client's own thread. */
    juce::Thread& thread() const
    {
        return url != nullptr ? static_cast<juce::Thread&>(*url) : static_cast<juce::Thread&>(*http);
    }

    void setID(juce::uint32 clientId)
    {
        id = clientId;
        if (url != nullptr)
            url->ZsetConnectionID((int) clientId);
        else
            http->ZsetConnectionID((int) clientId);
    }

    void attach()
    {
        if (url != nullptr)
            url->ZaddListener(this);
        else
            http->ZaddListener(this);
    }

    /** No reply is handed on once this returns (or, on the client's own thread, from now on). */
    void detach()
    {
        open = false;
        if (url != nullptr)
        {
            url->ZstopConnection();
            url->ZremoveListener(this);
        }
        if (http != nullptr)
        {
            http->ZstopBackgroundRequest();
            http->ZremoveListener(this);
        }
    }

    void ZURLCompleted(int, juce::int64, const juce::String&, bool, int status, bool& jsonFlag,
                       const juce::String& reply) override
    {
        owner.deliverURLReply(id, status, jsonFlag, reply, &open);
    }

    void ZHTTPAsyncMessageHandler(int, juce::int64, int, const juce::String& text) override
    {
        // The script sees 0 as the third argument of every piece.
        owner.deliverHTTPReply(id, text, 0, &open);
    }

    ZLuaDeviceDriverProcessor& owner;
    juce::uint32 id = 0;
    std::atomic<bool> open { true };
    const std::unique_ptr<ZURLClientConnection> url;
    const std::unique_ptr<ZURLCurlClientConnection> http;

    JUCE_DECLARE_NON_COPYABLE(WebClient)
};
