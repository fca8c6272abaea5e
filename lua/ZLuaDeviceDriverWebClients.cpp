#include "lua/ZLuaDeviceDriverProcessor.h"

#include "lua/detail/ZLuaDriverWebClient.h"

// The web clients of a driver script. Every operation takes ZLuaGlobalLock (again: the script
// holds it already), which guards the client tables and id pools; the connections take the curl
// lock or their own lock only inside their calls, after it.

namespace
{
juce::String webClientFailure(const char* text, juce::uint32 clientId)
{
    return juce::String(text) + juce::String(clientId) + "\n";
}

/** A synchronous request is made while every script of the program waits for ZLuaGlobalLock, so
    it waits at most what the calling script may still wait. None left: the log text. */
juce::String noWaitLeft(const char* function, juce::uint32 clientId, int waitLimitMs)
{
    if (waitLimitMs > 0)
        return {};
    return juce::String(function) + ": Not sent: this call has used up its wait for replies and sleeps. Client ID : "
        + juce::String(clientId) + "\n";
}
} // namespace

juce::uint32 ZLuaDeviceDriverProcessor::addWebClient(std::unique_ptr<WebClient> client)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    deleteRetiredWebClients();
    const bool isURL = client->url != nullptr;
    auto& ids = isURL ? urlClientIDs : httpClientIDs;
    const auto id = ids.ZgetNextID(client.get());
    if (id == 0)
        return 0;
    client->setID(id);
    client->attach();
    (isURL ? urlClients : httpClients)[id] = std::move(client);
    return id;
}

bool ZLuaDeviceDriverProcessor::closeWebClient(std::map<juce::uint32, std::unique_ptr<WebClient>>& clients,
                                               ZUnique32BitID& ids, juce::uint32 clientId, const char* failureText)
{
    std::unique_ptr<WebClient> closing;
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        deleteRetiredWebClients();
        const auto found = clients.find(clientId);
        if (found == clients.end())
        {
            ZaddLogText(webClientFailure(failureText, clientId));
            return false;
        }
        closing = std::move(found->second);
        clients.erase(found);
        ids.ZremoveID(clientId);
    }
    retireWebClient(std::move(closing));
    return true;
}

void ZLuaDeviceDriverProcessor::retireWebClient(std::unique_ptr<WebClient> client)
{
    if (client == nullptr)
        return;
    client->detach();
    // A script that closes a client from that client's reply callback runs on the client's thread,
    // which cannot wait for its own end: the client goes with the next setup, close or stop.
    if (juce::Thread::getCurrentThread() == &client->thread())
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        retiredClients.push_back(std::move(client));
        return;
    }
    client.reset();
}

void ZLuaDeviceDriverProcessor::deleteRetiredWebClients()
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* const current = juce::Thread::getCurrentThread();
    for (auto it = retiredClients.begin(); it != retiredClients.end();)
    {
        if (&(*it)->thread() == current)
            ++it;
        else
            it = retiredClients.erase(it);
    }
}

void ZLuaDeviceDriverProcessor::closeAllWebClients()
{
    std::vector<std::unique_ptr<WebClient>> closing;
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        for (auto* clients : { &urlClients, &httpClients })
        {
            for (auto& entry : *clients)
            {
                entry.second->open = false;
                closing.push_back(std::move(entry.second));
            }
            clients->clear();
        }
        urlClientIDs.ZremoveAllIDs();
        httpClientIDs.ZremoveAllIDs();
        auto* const current = juce::Thread::getCurrentThread();
        for (auto it = retiredClients.begin(); it != retiredClients.end();)
        {
            if (&(*it)->thread() == current)
            {
                ++it;
                continue;
            }
            closing.push_back(std::move(*it));
            it = retiredClients.erase(it);
        }
    }
    // Outside ZLuaGlobalLock: the other drivers' scripts go on while these threads end.
    for (auto& client : closing)
        retireWebClient(std::move(client));
}

