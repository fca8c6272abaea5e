#pragma once

#include "dspdata/ZUnique32BitID.h"
#include "net/ZConcurrentListenerList.h"
#include "net/ZLuaNetworkListener.h"
#include "net/ZTCPServer.h"

#include <limits>
#include <mutex>

/** A TCP server a Lua driver opens (processor kind 4): it numbers its connections (1 upwards, an
    id reused once its connection has gone, never 0) and reports them and their messages to its
    ZLuaNetworkListener objects (the driver's processor) under the server id the driver gave it,
    instead of to ZServerListener objects. Nothing is written back on a message: a driver answers
    later through ZsendMessageToProcessor with the connection id. */
class ZTCPLuaServer : public ZTCPServer
{
public:
    ZTCPLuaServer(int port, int kind, bool& ok) : ZTCPServer(port, kind, ok) {}
    ~ZTCPLuaServer() override { zendServer(); }

    /** The id the driver files the server under; 0 until set. */
    void ZsetServerID(juce::uint32 id) noexcept { serverId = id; }
    juce::uint32 ZgetServerID() const noexcept { return serverId.load(); }

    /** Null and listeners already present are ignored. Any thread. */
    void ZaddLuaListener(ZLuaNetworkListener* listener) { luaListeners.Zadd(listener); }
    void ZremoveLuaListener(ZLuaNetworkListener* listener) { luaListeners.Zremove(listener); }

    /** Every Lua listener gets (server id, connection id, message, length), last added first; the
        reply is left as the processor set it, so nothing is written back. */
    void ZincomingTCPMessageHandler(int connectionId, const juce::MemoryBlock& message, int length,
                                    juce::MemoryBlock& reply, int& replyLength, bool& flag) override;

protected:
    /** The processor gets the next connection id before anyone hears of it; with no id left the
        connection is refused (logged). */
    ZTCPProcessor* zcreateProcessor(std::unique_ptr<juce::StreamingSocket> socket) override;
    /** The Lua listeners hear the connection closed, then its id is free again. */
    void zprocessorRemoved(ZTCPProcessor& processor) override;

    /** The allocator, under its lock (a test sets where its scan starts). */
    template <typename Use>
    auto zwithConnectionIDs(Use&& use)
    {
        const std::lock_guard<std::mutex> guard(idLock);
        return use(connectionIds);
    }

private:
    std::atomic<juce::uint32> serverId { 0 };
    std::mutex idLock; // the allocator has none of its own
    ZUnique32BitID connectionIds;
    ZConcurrentListenerList<ZLuaNetworkListener> luaListeners;
};
