#include "net/ZUDPLuaServer.h"

#include "net/ZNetworkGuard.h"
#include "net/ZNetworkNames.h"

ZUDPLuaServer::ZUDPLuaServer(int port, bool& ok)
    : ZUDPDatagramServer(port, ok, "ZUDPLuaServer", ZNetworkNames::luaUDPTraceName)
{
}

ZUDPLuaServer::~ZUDPLuaServer()
{
    zendReceiveThread();
}

void ZUDPLuaServer::ZincomingUDPMessageHandler(const juce::MemoryBlock& message, int length, bool&, const juce::String&,
                                               int)
{
    const auto id = static_cast<juce::uint32>(serverId.load());
    const auto exceptionLine = zlogHead("ZincomingUDPMessageHandler") + "Exception in a listener! Skipping it...";
    luaListeners.ZcallLastToFirst(
        [&](ZLuaNetworkListener& listener)
        { ZrunGuarded(exceptionLine, [&] { listener.ZudpServerMessageHandler(id, message.getData(), length); }); });
}
