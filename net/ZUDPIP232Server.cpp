#include "net/ZUDPIP232Server.h"

#include "app/ZMessageCapture.h"
#include "net/ZNetworkNames.h"
#include "net/ZUDPFraming.h"

ZUDPIP232Server::ZUDPIP232Server(bool& ok, int port)
    : ZUDPServer(port, ok, "ZUDPIP232Server", ZNetworkNames::ip232UDPTraceName),
      buffer(size_t(ZUDPFraming::ip232ReadBytes))
{
}

ZUDPIP232Server::~ZUDPIP232Server()
{
    zendReceiveThread();
}

void ZUDPIP232Server::zreceiveCycle()
{
    if (zwaitForData(timing.udpServerIdleWaitMs) != Readiness::ready || ZisStopRequested())
        return;
    juce::String sender;
    int senderPort = 0;
    const int size = zread(buffer.get(), ZUDPFraming::ip232ReadBytes, sender, senderPort);
    if (! ZUDPFraming::ZisIP232Reply(size))
        return;
    ztrace(ZTRACE_RECEIVE, buffer.get(), size);
    zdispatchMessage(buffer.get(), size, sender, senderPort);
}
