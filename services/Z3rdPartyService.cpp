#include "services/Z3rdPartyService.h"

#include "app/ZLog.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "net/ZNetworkTiming.h"
#include "net/ZTCPClient.h"
#include "net/ZUDPClient.h"
#include "platform/ZProcessInstance.h"

namespace
{
ZProcessInstance<Z3rdPartyService>& process3rdPartyService()
{
    static ZProcessInstance<Z3rdPartyService> slot;
    return slot;
}
} // namespace

//==============================================================================
Z3rdPartyService* Z3rdPartyService::ZgetInstance()
{
    return process3rdPartyService().Zget();
}

void Z3rdPartyService::ZshutdownInstance()
{
    // Ended outside the slot's lock: stopping waits for threads that may ask for the instance.
    process3rdPartyService().ZtakeForShutdown().reset();
}

void Z3rdPartyService::ZallowRestart()
{
    process3rdPartyService().ZallowRestart();
}

Z3rdPartyService::Z3rdPartyService() : juce::Thread(threadName) {}

Z3rdPartyService::~Z3rdPartyService()
{
    ZstopService();
    ZshutdownClients();
}

void Z3rdPartyService::ZcreateClients()
{
    ZshutdownClients();
    auto tcp = std::make_shared<ZTCPClient>();
    tcp->ZsetIdleLimit(tcpIdleLimitMs);
    tcp->ZstartClient();
    auto udp = std::make_shared<ZUDPClient>(0);
    udp->ZstartClient();
    const std::lock_guard<std::mutex> guard(transportLock);
    tcpClient = std::move(tcp);
    udpClient = std::move(udp);
}

void Z3rdPartyService::ZshutdownClients()
{
    std::shared_ptr<ZTCPClient> tcp;
    std::shared_ptr<ZUDPClient> udp;
    {
        const std::lock_guard<std::mutex> guard(transportLock);
        tcp = std::move(tcpClient);
        udp = std::move(udpClient);
    }
    if (tcp != nullptr)
        tcp->ZstopClientNow();
    if (udp != nullptr)
        udp->ZstopClient();
}

void Z3rdPartyService::ZstartService()
{
    ZcreateClients();
    stopRequested = false;
    startThread();
}

void Z3rdPartyService::ZstopService()
{
    stopRequested = true;
    notify();
    stopThread(ZgetNetworkTiming().threadStopLimitMs);
}

std::shared_ptr<ZTCPClient> Z3rdPartyService::ZgetTCPClient() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return tcpClient;
}

std::shared_ptr<ZUDPClient> Z3rdPartyService::ZgetUDPClient() const
{
    const std::lock_guard<std::mutex> guard(transportLock);
    return udpClient;
}

void Z3rdPartyService::run()
{
    // Nothing to do but wait for the stop, which wakes the thread.
    while (! threadShouldExit() && ! stopRequested.load())
        wait(-1);
}

//==============================================================================
bool Z3rdPartyService::ztcpSendCommandAndGetReply(const juce::String& address, int port, bool keepConnection,
                                                  const juce::MemoryBlock& message, juce::MemoryBlock& reply,
                                                  bool useEndByte, juce::uint8 endByte)
{
    const auto client = ZgetTCPClient();
    const int received = client == nullptr
        ? -1
        : client->ZsendMessageAndGetReply(address, port, ! keepConnection, message.getData(), int(message.getSize()),
                                          reply.getData(), int(reply.getSize()), true, useEndByte, endByte);
    if (received < 0)
    {
        ZwriteLog(ZLOG_ERROR, "Z3rdPartyService::ztcpSendCommandAndGetReply: Error writing TCP message to remote.");
        reply.reset();
        return false;
    }
    reply.setSize(size_t(received));
    return true;
}

