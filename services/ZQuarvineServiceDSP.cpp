#include "services/ZQuarvineService.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "net/ZTCPClient.h"
#include "services/ZQuarvineDSPMessage.h"

#include <cstring>

namespace
{
constexpr const char* quarvineDSPWriteFailure =
    "ZQuarvineService->ZsendDSPWriteCommand: Error sending DSP write command. Send Aborted!";
constexpr const char* quarvineDSPReadFailure =
    "ZQuarvineService->ZsendDSPReadCommand: Error sending DSP read command. Send Aborted!";

/** The Quarvine identity behind a device record of any family; null for another family. */
ZQuarvineDeviceID* quarvineDSPDevice(ZDeviceID* device)
{
    return dynamic_cast<ZQuarvineDeviceID*>(device);
}

/** The frame as "%02x " per byte. */
juce::String quarvineDSPHexText(const ZQuarvineMessage& message)
{
    int size = 0;
    const auto* bytes = message.ZgetMessageBuffer(size);
    juce::String text;
    if (bytes == nullptr)
        return text;
    text.preallocateBytes(size_t(size) * 3 + 1);
    constexpr const char* digits = "0123456789abcdef";
    for (int i = 0; i < size; ++i)
    {
        const char pair[] { digits[bytes[i] >> 4], digits[bytes[i] & 0x0F], ' ', 0 };
        text += pair;
    }
    return text;
}

/** The frame a display shows: destination the device's MAC, source the own MAC, port type TCP. */
void quarvineDSPCompleteForDisplay(ZQuarvineMessage& message, ZQuarvineDeviceID& device)
{
    std::uint8_t mac[6] {};
    {
        const ZScopedLock sl(device.ZgetLock());
        std::memcpy(mac, device.ZgetMacAddress(), 6);
    }
    message.ZsetDeviceIDs(mac);
    message.ZsetPortType(ZQuarvineMessage::tcpPort);
    message.ZupdateMessageLengthAndCRC();
}
} // namespace

//==============================================================================
void ZQuarvineService::reportDSPValue(juce::uint64 deviceId, const ZDSPZanvorParameterID* parameter, juce::int32 value)
{
    dspListeners.ZcallLastToFirst([&](ZQuarvineDSPServiceListener& listener)
                                  { listener.ZDSPQuarvineDataUpdated(deviceId, parameter, value); });
}

template <class Decode>
void ZQuarvineService::reportDSPEntries(juce::uint64 deviceId, int entries, Decode&& decode)
{
    ZDSPZanvorParameterID scratch;
    dspListeners.ZcallLastToFirst(
        [&](ZQuarvineDSPServiceListener& listener)
        {
            for (int i = 0; i < entries; ++i)
            {
                juce::int32 value = 0;
                if (! decode(i, scratch, value))
                    break;
                scratch.ZupdateParamKey();
                listener.ZDSPQuarvineDataUpdated(deviceId, &scratch, value);
            }
        });
}

bool ZQuarvineService::anyDSPListenerKeeps(juce::uint64 deviceId)
{
    // Each listener answers into a flag of its own: one that says no does not undo another's yes.
    bool any = false;
    dspListeners.ZcallLastToFirst(
        [&](ZQuarvineDSPServiceListener& listener)
        {
            bool keeps = false;
            listener.ZhasDSPParameters(deviceId, keeps);
            any = any || keeps;
        });
    return any;
}

//==============================================================================
bool ZQuarvineService::ZsendDSPWriteCommand(ZDeviceID* device, const ZDSPZanvorParameterID* parameter,
                                            juce::int32 value)
{
    ZQuarvineDSPWriteMessage request;
    std::uint16_t offset = 0;
    request.ZinitializeMessage(offset, nullptr, 0);
    request.ZloadDSPWrite(parameter, value);
    // Devices acknowledge a write with a bare DSP frame or with a frame naming the parameter (the
    // read frame, or the write frame with its value): the holder takes the longest of them whole,
    // so any of them that checks out with result 0 counts as accepted. Its content is not read.
    ZQuarvineDSPWriteMessage reply;
    offset = 0;
    reply.ZinitializeMessage(offset, nullptr, 0);

    auto* quarvine = quarvineDSPDevice(device);
    if (quarvine == nullptr || getTCPClient() == nullptr || ! ztcpSendCommandAndGetReply(quarvine, request, reply))
    {
        ZwriteLog(ZLOG_ERROR, quarvineDSPWriteFailure);
        return false;
    }
    return true;
}

bool ZQuarvineService::ZsendDSPReadCommand(ZDeviceID* device, ZDSPZanvorParameterID* parameter, juce::int32& value)
{
    ZQuarvineDSPReadMessage request;
    std::uint16_t offset = 0;
    request.ZinitializeMessage(offset, nullptr, 0);
    request.ZloadDSPRead(parameter);
    ZQuarvineDSPWriteMessage reply;
    offset = 0;
    reply.ZinitializeMessage(offset, nullptr, 0);

    auto* quarvine = quarvineDSPDevice(device);
    if (quarvine == nullptr || getTCPClient() == nullptr || ! ztcpSendCommandAndGetReply(quarvine, request, reply))
    {
        ZwriteLog(ZLOG_ERROR, quarvineDSPReadFailure);
        return false;
    }
    if (reply.ZreadMessageLength() < reply.ZgetMessageLength())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZQuarvineService->ZsendDSPReadCommand: Reply length "
                            + juce::String(int(reply.ZreadMessageLength())) + " carries no value");
        ZwriteLog(ZLOG_ERROR, quarvineDSPReadFailure);
        return false;
    }

    // The answer must name the parameter asked for: another one's fields and value would be taken
    // into this proxy's identity.
    std::uint8_t asked[ZQuarvineDSPEntry::entryBytes] {}, answered[ZQuarvineDSPEntry::entryBytes] {};
    ZQuarvineDSPEntry::ZwriteEntry(asked, parameter, false);
    int size = 0;
    const auto* frame = reply.ZgetBuffer(size);
    std::memcpy(answered, frame + ZQuarvineMessage::headerBytes, sizeof(answered));
    answered[9] &= std::uint8_t(ZQuarvineDSPEntry::moduleIdMask >> 8);
    if (parameter != nullptr && std::memcmp(asked, answered, sizeof(asked)) != 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineService->ZsendDSPReadCommand: Reply names another parameter. Reply refused");
        return false;
    }

    // The fields are the ones asked for; reading them back would only cut a long module name.
    ZDSPZanvorParameterID scratch;
    reply.ZreadDSPWrite(&scratch, value);
    reportDSPValue(juce::uint64(quarvine->ZgetDeviceID64()), parameter, value);
    return true;
}

