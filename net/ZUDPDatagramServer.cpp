#include "net/ZUDPDatagramServer.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "net/ZUDPFraming.h"
#include "platform/ZPlatformTime.h"

ZUDPDatagramServer::ZUDPDatagramServer(int port, bool& ok, const char* name, const char* trace, Delivery how)
    : ZUDPServer(port, ok, name, trace), delivery(how), buffer(size_t(ZUDPFraming::oneMessageReadBytes))
{
    if (ok && delivery == Delivery::receiveThread && ! zsetQueueBytes(receiveThreadQueueBytes))
        ZwriteLogString(ZLOG_WARNING, zlogHead("ZUDPDatagramServer") + "Cannot enlarge the socket's queue");
}

void ZUDPDatagramServer::logFailure(const char* what)
{
    int leftOut = 0;
    if (! failureLog.ZshouldWrite(ZmonotonicMilliseconds(), leftOut))
        return;
    auto line = zlogHead("run") + what;
    if (leftOut > 0)
        line << " (" << leftOut << " like it left out)";
    ZwriteLogString(ZLOG_ERROR, line);
}

void ZUDPDatagramServer::zreceiveCycle()
{
    const auto readiness = zwaitForData(timing.udpServerIdleWaitMs);
    if (readiness == Readiness::failed)
    {
        logFailure("***** UDP socket wait error ***** !");
        return;
    }
    if (readiness == Readiness::timedOut || ZisStopRequested())
        return;

    juce::String sender;
    int senderPort = 0;
    const int size = zread(buffer.get(), ZUDPFraming::oneMessageReadBytes, sender, senderPort);
    if (size > 0)
    {
        ztrace(ZTRACE_RECEIVE, buffer.get(), size);
        if (delivery == Delivery::receiveThread)
            zdeliverOnReceiveThread(buffer.get(), size, sender, senderPort);
        else
            zdispatchMessage(buffer.get(), size, sender, senderPort);
    }
    else if (size < 0)
    {
        logFailure("***** UDP socket read error ***** !");
        wait(timing.readStepMs);
    }
}
