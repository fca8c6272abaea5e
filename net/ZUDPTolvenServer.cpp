#include "net/ZUDPTolvenServer.h"

#include "app/ZMessageCapture.h"
#include "net/ZNetworkNames.h"
#include "net/ZUDPFraming.h"

ZUDPTolvenServer::ZUDPTolvenServer(bool& ok, int port)
    : ZUDPServer(port, ok, "ZUDPTolvenServer", ZNetworkNames::tolvenUDPTraceName),
      buffer(size_t(ZUDPFraming::tolvenReadBytes))
{
}

ZUDPTolvenServer::~ZUDPTolvenServer()
{
    zendReceiveThread();
}

void ZUDPTolvenServer::zreceiveCycle()
{
    if (zwaitForData(timing.udpServerIdleWaitMs) != Readiness::ready || ZisStopRequested())
        return;
    juce::String sender;
    int senderPort = 0;
    const int size = zread(buffer.get(), ZUDPFraming::tolvenReadBytes, sender, senderPort);
    ZUDPFraming::ZforEachTolvenFrame(buffer.get(), size,
                                     [&](int offset, int length)
                                     {
                                         ztrace(ZTRACE_RECEIVE, buffer + offset, length);
                                         zdispatchMessage(buffer + offset, length, sender, senderPort);
                                     });
}