void ZQuarvineService::ZformatDSPReadCommand(ZDeviceID* device, const ZDSPZanvorParameterID* parameter,
                                             juce::String& text)
{
    text.clear();
    auto* quarvine = quarvineDSPDevice(device);
    if (quarvine == nullptr)
        return;
    ZQuarvineDSPReadMessage message;
    std::uint16_t offset = 0;
    message.ZinitializeMessage(offset, nullptr, 0);
    message.ZloadDSPRead(parameter);
    quarvineDSPCompleteForDisplay(message, *quarvine);
    text = quarvineDSPHexText(message);
}

void ZQuarvineService::ZformatDSPWriteCommand(ZDeviceID* device, const ZDSPZanvorParameterID* parameter,
                                              juce::int32 value, juce::String& text)
{
    text.clear();
    auto* quarvine = quarvineDSPDevice(device);
    if (quarvine == nullptr)
        return;
    ZQuarvineDSPWriteMessage message;
    std::uint16_t offset = 0;
    message.ZinitializeMessage(offset, nullptr, 0);
    message.ZloadDSPWrite(parameter, value);
    quarvineDSPCompleteForDisplay(message, *quarvine);
    text = quarvineDSPHexText(message);
}

bool ZQuarvineService::ZsendDSPMultiReadCommand(ZQuarvineDeviceID* device, std::span<ZDSPParameterID* const> parameters)
{
    if (parameters.empty())
        return false;
    if (device == nullptr || getTCPClient() == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, quarvineDSPReadFailure);
        return false;
    }
    const auto deviceId = juce::uint64(device->ZgetDeviceID64());
    size_t next = 0;
    while (next < parameters.size())
    {
        ZQuarvineDSPMultiReadMessage request;
        std::uint16_t offset = 0;
        request.ZinitializeMessage(offset, nullptr, 0);
        int count = 0;
        for (; next < parameters.size() && count < ZQuarvineDSPEntry::maximumEntries; ++next)
            if (const auto* parameter = dynamic_cast<const ZDSPZanvorParameterID*>(parameters[next]))
                request.ZloadDSPReadEntry(count++, parameter);
        if (count == 0)
            break; // only identities of other kinds were left
        request.ZsetDSPEntryCount(count);

        ZQuarvineDSPMultiWriteMessage reply;
        reply.ZsetDSPEntryCount(count);
        reply.ZfitBufferToMessage();
        if (! ztcpSendCommandAndGetReply(device, request, reply))
        {
            ZwriteLog(ZLOG_ERROR, quarvineDSPReadFailure);
            return false;
        }
        reportDSPEntries(deviceId, reply.ZgetReadableDSPEntryCount(),
                         [&](int i, ZDSPZanvorParameterID& parameter, juce::int32& value)
                         { return reply.ZreadDSPWriteEntry(i, &parameter, value); });
    }
    return true;
}

//==============================================================================
std::uint8_t ZQuarvineService::zhandleDSPValueFrame(const std::uint8_t* frame, int length)
{
    if (frame == nullptr || length < ZQuarvineMessage::headerBytes + 1)
        return resultUnknownPayload;
    const auto declared = std::uint16_t(std::min(length - 2, 0xFFFE));
    const auto deviceId = juce::uint64(ZQuarvineMessage::ZgetDeviceID(frame, declared));
    const auto type = ZQuarvineMessage::ZgetPayloadType(frame, declared);
    if (type == ZQuarvineMessage::dspMultiPayload && ! anyDSPListenerKeeps(deviceId))
        return resultOk;

    // Laid over a copy: the overlay clears the result byte, and the received bytes are the
    // server's.
    juce::HeapBlock<std::uint8_t> copy { size_t(length) };
    std::memcpy(copy.get(), frame, size_t(length));
    std::uint16_t offset = 0;
    if (type == ZQuarvineMessage::dspPayload)
    {
        ZDSPZanvorParameterID scratch;
        ZQuarvineDSPWriteMessage message;
        juce::int32 value = 0;
        if (! message.ZinitializeMessage(offset, copy.get(), length) || ! message.ZreadDSPWrite(&scratch, value))
            return resultOk;
        scratch.ZupdateParamKey();
        reportDSPValue(deviceId, &scratch, value);
        return resultOk;
    }
    ZQuarvineDSPMultiWriteMessage message;
    if (! message.ZinitializeMessage(offset, copy.get(), length))
        return resultOk;
    reportDSPEntries(deviceId, message.ZgetReadableDSPEntryCount(),
                     [&](int i, ZDSPZanvorParameterID& parameter, juce::int32& value)
                     { return message.ZreadDSPWriteEntry(i, &parameter, value); });
    return resultOk;
}
