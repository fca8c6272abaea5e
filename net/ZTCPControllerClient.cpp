#include "net/ZTCPControllerClient.h"

ZTCPControllerClient::ZTCPControllerClient() : ZTCPFramingClient(className) {}

ZTCPControllerClient::~ZTCPControllerClient()
{
    zstopIfRunning();
}

ZTCPControllerClientConnection* ZTCPControllerClient::zgetConnection(const juce::String& address, int port,
                                                                     bool idleTimeoutEnabled, bool create, bool& opened)
{
    return static_cast<ZTCPControllerClientConnection*>(zgetFramingConnection(
        address, port, idleTimeoutEnabled, create ? zcontrollerMaker(address, port) : MakeConnection(), opened));
}

bool ZTCPControllerClient::ZsendMessage(const juce::String& address, int port, bool idleTimeoutEnabled,
                                        const void* data, int size, bool& opened)
{
    return zsendControllerMessage(address, port, idleTimeoutEnabled, data, size, opened);
}

bool ZTCPControllerClient::ZisConnected(const juce::String& address, int port, bool idleTimeoutEnabled)
{
    return zisControllerConnected(address, port, idleTimeoutEnabled);
}