ZURLClientConnection* ZLuaDeviceDriverProcessor::findURLClient(juce::uint32 clientId, const char* failureText)
{
    const auto found = urlClients.find(clientId);
    if (found != urlClients.end())
        return found->second->url.get();
    ZaddLogText(webClientFailure(failureText, clientId));
    return nullptr;
}

ZURLCurlClientConnection* ZLuaDeviceDriverProcessor::findHTTPClient(juce::uint32 clientId, const char* failureText)
{
    const auto found = httpClients.find(clientId);
    if (found != httpClients.end())
        return found->second->http.get();
    ZaddLogText(webClientFailure(failureText, clientId));
    return nullptr;
}

//==============================================================================
juce::uint32 ZLuaDeviceDriverProcessor::ZURLClientSetup()
{
    // Refused before the connection is made: its handles cost descriptors already.
    const ZScopedLock lock(ZLuaGlobalLock());
    if (refuseBeyondCap(TransportKind::webClient, "ZURLClientSetup"))
        return 0;
    return addWebClient(std::make_unique<WebClient>(*this, std::make_unique<ZURLClientConnection>()));
}

bool ZLuaDeviceDriverProcessor::ZURLClientClose(juce::uint32 clientId)
{
    return closeWebClient(urlClients, urlClientIDs, clientId, "ZURLClientClose: Error cannot find client ID : ");
}

juce::String ZLuaDeviceDriverProcessor::ZURLSendGetRequest(juce::uint32 clientId, const juce::String& url, int& status,
                                                           bool& isJSON, int waitLimitMs)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    status = 400;
    isJSON = false;
    auto* client =
        findURLClient(clientId, "ZLuaDeviceDriverProcessor::ZURLSendGetRequest: Error cannot find client ID : ");
    if (client == nullptr)
        return {};
    status = 0;
    if (const auto refusal = noWaitLeft("ZURLSendGetRequest", clientId, waitLimitMs); refusal.isNotEmpty())
    {
        ZaddLogText(refusal);
        return {};
    }
    const auto reply = client->ZsendGetRequest(url, status, isJSON, waitLimitMs);
    if (reply.isNotEmpty() && ! isJSON)
        ZaddLogText(webClientFailure("ZURLSendGetRequest: The reply is not JSON; the client's document stays as it "
                                     "was. Client ID : ",
                                     clientId));
    return reply;
}

juce::String ZLuaDeviceDriverProcessor::ZURLSendRequest(juce::uint32 clientId, const juce::String& url,
                                                        const juce::String& method, const juce::String& headers,
                                                        const juce::String& body, int& status, bool& isJSON,
                                                        int waitLimitMs)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    status = 400;
    isJSON = false;
    auto* client =
        findURLClient(clientId, "ZLuaDeviceDriverProcessor::ZURLSendRequest: Error cannot find client ID : ");
    if (client == nullptr)
        return {};
    status = 0;
    if (const auto refusal = noWaitLeft("ZURLSendRequest", clientId, waitLimitMs); refusal.isNotEmpty())
    {
        ZaddLogText(refusal);
        return {};
    }
    // An empty method is a POST: the connection never sends a request line without a verb.
    const auto reply = client->ZsendRequest(url, method, headers, body, status, isJSON, waitLimitMs);
    if (reply.isNotEmpty() && ! isJSON)
        ZaddLogText(webClientFailure(
            "ZURLSendRequest: The reply is not JSON; the client's document stays as it was. Client ID : ", clientId));
    return reply;
}

bool ZLuaDeviceDriverProcessor::ZURLSendBackgroundGetRequest(juce::uint32 clientId, const juce::String& url)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* client = findURLClient(
        clientId, "ZLuaDeviceDriverProcessor::ZURLSendBackgroundGetRequest: Error cannot find client ID : ");
    return client != nullptr && client->ZsendBackgroundGetRequest(url);
}

