#include "services/ZGenericDSPService.h"

#include "app/ZLog.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "net/ZTCPGenericClient.h"
#include "net/ZUDPClient.h"
#include "thirdparty/protocol/ZGenericMessage.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <algorithm>

namespace
{
/** The identity the command's message is built from: the caller's, with the device's values when
    the caller gives them, so the caller's own identity is never changed by a command. */
std::unique_ptr<ZDSPGenericParameterID> commandIdentityOf(const ZDSPGenericParameterID& identity,
                                                          const ZAttributeValueList* deviceKeyValues)
{
    auto copy = std::make_unique<ZDSPGenericParameterID>();
    copy->ZcopyFrom(&identity);
    if (deviceKeyValues != nullptr)
        copy->ZgetDeviceAttributes().ZcopyFrom(deviceKeyValues);
    return copy;
}
} // namespace

std::unique_ptr<ZGenericMessage>
ZGenericDSPService::buildCommand(const char* operation, const ZGenericMessageDescription* outMessage,
                                 const ZDSPGenericParameterID& identity, std::map<juce::String, juce::int32>& states,
                                 const juce::String& key, const juce::var& value, const juce::var& portValue)
{
    juce::int32 state = 0;
    {
        const ZScopedLock table(tableLock);
        const auto found = states.find(key);
        if (found != states.end())
            state = found->second;
    }
    const juce::int32 stateBefore = state;
    auto message = std::make_unique<ZGenericMessage>(outMessage);
    int length = 0;
    if (outMessage == nullptr || ! message->ZloadMessageParamID(&identity, nullptr, value, portValue, state)
        || message->ZgenerateMessageBuffer(length) == nullptr || length <= 0)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZGenericDSPService->") + operation + ": Error preparing out Message. Aborted!");
        return nullptr;
    }
    if (state != stateBefore)
    {
        const ZScopedLock table(tableLock);
        states[key] = state;
    }
    return message;
}

bool ZGenericDSPService::ZsendDSPUDPCommand(const ZGenericProtocolDescription* description,
                                            const ZGenericMessageDescription* outMessage,
                                            ZDSPGenericParameterID* identity,
                                            const ZAttributeValueList* deviceKeyValues, const juce::var& value)
{
    static constexpr const char* operation = "ZsendDSPUDPCommand";
    if (identity == nullptr)
    {
        ZwriteLogString(
            ZLOG_ERROR,
            "ZGenericDSPService->ZsendDSPUDPCommand: Error sending DSP command. Null param ID Send Aborted!");
        return false;
    }
    if (description == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZGenericDSPService->ZsendDSPUDPCommand: Error preparing out Message. Aborted!");
        return false;
    }

    const auto address = identity->ZgetIPAddress();
    const auto key = ZkeyOf(address, description->ZgetUDPServerPort());
    int localPort = description->ZgetLocalUDPPort();
    if (description->ZgetNeedUDPServer() && description->ZgetUDPServerPort() == 0 && localPort == 0)
        localPort = std::max(0, ZgetBoundPort(address, 0));

    const auto commandIdentity = commandIdentityOf(*identity, deviceKeyValues);
    const auto message =
        buildCommand(operation, outMessage, *commandIdentity, udpMessageStates, key, value, juce::var(localPort));
    if (message == nullptr)
        return false;

    const auto client = getUDPClient();
    bool sent = false;
    {
        const ZScopedLock send(sendLock);
        sent = sendUDPLocked(address, description->ZgetRemotePort(), localPort, message->ZgetMessageBuffer(),
                             message->ZgetMessageLength(), client.get());
    }
    if (! sent)
        ZwriteLogString(
            ZLOG_ERROR,
            "ZGenericDSPService->ZsendDSPUDPCommand: Error sending DSP outGoing UDP command. Send Aborted!");
    return sent;
}

