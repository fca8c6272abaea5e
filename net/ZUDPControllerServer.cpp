#include "net/ZUDPControllerServer.h"

#include "net/ZNetworkNames.h"

ZUDPControllerServer::ZUDPControllerServer(int port, bool& ok)
    : ZUDPDatagramServer(port, ok, "ZUDPControllerServer", ZNetworkNames::controllerUDPTraceName)
{
}

ZUDPControllerServer::~ZUDPControllerServer()
{
    zendReceiveThread();
}

bool ZUDPControllerServer::ZsendMessage(const juce::String& host, int port, const void* data, int size)
{
    return zsend("ZUDPControllerServer", false, host, port, data, size);
}
