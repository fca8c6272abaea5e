#include "net/ZTCPLuaClient.h"

ZTCPLuaClient::ZTCPLuaClient(const juce::String& remoteAddress, int remotePort)
    : ZTCPFramingClient(className), address(remoteAddress), port(remotePort)
{
}

ZTCPLuaClient::~ZTCPLuaClient()
{
    zstopIfRunning();
}

bool ZTCPLuaClient::ZsetIdleTimeout(int milliseconds)
{
    ZsetIdleLimit(milliseconds);
    idleTimeoutEnabled = milliseconds > 0;
    return idleTimeoutEnabled;
}

bool ZTCPLuaClient::ZsendMessage(const void* data, int size, bool& opened)
{
    return zsendControllerMessage(address, port, idleTimeoutEnabled, data, size, opened);
}

bool ZTCPLuaClient::ZisConnected()
{
    return zisControllerConnected(address, port, idleTimeoutEnabled);
}

ZTCPControllerClientConnection* ZTCPLuaClient::zgetConnection(const juce::String& remoteAddress, int remotePort,
                                                              bool enabled, bool create, bool& opened)
{
    return static_cast<ZTCPControllerClientConnection*>(
        zgetFramingConnection(remoteAddress, remotePort, enabled,
                              create ? zcontrollerMaker(remoteAddress, remotePort) : MakeConnection(), opened));
}

void ZTCPLuaClient::ZgenericMessageHandler(int, const juce::String&, int, const void* data, int length)
{
    const auto id = juce::uint32(clientId.load());
    luaListeners.ZcallLastToFirst([&](ZLuaNetworkListener& listener)
                                  { listener.ZtcpClientMessageHandler(id, data, length); });
}
