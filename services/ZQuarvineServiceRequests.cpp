#include "services/ZQuarvineService.h"

#include "app/ZLog.h"
#include "net/ZNetworkTiming.h"
#include "net/ZTCPClient.h"
#include "services/ZQuarvineCPUActionMessage.h"
#include "services/ZQuarvineCPUDataLoadMessage.h"
#include "services/ZQuarvineCPUFileLoadBeginMessage.h"
#include "services/ZQuarvineCPULoadBeginMessage.h"
#include "text/ZTextLookup.h"

#include <cstring>
#include <limits>

namespace
{
/** The sequence word numbers the segments: a transfer needs no more than it can count. */
constexpr std::uint32_t quarvineMostSegments = 0xFFFF;

constexpr std::uint16_t quarvineClearUserDataCommand = 0x0049;
constexpr std::uint16_t quarvineFileLoadBegin = 0x003D;
constexpr std::uint16_t quarvineFileLoadEnd = 0x0041;

juce::String quarvineRequestHex4(unsigned value)
{
    return "0x" + juce::String::toHexString(int(value)).paddedLeft(' ', 4);
}

/** The identity fields one request needs, read once under the record's lock. */
struct QuarvineRequestTarget
{
    juce::String host;
    std::uint8_t mac[6] {};
    juce::uint64 deviceId = 0;

    explicit QuarvineRequestTarget(ZQuarvineDeviceID& device)
    {
        const ZScopedLock sl(device.ZgetLock());
        host = device.ZgetIPText();
        std::memcpy(mac, device.ZgetMacAddress(), 6);
        deviceId = juce::uint64(device.ZgetDeviceID64());
    }
};
} // namespace

//==============================================================================
juce::String ZQuarvineService::ZprogressText(int textId)
{
    if (textId < 0 || textId >= firstTextIdWithoutText)
        return {};
    return ZgetUIText(textId);
}

int ZQuarvineService::ZreplyFrameBytes(const juce::uint8* received, int count)
{
    if (received == nullptr || count < 1)
        return 0;
    if (received[0] != ZQuarvineMessage::startByte)
        return count; // not a frame: nothing more makes it one, the check refuses it at once
    if (count < ZQuarvineMessage::lengthOffset + 2)
        return 0;
    const int length = (received[ZQuarvineMessage::lengthOffset] << 8) | received[ZQuarvineMessage::lengthOffset + 1];
    if (length != ZQuarvineMessage::extendedMarker)
        return length + 2;
    const int at = ZQuarvineMessage::extendedLengthOffset;
    if (count < at + 4)
        return 0;
    const std::uint32_t extended = (std::uint32_t(received[at]) << 24) | (std::uint32_t(received[at + 1]) << 16)
        | (std::uint32_t(received[at + 2]) << 8) | received[at + 3];
    return extended > std::uint32_t(std::numeric_limits<int>::max() - 2) ? std::numeric_limits<int>::max()
                                                                         : int(extended) + 2;
}

ZQuarvineService::ReplyCheck ZQuarvineService::ZcheckReply(const ZQuarvineMessage& reply, int received,
                                                           bool minimumBuffer, std::uint16_t& shownLength)
{
    shownLength = 0;
    int size = 0;
    const auto* bytes = reply.ZgetBuffer(size);
    if (bytes == nullptr || received < ZQuarvineMessage::headerLength || received > size
        || (minimumBuffer && size < ZQuarvineMessage::headerBytes + 1))
        return ReplyCheck::lengthError;
    shownLength = reply.ZreadMessageLength();
    std::int64_t length = shownLength;
    if (shownLength == ZQuarvineMessage::extendedMarker)
    {
        if (received < ZQuarvineMessage::extendedLengthOffset + 4)
            return ReplyCheck::lengthError;
        length = reply.ZreadExtendedMessageLength();
    }
    // Every byte the checksum and the fields cover must have arrived in this reply: a shorter one
    // would be completed by what an earlier reply left in the buffer.
    if (length < ZQuarvineMessage::headerLength || length > std::int64_t(size) - 2 || length + 2 > received
        || bytes[0] != ZQuarvineMessage::startByte || bytes[length + 1] != ZQuarvineMessage::endByte
        || ! reply.ZvalidateMessageCRC())
        return ReplyCheck::lengthError;
    switch (bytes[ZQuarvineMessage::resultCodeOffset])
    {
        case replyOk:
            return ReplyCheck::ok;
        case replyBusy:
            return ReplyCheck::busy;
        default:
            return ReplyCheck::error;
    }
}

