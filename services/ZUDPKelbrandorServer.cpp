#include "services/ZUDPKelbrandorServer.h"

#include "services/ZKelbrandorInterface.h"

ZUDPKelbrandorServer::ZUDPKelbrandorServer(int port, bool& ok)
    : ZUDPDatagramServer(port, ok, "ZUDPKelbrandorServer", ZKelbrandorInterface::advertisementTraceName,
                         Delivery::receiveThread)
{
}

ZUDPKelbrandorServer::~ZUDPKelbrandorServer()
{
    zendReceiveThread();
}