bool ZLuaDeviceDriverProcessor::ZURLSendBackgroundRequest(juce::uint32 clientId, const juce::String& url,
                                                          const juce::String& method, const juce::String& headers,
                                                          const juce::String& body)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* client =
        findURLClient(clientId, "ZLuaDeviceDriverProcessor::ZURLSendBackgroundRequest: Error cannot find client ID : ");
    return client != nullptr && client->ZsendBackgroundRequest(url, method, headers, body);
}

// The connection's getters choose their document with a flag that reads the other way round for
// text; the script wants the background reply's document exactly while a reply callback runs.
bool ZLuaDeviceDriverProcessor::ZURLJsonGetString(juce::uint32 clientId, const juce::String& key, juce::String& value)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    value = {};
    auto* client = findURLClient(clientId, "ZURLJsonGetString: Error cannot find client ID : ");
    return client != nullptr && client->ZjsonGetString(key, inReplyCallback.load(), value);
}

bool ZLuaDeviceDriverProcessor::ZURLJsonGetInteger(juce::uint32 clientId, const juce::String& key, int& value)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    value = 0;
    auto* client = findURLClient(clientId, "ZURLJsonGetInteger: Error cannot find client ID : ");
    return client != nullptr && client->ZjsonGetInteger(key, ! inReplyCallback.load(), value);
}

bool ZLuaDeviceDriverProcessor::ZURLJsonGetDouble(juce::uint32 clientId, const juce::String& key, double& value)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    value = 0;
    auto* client = findURLClient(clientId, "ZURLJsonGetDouble: Error cannot find client ID : ");
    return client != nullptr && client->ZjsonGetDouble(key, ! inReplyCallback.load(), value);
}

//==============================================================================
juce::uint32 ZLuaDeviceDriverProcessor::ZHTTPClientSetup()
{
    const ZScopedLock lock(ZLuaGlobalLock());
    if (refuseBeyondCap(TransportKind::webClient, "ZHTTPClientSetup"))
        return 0;
    return addWebClient(std::make_unique<WebClient>(*this, std::make_unique<ZURLCurlClientConnection>()));
}

bool ZLuaDeviceDriverProcessor::ZHTTPClientClose(juce::uint32 clientId)
{
    return closeWebClient(httpClients, httpClientIDs, clientId, "ZHTTLClientClose: Error cannot find client ID : ");
}

bool ZLuaDeviceDriverProcessor::ZHTTPClientSetPassword(juce::uint32 clientId, const juce::String& credentials)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* client = findHTTPClient(
        clientId,
        "ZLuaDeviceDriverProcessor::ZHTTPClientSetPassword: Error detected null URL client object for client ID : ");
    if (client == nullptr)
        return false;
    client->ZsetPassword(credentials);
    return true;
}

juce::String ZLuaDeviceDriverProcessor::ZHTTPSendRequest(juce::uint32 clientId, const juce::String& url,
                                                         const juce::String& method, const juce::String& header,
                                                         const juce::String& body, int& status, int waitLimitMs)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    status = 400;
    auto* client =
        findHTTPClient(clientId, "ZLuaDeviceDriverProcessor::ZHTTPSendRequest: Error cannot find client ID : ");
    if (client == nullptr)
        return {};
    if (const auto refusal = noWaitLeft("ZHTTPSendRequest", clientId, waitLimitMs); refusal.isNotEmpty())
    {
        ZaddLogText(refusal);
        return {};
    }
    return client->ZsendRequest(url, method, header, body, status, waitLimitMs);
}

bool ZLuaDeviceDriverProcessor::ZHTTPSendAsyncRequest(juce::uint32 clientId, const juce::String& url,
                                                      const juce::String& method, const juce::String& header,
                                                      const juce::String& body)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* client = findHTTPClient(
        clientId,
        "ZLuaDeviceDriverProcessor::ZHTTPSendAsyncRequest: Error detected null URL client object for client ID : ");
    return client != nullptr && client->ZsendBackgroundRequest(url, method, header, body);
}