bool ZQuarvineService::ZtakeReadSegment(ZQuarvineCPUDataLoadMessage& reply, std::uint16_t segment, std::uint16_t length,
                                        std::uint8_t* destination)
{
    // The size comes from the transfer's total, not from the frame: a device may send every segment
    // in a frame of the class's capacity, the last one padded. A frame carrying fewer bytes than
    // the segment holds is refused, so a short frame never hands on what an earlier segment left.
    std::uint16_t repliedSequence = 0, replied = 0;
    const std::uint8_t* bytes = nullptr;
    if (! reply.ZgetDataSegmentSizeAndBufferFromMessage(repliedSequence, bytes, replied) || repliedSequence != segment
        || replied < length || bytes == nullptr || destination == nullptr)
        return false;
    std::memcpy(destination, bytes, length);
    return true;
}

//==============================================================================
bool ZQuarvineService::exchange(const char* operation, RequestForm form, ZQuarvineDeviceID* device,
                                ZQuarvineMessage& request, ZQuarvineMessage& reply)
{
    const juce::String head = juce::String("ZQuarvineService->") + operation + ": ";
    if (device == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, head + "Null device to send to! Operation aborted!");
        return false;
    }
    const QuarvineRequestTarget target(*device);
    completeFrame(request, target.mac, ZQuarvineMessage::tcpPort, form == RequestForm::extended);

    int bufferSize = 0;
    request.ZgetBuffer(bufferSize);
    if (form != RequestForm::commandOnly)
    {
        const std::int64_t frameBytes = std::int64_t(form == RequestForm::extended ? request.ZgetExtendedMessageLength()
                                                                                   : request.ZgetMessageLength())
            + 2;
        if (frameBytes > bufferSize)
        {
            ZwriteLogString(ZLOG_ERROR, head + "Outgoing message length too large");
            return false;
        }
    }
    int requestBytes = 0;
    const auto* requestData = request.ZgetMessageBuffer(requestBytes);
    int replyCapacity = 0;
    auto* replyData = reply.ZgetBuffer(replyCapacity);
    const auto timing = ZgetNetworkTiming();

    for (int retries = 1;; --retries)
    {
        const auto client = getTCPClient();
        const int received = client != nullptr && requestData != nullptr && replyData != nullptr
            ? client->ZsendMessageAndGetSizedReply(target.host, tcpPort.load(), true, requestData, requestBytes,
                                                   replyData, replyCapacity, &ZQuarvineService::ZreplyFrameBytes)
            : -1;
        if (received <= 0)
        {
            ZwriteLogString(ZLOG_ERROR,
                            head
                                + (form == RequestForm::commandOnly
                                       ? "Error writing TCP message to remote"
                                       : "Error writing TCP message to remote. Checking whether need to "
                                         "retry..."));
            return false;
        }

        std::uint16_t shownLength = 0;
        const auto check = ZcheckReply(reply, received, form != RequestForm::commandOnly, shownLength);
        switch (check)
        {
            case ReplyCheck::lengthError:
                ZwriteLogString(ZLOG_ERROR,
                                head + "Error in message length:" + juce::String(int(shownLength))
                                    + " Larger than available buffer:" + juce::String(replyCapacity)
                                    + " Or wrong CRC code");
                return false;
            case ReplyCheck::ok:
                return true;
            case ReplyCheck::error:
                ZwriteLogString(ZLOG_ERROR,
                                head + "Error in reply result code :"
                                    + juce::String(int(replyData[ZQuarvineMessage::resultCodeOffset])));
                return false;
            case ReplyCheck::busy:
                break;
        }
        ZwriteLogString(ZLOG_WARNING, head + "Device Busy waiting to retry");
        juce::Thread::sleep(timing.quarvineBusyRetryMs);
        if (retries - 1 < 0)
        {
            ZwriteLogString(ZLOG_WARNING, head + "Failed after all retry");
            return false;
        }
    }
}

