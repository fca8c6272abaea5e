#pragma once

#include "net/ZConcurrentListenerList.h"
#include "net/ZLuaNetworkListener.h"
#include "net/ZUDPDatagramServer.h"

/** A UDP server a Lua driver opens: one message per datagram, delivered with the server id the
    driver gave to its ZLuaNetworkListener objects (the driver's processor) instead of the
    ZServerListener list. */
class ZUDPLuaServer final : public ZUDPDatagramServer
{
public:
    ZUDPLuaServer(int port, bool& ok);
    ~ZUDPLuaServer() override;

    /** The id the driver files the server under; 0 until set. */
    void ZsetServerID(int id) noexcept { serverId = id; }
    int ZgetServerID() const noexcept { return serverId.load(); }

    /** Null and listeners already present are ignored. Any thread. */
    void ZaddLuaListener(ZLuaNetworkListener* listener) { luaListeners.Zadd(listener); }
    void ZremoveLuaListener(ZLuaNetworkListener* listener) { luaListeners.Zremove(listener); }

    /** Every Lua listener gets (server id, bytes, length), last added first; the flag and the
        sender are not passed on. */
    void ZincomingUDPMessageHandler(const juce::MemoryBlock& message, int length, bool& flag,
                                    const juce::String& senderAddress, int senderPort) override;

private:
    std::atomic<int> serverId { 0 };
    ZConcurrentListenerList<ZLuaNetworkListener> luaListeners;
};
