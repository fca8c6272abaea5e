#include "net/ZTCPLuaServer.h"

#include "app/ZLog.h"
#include "net/ZTCPProcessor.h"

ZTCPProcessor* ZTCPLuaServer::zcreateProcessor(std::unique_ptr<juce::StreamingSocket> socket)
{
    const auto id = zwithConnectionIDs([&](ZUnique32BitID& ids) { return ids.ZgetNextID(socket.get()); });
    // Connection ids are ints on the scripts' side: one that does not fit counts as none left.
    if (id == 0 || id > juce::uint32(std::numeric_limits<int>::max()))
    {
        if (id != 0)
            zwithConnectionIDs([id](ZUnique32BitID& ids) { ids.ZremoveID(id); });
        ZwriteLogString(ZLOG_ERROR,
                        "ZTCPLuaServer->zcreateProcessor: No connection id left on port " + zportText()
                            + ". Connection refused");
        return nullptr;
    }

    auto* processor = zaddProcessor(std::move(socket), int(id));
    const auto server = serverId.load();
    luaListeners.ZcallLastToFirst(
        [&](ZLuaNetworkListener& listener)
        { listener.ZtcpServerConnectionCreatedHandler(server, int(id), processor, ZgetPort()); });
    return processor;
}

void ZTCPLuaServer::zprocessorRemoved(ZTCPProcessor& processor)
{
    ZTCPServer::zprocessorRemoved(processor);
    const int id = processor.ZgetConnectionID();
    const auto server = serverId.load();
    luaListeners.ZcallLastToFirst([&](ZLuaNetworkListener& listener)
                                  { listener.ZtcpServerConnectionClosedHandler(server, id, &processor, ZgetPort()); });
    if (id > 0)
        zwithConnectionIDs([id](ZUnique32BitID& ids) { ids.ZremoveID(juce::uint32(id)); });
}

void ZTCPLuaServer::ZincomingTCPMessageHandler(int connectionId, const juce::MemoryBlock& message, int length,
                                               juce::MemoryBlock&, int&, bool&)
{
    const auto server = serverId.load();
    luaListeners.ZcallLastToFirst([&](ZLuaNetworkListener& listener)
                                  { listener.ZtcpServerMessageHandler(server, connectionId, message, length); });
}