bool ZQuarvineService::ztcpSendCommandAndGetReply(ZQuarvineDeviceID* device, ZQuarvineMessage& request,
                                                  ZQuarvineMessage& reply)
{
    return exchange("ztcpSendCommandAndGetReply", RequestForm::withReply, device, request, reply);
}

bool ZQuarvineService::ztcpSendCommand(ZQuarvineDeviceID* device, ZQuarvineMessage& request)
{
    ZQuarvineCPUCommandMessage reply;
    std::uint16_t offset = 0;
    reply.ZinitializeMessage(offset, nullptr, 0);
    return exchange("ztcpSendCommand", RequestForm::commandOnly, device, request, reply);
}

bool ZQuarvineService::ztcpSendExtendedMessageCommandAndGetReply(ZQuarvineDeviceID* device, ZQuarvineMessage& request,
                                                                 ZQuarvineMessage& reply)
{
    return exchange("ztcpSendExtendedMessageCommandAndGetReply", RequestForm::extended, device, request, reply);
}

bool ZQuarvineService::ztcpSendCommandWithNoReply(ZQuarvineDeviceID* device, ZQuarvineMessage& request)
{
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZQuarvineService->ztcpSendCommandWithNoReply: Null device to send to! Operation aborted!");
        return false;
    }
    const QuarvineRequestTarget target(*device);
    completeFrame(request, target.mac, ZQuarvineMessage::tcpPort, false);
    const char* const failure = "ZQuarvineService->ztcpSendCommand: Error writing TCP message with NO reply to remote";
    const auto client = getTCPClient();
    int size = 0;
    const auto* bytes = request.ZgetMessageBuffer(size);
    if (client == nullptr || bytes == nullptr
        || ! client->ZsendMessageNoReply(target.host, tcpPort.load(), true, bytes, size))
    {
        ZwriteLog(ZLOG_ERROR, failure);
        return false;
    }
    return true;
}

bool ZQuarvineService::ztcpSendSimpleCPUActionCommandMessage(ZQuarvineDeviceID* device, std::uint16_t command,
                                                             std::uint8_t action)
{
    ZQuarvineCPUActionMessage request;
    ZQuarvineCPUCommandMessage reply;
    std::uint16_t offset = 0;
    request.ZinitializeMessage(offset, nullptr, 0);
    request.ZloadCommand(command, 0, 0);
    request.ZloadAction(action);
    offset = 0;
    reply.ZinitializeMessage(offset, nullptr, 0);
    if (getTCPClient() != nullptr && ztcpSendCommandAndGetReply(device, request, reply))
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    "ZQuarvineService->ztcpSendSimpleCPUActionCommandMessage: Error sending TCP action message to "
                    "device! Command:"
                        + quarvineRequestHex4(command));
    return false;
}

bool ZQuarvineService::ztcpSendSimpleCPUCommandMessage(ZQuarvineDeviceID* device)
{
    ZQuarvineCPUCommandMessage request, reply;
    std::uint16_t offset = 0;
    request.ZinitializeMessage(offset, nullptr, 0);
    request.ZloadCommand(quarvineClearUserDataCommand, 0, 0);
    offset = 0;
    reply.ZinitializeMessage(offset, nullptr, 0);
    if (ztcpSendCommandAndGetReply(device, request, reply))
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    "ZQuarvineService->ztcpSendSimpleCPUCommandMessage: Error sending simple command request to "
                    "device! Command:"
                        + quarvineRequestHex4(quarvineClearUserDataCommand));
    return false;
}