bool Z3rdPartyService::zudpSendCommand(const juce::String& address, int port, const juce::MemoryBlock& message)
{
    const auto client = ZgetUDPClient();
    if (client == nullptr || ! client->ZsendMessage(address, port, message.getData(), int(message.getSize())))
    {
        // The service's name in this text is how the log has always read.
        ZwriteLog(ZLOG_ERROR, "ZQuarvineService->zudpSendCommand: Error writing 3rd party UDP message to remote");
        return false;
    }
    return true;
}

//==============================================================================
bool Z3rdPartyService::ZsendDSPWriteCommand(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& message)
{
    if (parameter == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "Z3rdPartyService->ZsendDSPWriteCommand: Error sending DSP write command. Send Aborted!");
        return false;
    }
    switch (parameter->ZgetTransport())
    {
        case ZDSP3rdPartyParameterID::transportTCP:
        {
            juce::MemoryBlock ignored;
            if (ZgetTCPClient() != nullptr
                && ztcpSendCommandAndGetReply(parameter->ZgetIPAddress(), int(parameter->ZgetPort()),
                                              parameter->ZgetTCPKeep(), message, ignored, false, 0))
                return true;
            ZwriteLog(ZLOG_ERROR,
                      "Z3rdPartyService->ZsendDSPWriteCommand: Error sending TCP DSP write command. Send Aborted!");
            return false;
        }
        case ZDSP3rdPartyParameterID::transportUDP:
            if (ZgetUDPClient() != nullptr
                && zudpSendCommand(parameter->ZgetIPAddress(), int(parameter->ZgetPort()), message))
                return true;
            ZwriteLog(ZLOG_ERROR,
                      "Z3rdPartyService->ZsendDSPWriteCommand: Error sending UDP DSP write command. Send Aborted!");
            return false;
        default:
            ZwriteLog(ZLOG_ERROR, "Z3rdPartyService->ZsendDSPWriteCommand: Invalid transport type. Send Aborted!");
            return false;
    }
}

bool Z3rdPartyService::ZsendDSPReadCommand(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& message,
                                           juce::int32& value)
{
    if (parameter == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "Z3rdPartyService->ZsendDSPReadCommand: Error sending DSP read command. Null param ID Send Aborted!");
        return false;
    }
    if (parameter->ZgetTransport() != ZDSP3rdPartyParameterID::transportTCP)
    {
        ZwriteLog(ZLOG_ERROR,
                  "Z3rdPartyService->ZsendDSPReadCommand: Error sending DSP read command. Does not support "
                  "NON-TCP Read. Send Aborted!");
        return false;
    }

    juce::MemoryBlock reply;
    int expected = 0;
    bool useEndByte = false;
    juce::uint8 endByte = 0;
    if (ZgetTCPClient() != nullptr && parameter->ZprepareReplyBuffer(reply, expected, useEndByte, endByte))
    {
        // The capacity is the expected reply, never more than the buffer holds.
        reply.setSize(size_t(std::max(expected, 0)));
        if (ztcpSendCommandAndGetReply(parameter->ZgetIPAddress(), int(parameter->ZgetPort()), parameter->ZgetTCPKeep(),
                                       message, reply, useEndByte, endByte)
            && ZtakeReadReply(*parameter, reply, value, true))
            return true;
    }
    ZwriteLog(ZLOG_ERROR, "Z3rdPartyService->ZsendDSPReadCommand: Error sending DSP read command. Send Aborted!");
    return false;
}

bool Z3rdPartyService::ZtakeReadReply(ZDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& reply,
                                      juce::int32& value, bool tellListeners)
{
    if (! parameter.ZreadValueFromReply(reply, value))
        return false;
    if (tellListeners)
        listeners.ZcallLastToFirst([&](Z3rdPartyDSPServiceListener& listener)
                                   { listener.ZDSP3rdPartyDataUpdated(&parameter, reply); });
    return true;
}

