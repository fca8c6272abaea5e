#include "net/ZUDPQuarvineServer.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "net/ZNetworkNames.h"
#include "net/ZQuarvineCaptureMask.h"
#include "net/ZUDPFraming.h"

ZUDPQuarvineServer::ZUDPQuarvineServer(int port, bool& ok)
    : ZUDPServer(port, ok, "ZUDPQuarvineServer", ZNetworkNames::quarvineUDPTraceName),
      buffer(size_t(ZUDPFraming::quarvineReadBytes))
{
    ZsetTraceMasker(&ZfindQuarvineSecrets);
}

ZUDPQuarvineServer::~ZUDPQuarvineServer()
{
    zendReceiveThread();
}

void ZUDPQuarvineServer::zreceiveCycle()
{
    if (zwaitForData(timing.udpServerIdleWaitMs) != Readiness::ready || ZisStopRequested())
        return;
    juce::String sender;
    int senderPort = 0;
    const int size = zread(buffer.get(), ZUDPFraming::quarvineReadBytes, sender, senderPort);
    if (size <= 0)
        return;

    const auto check = ZUDPFraming::ZcheckQuarvineFrame(buffer.get(), size);
    if (check.frameBytes == 0)
    {
        ZwriteLogString(ZLOG_DEBUG, check.refusal);
        return;
    }
    if (ZisFilterOn() && ! zpassesFilters(buffer.get(), check.frameBytes))
    {
        ztrace(ZTRACE_IGNORE, buffer.get(), check.frameBytes);
        return;
    }
    ztrace(ZTRACE_RECEIVE, buffer.get(), check.frameBytes);
    zdispatchMessage(buffer.get(), check.frameBytes, sender, senderPort);
}