//==============================================================================
void ZQuarvineService::reportProgress(juce::uint64 deviceId, bool started, bool finished, const juce::String& text,
                                      double progress)
{
    deviceListeners.ZcallLastToFirst(
        [&](ZQuarvineDeviceServiceListener& listener)
        { listener.ZDeviceLocalProgressUpdate(deviceId, started, finished, text, progress); });
}

bool ZQuarvineService::ztcpSendCommandSequenceAndGetReply(ZQuarvineDeviceID* device, int sequenceType,
                                                          std::uint16_t beginCommand, std::uint16_t endCommand,
                                                          std::uint16_t segmentSize,
                                                          ZQuarvineCPUDataLoadMessage& dataMessage, std::uint8_t* data,
                                                          std::uint32_t totalSize, bool sizeEachRead,
                                                          int progressTextId, const SegmentGate& gate)
{
    const char* const operation = "ztcpSendCommandSequenceAndGetReply";
    if (getTCPClient() == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZQuarvineService->ztcpSendCommandSequenceAndGetReply: cannot obtain TCP client! Message sending "
                  "abort");
        return false;
    }
    std::uint16_t dataCommand = 0, preset = 0, sequence = 0;
    dataMessage.ZreadCommand(dataCommand, preset, sequence);

    ZQuarvineCPULoadBeginMessage begin;
    std::uint16_t offset = 0;
    begin.ZinitializeMessage(offset, nullptr, 0);
    begin.ZloadCommand(beginCommand, preset, 0);
    begin.ZloadLoadType();
    return runSequence(operation, device, sequenceType, begin, beginCommand, endCommand, segmentSize, dataMessage, data,
                       data, totalSize, sizeEachRead, progressTextId, gate);
}

bool ZQuarvineService::ztcpSendFileLoadCommandSequenceAndGetReply(
    ZQuarvineDeviceID* device, const juce::String& fileName, const juce::String& secondName,
    ZQuarvineCPUDataLoadMessage& dataMessage, const std::uint8_t* data, std::uint32_t size, const SegmentGate& gate)
{
    const char* const operation = "ztcpSendFileLoadCommandSequenceAndGetReply";
    if (getTCPClient() == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZQuarvineService->ztcpSendFileLoadCommandSequenceAndGetReply: cannot obtain TCP client! Message "
                  "sending abort");
        return false;
    }
    std::uint16_t dataCommand = 0, preset = 0, sequence = 0;
    dataMessage.ZreadCommand(dataCommand, preset, sequence);

    ZQuarvineCPUFileLoadBeginMessage begin;
    std::uint16_t offset = 0;
    begin.ZinitializeMessage(offset, nullptr, 0);
    begin.ZloadCommand(quarvineFileLoadBegin, preset, 0);
    begin.ZloadFileLoadInfo(fileName, size, secondName);
    return runSequence(operation, device, loadSequence, begin, quarvineFileLoadBegin, quarvineFileLoadEnd,
                       fileLoad.segmentBytes, dataMessage, nullptr, data, size, false, fileLoad.progressTextId, gate);
}