bool Z3rdPartyService::ZsendDSPTestWriteCommand(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& message)
{
    if (parameter == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "Z3rdPartyService->ZsendDSPTestWriteCommand: Error sending DSP Test write command. Send Aborted!");
        return false;
    }
    switch (parameter->ZgetTransport())
    {
        case ZDSP3rdPartyParameterID::transportUDP:
            if (ZgetUDPClient() == nullptr)
            {
                ZwriteLog(ZLOG_ERROR,
                          "Z3rdPartyService->ZsendDSPTestWriteCommand: Error sending UDP DSP Test write "
                          "command. null value. Send Aborted!");
                return false;
            }
            parameter->ZsetTestRequest(message);
            if (! zudpSendCommand(parameter->ZgetIPAddress(), int(parameter->ZgetPort()), message))
            {
                ZwriteLog(ZLOG_ERROR,
                          "Z3rdPartyService->ZsendDSPTestWriteCommand: Error sending UDP DSP Test write "
                          "command. Send Aborted!");
                return false;
            }
            return true;
        case ZDSP3rdPartyParameterID::transportTCP:
        {
            if (ZgetTCPClient() == nullptr)
            {
                ZwriteLog(ZLOG_ERROR,
                          "Z3rdPartyService->ZsendDSPTestWriteCommand: Error sending TCP DSP Test write "
                          "command. null value. Send Aborted!");
                return false;
            }
            bool useEndByte = false;
            juce::uint8 endByte = 0;
            parameter->ZgetReplyTerminator(useEndByte, endByte);
            juce::MemoryBlock reply(useEndByte ? size_t(testReplyBytes) : 0);
            parameter->ZsetTestRequest(message);
            const bool exchanged = ztcpSendCommandAndGetReply(parameter->ZgetIPAddress(), int(parameter->ZgetPort()),
                                                              false, message, reply, useEndByte, endByte);
            parameter->ZsetTestReply(reply);
            if (! exchanged)
            {
                ZwriteLog(ZLOG_ERROR,
                          "Z3rdPartyService->ZsendDSPTestWriteCommand: Error sending TCP DSP Test write "
                          "command. Send Aborted!");
                return false;
            }
            return true;
        }
        default:
            return true;
    }
}

bool Z3rdPartyService::ZsendDSPTestReadCommand(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& message,
                                               juce::int32& value)
{
    if (parameter == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "Z3rdPartyService->ZsendDSPTestReadCommand: Error sending DSP Test read command. Null "
                  "param ID Send Aborted!");
        return false;
    }
    if (parameter->ZgetTransport() != ZDSP3rdPartyParameterID::transportTCP)
    {
        ZwriteLog(ZLOG_ERROR,
                  "Z3rdPartyService->ZsendDSPTestReadCommand: Error sending DSP Test read command. Does "
                  "not support NON-TCP Read. Send Aborted!");
        return false;
    }
    juce::MemoryBlock reply;
    int expected = 0;
    bool useEndByte = false;
    juce::uint8 endByte = 0;
    if (ZgetTCPClient() == nullptr || ! parameter->ZprepareReplyBuffer(reply, expected, useEndByte, endByte))
    {
        ZwriteLog(ZLOG_ERROR,
                  "Z3rdPartyService->ZsendDSPTestReadCommand: Error sending DSP read command. Null value. "
                  "Send Aborted!");
        return false;
    }
    reply.setSize(size_t(std::max(expected, 0)));
    parameter->ZsetTestRequest(message);
    if (! ztcpSendCommandAndGetReply(parameter->ZgetIPAddress(), int(parameter->ZgetPort()), false, message, reply,
                                     useEndByte, endByte))
    {
        parameter->ZsetTestReply(reply);
        ZwriteLog(ZLOG_ERROR,
                  "Z3rdPartyService->ZsendDSPTestReadCommand: Error sending DSP Test read command. Send Aborted!");
        return false;
    }
    // The screen shows the raw reply also when it holds no value.
    ZtakeReadReply(*parameter, reply, value, false);
    parameter->ZsetTestReply(reply);
    return true;
}