bool ZGenericDSPService::ZsendDSPTCPCommand(const ZGenericProtocolDescription* description,
                                            const ZGenericMessageDescription* outMessage,
                                            const ZGenericMessageDescription* replyMessage,
                                            ZDSPGenericParameterID* identity,
                                            const ZAttributeValueList* deviceKeyValues, const juce::var& value)
{
    static constexpr const char* operation = "ZsendDSPTCPCommand";
    if (identity == nullptr)
    {
        ZwriteLogString(
            ZLOG_ERROR,
            "ZGenericDSPService->ZsendDSPTCPCommand: Error sending DSP command. Null param ID Send Aborted!");
        return false;
    }
    const auto client = getTCPClient();
    if (client == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZGenericDSPService->ZsendDSPTCPCommand: TCP Client not started yet!");
        return false;
    }
    if (description == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZGenericDSPService->ZsendDSPTCPCommand: Error preparing out Message. Aborted!");
        return false;
    }

    const auto address = identity->ZgetIPAddress();
    const int port = description->ZgetRemotePort();
    const auto key = ZkeyOf(address, port);
    std::vector<juce::MemoryBlock> startMessages;
    std::vector<int> startGaps;
    {
        const ZScopedLock table(tableLock);
        if (tcpProtocols.count(key) == 0)
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZGenericDSPService->ZsendDSPTCPCommand: Protocol not registered yet, skipping "
                            "TCP out message!");
            return false;
        }
        // Copied under the lock: a clearing may retire and purge the set while the command sends.
        const auto start = tcpStartSets.find(key);
        if (start != tcpStartSets.end())
        {
            const auto& schedule = start->second->schedule;
            for (int i = 0; i < schedule.ZgetNumMessages(); ++i)
            {
                startMessages.emplace_back(schedule.ZgetMessageBytes(i), size_t(schedule.ZgetMessageLength(i)));
                startGaps.push_back(schedule.ZgetSendGap(i));
            }
        }
    }

    const auto commandIdentity = commandIdentityOf(*identity, deviceKeyValues);
    const auto message =
        buildCommand(operation, outMessage, *commandIdentity, tcpMessageStates, key, value, juce::var());
    if (message == nullptr)
        return false;
    std::unique_ptr<ZGenericMessage> reply;
    if (replyMessage != nullptr)
        reply = std::make_unique<ZGenericMessage>(replyMessage);

    const bool idleTimeout = ! description->ZgetKeepTCPConnection();
    if (! startMessages.empty()
        && ! client->ZsendStartupMessage(address, port, description, idleTimeout, startMessages, startGaps))
        ZwriteLogString(ZLOG_ERROR,
                        "ZGenericDSPService->ZsendDSPReadCommand: Error sending TCP Startup message! Skipping");

    if (reply == nullptr)
    {
        if (client->ZsendMessage(address, port, description, idleTimeout, message->ZgetMessageBuffer(),
                                 message->ZgetMessageLength()))
            return true;
        ZwriteLogString(
            ZLOG_ERROR,
            "ZGenericDSPService->ZsendDSPReadCommand: Error sending DSP outGoing TCP command. Send Aborted!");
        return false;
    }

    juce::MemoryBlock replyBytes(ZGenericMessage::areaSize);
    int replyLength = -1;
    bool opened = false;
    if (auto* connection = client->zgetConnection(address, port, description, idleTimeout, true, opened))
    {
        replyLength =
            connection->ZsendMessageAndGetReply(message->ZgetMessageBuffer(), message->ZgetMessageLength(), replyBytes);
        client->ZreleaseConnection(connection);
    }
    else
    {
        ZwriteLogString(ZLOG_ERROR, "ZTCPGenericClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!");
    }

    if (replyLength < 1 || ! reply->ZinterpretMessageBuffer(replyBytes.getData(), replyLength))
    {
        ZwriteLogString(ZLOG_ERROR, "ZGenericDSPService->ZsendDSPTCPCommand: Error reading back message. Aborted!");
        return false;
    }
    // The values are read into a copy: the caller's identity stays as it was.
    ZDSPGenericParameterID local;
    local.ZcopyFrom(identity);
    for (const auto& proxy : replyMessage->ZgetProcessProxies())
    {
        juce::var found;
        if (! reply->ZreadMessageProxyParam(proxy.get(), &local, found) || found.isVoid())
            continue;
        local.ZupdateParamKey();
        report(&local, found, false);
    }
    return true;
}