bool ZQuarvineService::runSequence(const char* operation, ZQuarvineDeviceID* device, int sequenceType,
                                   ZQuarvineCPUMessage& beginMessage, std::uint16_t beginCommand,
                                   std::uint16_t endCommand, std::uint16_t segmentSize,
                                   ZQuarvineCPUDataLoadMessage& dataMessage, std::uint8_t* readInto,
                                   const std::uint8_t* loadFrom, std::uint32_t totalSize, bool sizeEachRead,
                                   int progressTextId, const SegmentGate& gate)
{
    const juce::String head = juce::String("ZQuarvineService->") + operation + ": ";
    std::uint16_t dataCommand = 0, preset = 0, ignoredSequence = 0;
    dataMessage.ZreadCommand(dataCommand, preset, ignoredSequence);

    ZQuarvineCPUCommandMessage endMessage;
    std::uint16_t offset = 0;
    endMessage.ZinitializeMessage(offset, nullptr, 0);
    endMessage.ZloadCommand(endCommand, preset, 0);

    ZQuarvineCPUCommandMessage readRequest;
    ZQuarvineCPUMessage* request = nullptr;
    if (sequenceType == readSequence)
    {
        offset = 0;
        readRequest.ZinitializeMessage(offset, nullptr, 0);
        readRequest.ZloadCommand(dataCommand, preset, 0);
        request = &readRequest;
    }
    else if (sequenceType == loadSequence)
    {
        request = &dataMessage;
    }
    else
    {
        ZwriteLogString(ZLOG_ERROR, head + "Invalid Sequence Type:" + juce::String(sequenceType));
        return false;
    }
    dataMessage.ZsetupFullMessageSize(totalSize);

    const std::uint32_t count = segmentSize == 0 ? 0 : totalSize / segmentSize + (totalSize % segmentSize != 0 ? 1 : 0);
    if (count == 0)
    {
        ZwriteLogString(ZLOG_ERROR, head + "Number of segment is less than or equal zero");
        return false;
    }
    if (count > quarvineMostSegments)
    {
        ZwriteLogString(ZLOG_ERROR,
                        head + "Too many segments for one transfer:" + juce::String(juce::int64(count))
                            + " Transfer refused");
        return false;
    }
    if ((sequenceType == readSequence ? readInto == nullptr : loadFrom == nullptr))
    {
        ZwriteLogString(ZLOG_ERROR, head + "No data buffer. Transfer refused");
        return false;
    }

    if (! ztcpSendCommand(device, beginMessage))
    {
        ZwriteLogString(ZLOG_ERROR, head + "Error sending begin message:" + juce::String(int(beginCommand)));
        return false;
    }

    const juce::uint64 deviceId = juce::uint64(device->ZgetDeviceID64());
    const auto text = ZprogressText(progressTextId);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const auto segment = std::uint16_t(i);
        const std::uint32_t from = i * std::uint32_t(segmentSize);
        const auto length = std::uint16_t(std::min<std::uint32_t>(segmentSize, totalSize - from));
        if (gate && ! gate(i, count))
        {
            ZwriteLogString(ZLOG_ERROR, head + "Stopped before segment:" + juce::String(int(i)));
            return false;
        }
        request->ZloadPayloadNubmer(segment);

        if (sequenceType == loadSequence)
        {
            if (! dataMessage.ZreadDataSegment(segment, loadFrom + from, length)
                || ! ztcpSendCommand(device, dataMessage))
            {
                ZwriteLogString(ZLOG_ERROR, head + "Failed to send load command at segment:" + juce::String(int(i)));
                return false;
            }
        }
        else
        {
            if (sizeEachRead)
            {
                dataMessage.ZsetupCurrentDataSize(length);
                dataMessage.ZfitBufferToMessage();
            }
            if (! ztcpSendCommandAndGetReply(device, *request, dataMessage))
            {
                ZwriteLogString(ZLOG_ERROR, head + "Failed to send read command at segment:" + juce::String(int(i)));
                return false;
            }
            if (! ZtakeReadSegment(dataMessage, segment, length, readInto + from))
            {
                ZwriteLogString(ZLOG_ERROR, head + "return buffer wrong at segment:" + juce::String(int(i)));
                return false;
            }
        }

        const double progress = count == 1 ? 1.0 : double(i) / double(count - 1);
        reportProgress(deviceId, i == 0, i == count - 1, text, progress);
    }

    if (! ztcpSendCommand(device, endMessage))
    {
        ZwriteLogString(ZLOG_ERROR, head + "Error sending end message:" + juce::String(int(endCommand)));
        return false;
    }
    return true;
}
