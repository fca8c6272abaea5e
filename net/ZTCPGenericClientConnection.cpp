#include "net/ZTCPGenericClientConnection.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

ZTCPGenericClientConnection::ZTCPGenericClientConnection(const juce::String& address, int port,
                                                         const ZGenericProtocolDescription* protocol)
    : ZTCPFramingClientConnection(className, threadNamePrefix + juce::String(port), address, port, protocol),
      description(protocol)
{
    if (description == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTCPGenericClientConnection->ZTCPClientConnection: Null framing type! Abort!");
        zinactivate();
        return;
    }
    if (ZisActive())
        ZGenericFrameReader::ZwarnIfNeverReceives(className, address + ":" + juce::String(port), *description);
}

int ZTCPGenericClientConnection::ZsendMessageAndGetReply(const void* data, int size, juce::MemoryBlock& reply)
{
    const ZScopedLock sl(socketLock);
    if (! ZisActive())
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTCPGenericClientConnection->ZsendMessageAndGetReply: Connective already inactive. Waiting for "
                  "cleanup");
        return -1;
    }
    if (! ZsendMessage(data, size))
    {
        zinactivate();
        ZwriteLog(ZLOG_ERROR, "ZTCPGenericClientConnection->ZsendMessageAndGetReply: Send Failure: Abort Read!");
        return -1;
    }

    reply.ensureSize(size_t(ZGenericFrameReader::bufferSize));
    bool threw = false;
    const int length = zreadFramed(static_cast<char*>(reply.getData()), timing.genericReplyBudgetMs, threw);
    if (length > 0)
    {
        ztrace(ZTRACE_RECEIVE, reply.getData(), length);
        return length;
    }
    zinactivate();
    ZwriteLog(ZLOG_ERROR,
              threw ? "ZTCPGenericClientConnection->ZsendMessageAndGetReply: Read Exception: Abort Read!"
                    : "ZTCPGenericClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!");
    return -1;
}
