#include "net/ZTCPTolvenClient.h"

#include "app/ZLog.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZTCPTolvenClientConnection.h"
#include "net/ZTCPTolvenPeriodicSender.h"
#include "net/ZTCPTolvenReadLoop.h"
#include "net/ZTolvenNumericMessage.h"

#include <string_view>

ZTCPTolvenClient::ZTCPTolvenClient() : ZTCPClientBase(className) {}

ZTCPTolvenClient::~ZTCPTolvenClient()
{
    if (ZisRunning() || ZgetNumConnections() > 0)
        ZstopClient();
}

void ZTCPTolvenClient::ZstartClient(bool isAsynchronous, const void* periodic, int periodicLength)
{
    asynchronous = isAsynchronous;
    if (periodic != nullptr && periodicLength > 0)
        periodicMessage.replaceAll(periodic, size_t(periodicLength));
    else
        periodicMessage.reset();
    if (periodicMessage.getSize() > 0 && periodicSender == nullptr)
        periodicSender = ZTCPTolvenPeriodicSender::ZgetShared();
    if (isAsynchronous && readLoop == nullptr)
        readLoop = std::make_shared<ZTCPTolvenReadLoop>();
    if (readLoop != nullptr && ! readLoop->isThreadRunning())
        readLoop->startThread();
    ZTCPClientBase::ZstartClient();
}

juce::String ZTCPTolvenClient::keyOf(juce::uint64 deviceId, const juce::String& host, int port)
{
    return juce::String(deviceId) + ":" + host + ":" + juce::String(port);
}

ZTCPTolvenClientConnection* ZTCPTolvenClient::getConnection(juce::uint64 deviceId, const juce::String& host, int port,
                                                            bool retireWhenIdle, bool create, bool* created)
{
    Opener open;
    if (create)
        open = [&]
        {
            auto fresh = std::make_unique<ZTCPTolvenClientConnection>(deviceId, host, port, asynchronous.load(),
                                                                      periodicMessage, readLoop, periodicSender);
            if (fresh->ZisActive())
                fresh->ZaddListener(this);
            return std::unique_ptr<ZTCPClientConnectionBase>(std::move(fresh));
        };

    auto* connection = static_cast<ZTCPTolvenClientConnection*>(
        zgetConnection(keyOf(deviceId, host, port), open, retireWhenIdle, created));
    if (connection != nullptr && ! connection->isThreadRunning())
        connection->Zstart();
    return connection;
}

void ZTCPTolvenClient::zdisposeConnection(std::unique_ptr<ZTCPClientConnectionBase> connection)
{
    auto* tolven = static_cast<ZTCPTolvenClientConnection*>(connection.release());
    tolven->ZremoveListener(this);
    ZNetworkThreadCleanupManager::ZretireThread(std::unique_ptr<juce::Thread>(tolven));
}

bool ZTCPTolvenClient::zstopConnectionWork(ZTCPClientConnectionBase& connection)
{
    return static_cast<ZTCPTolvenClientConnection&>(connection).ZstopWork();
}

void ZTCPTolvenClient::ZtolvenMessageHandler(juce::uint64 deviceId, const juce::String& address, int port,
                                             const juce::MemoryBlock& frame, int length)
{
    listeners.ZcallLastToFirst([&](ZTolvenProtocolListener& listener)
                               { listener.ZtolvenMessageHandler(deviceId, address, port, frame, length); });
}

bool ZTCPTolvenClient::ZisBusyReply(const void* frame, int length)
{
    if (ZTolvenMessage::ZgetCommand(frame, length) != ZTolvenMessage::errorCommand)
        return false;
    ZTolvenNumericMessage reply;
    const char* path = nullptr;
    const char* value = nullptr;
    int pathLength = 0, valueLength = 0;
    if (! reply.ZinterpretMessageBuffer(frame, length)
        || ! reply.ZinterpretNextSegment(path, pathLength, value, valueLength))
        return false;
    return ZTolvenPathTable::ZfindNumber(path, pathLength) == ZTolvenPathTable::errorPath
        && std::string_view(value != nullptr ? value : "", size_t(valueLength)) == busyErrorValue;
}

int ZTCPTolvenClient::ZsendMessageAndGetReply(juce::uint64 deviceId, const juce::String& host, int port,
                                              const void* frame, int length, juce::MemoryBlock& reply, int& replyLength)
{
    replyLength = 0;
    auto* connection = getConnection(deviceId, host, port, false, true);
    if (connection == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZTCPTolvenClient->ZsendMessageAndGetReply: Failed to get connection to IP :" + host + ":"
                            + juce::String(port));
        return -1;
    }

    const auto timing = ZgetNetworkTiming();
    int result = connection->ZsendMessageAndGetReply(frame, length, reply, replyLength, timing.replyWaitMs);
    if (result > 0 && ZisBusyReply(reply.getData(), replyLength))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZTCPTolvenClient->ZsendMessageAndGetReply: Detect device busy and temperory not accepting "
                        "command. IP:"
                            + host + ":" + juce::String(port));
        // The socket lock is free while we wait (other callers and the periodic message go on); the
        // busy count we hold keeps the connection from retirement.
        juce::Thread::sleep(timing.tolvenBusyRetryMs);
        result = connection->ZsendMessageAndGetReply(frame, length, reply, replyLength, timing.replyWaitMs);
    }

    zreleaseConnection(connection);
    return result;
}

bool ZTCPTolvenClient::ZsendMessage(juce::uint64 deviceId, const juce::String& host, int port, bool retireWhenIdle,
                                    const void* frame, int length)
{
    auto* connection = getConnection(deviceId, host, port, retireWhenIdle, true);
    if (connection == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTCPTolvenClient->ZsendMessage: Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->ZsendMessage(frame, length);
    zreleaseConnection(connection);
    return sent;
}

bool ZTCPTolvenClient::ZsendStartupMessage(juce::uint64 deviceId, const juce::String& host, int port, const void* frame,
                                           int length)
{
    bool created = false;
    auto* connection = getConnection(deviceId, host, port, false, true, &created);
    bool sent = connection != nullptr;
    if (connection != nullptr && created)
        sent = connection->ZsendMessage(frame, length);
    zreleaseConnection(connection);
    if (! sent)
        ZwriteLog(ZLOG_ERROR, "ZTCPTolvenClient->ZsendStartupMessage: Failed to get connection! Aborted!");
    return sent;
}

bool ZTCPTolvenClient::ZhasConnection(juce::uint64 deviceId, const juce::String& host, int port) const
{
    return zhasConnection(keyOf(deviceId, host, port));
}

void ZTCPTolvenClient::ZinactivateConnection(juce::uint64 deviceId, const juce::String& host, int port)
{
    if (auto* connection = getConnection(deviceId, host, port, false, false))
    {
        connection->ZclearActive();
        zreleaseConnection(connection);
    }
}

int ZTCPTolvenClient::ZgetReceiveCapacity(juce::uint64 deviceId, const juce::String& host, int port)
{
    auto* connection = getConnection(deviceId, host, port, false, false);
    if (connection == nullptr)
        return -1;
    const int capacity = connection->ZgetReceiveCapacity();
    zreleaseConnection(connection);
    return capacity;
}
