#include "net/ZTolvenBinaryMessage.h"

#include "app/ZLog.h"

namespace
{
constexpr juce::uint8 stuffingMask = 0x0D;
constexpr int fullBlockCode = ZTolvenBinaryMessage::fullBlock + 1;
} // namespace

bool ZTolvenBinaryMessage::ZvalidateMessageCommandType(int id)
{
    return zvalidateForKind(id, binaryValues, className);
}

void ZTolvenBinaryMessage::ZencodeBinaryValue(const void* bytes, int length, std::vector<juce::uint8>& out)
{
    const auto* in = static_cast<const juce::uint8*>(bytes);
    if (in == nullptr || length < 0)
        length = 0;
    // Written through a pointer into room made once: file pieces are a megabyte each.
    const size_t base = out.size();
    out.resize(base + size_t(length) + size_t(length / fullBlock) + 2);
    juce::uint8* const first = out.data() + base;
    juce::uint8* write = first;
    juce::uint8* codeAt = write++;
    int code = 1;
    for (int i = 0; i < length; ++i)
    {
        if (in[i] == 0)
        {
            *codeAt = juce::uint8(code) ^ stuffingMask;
            codeAt = write++;
            code = 1;
            continue;
        }
        *write++ = in[i] ^ stuffingMask;
        if (++code == fullBlockCode)
        {
            *codeAt = juce::uint8(code) ^ stuffingMask;
            codeAt = write++;
            code = 1;
        }
    }
    *codeAt = juce::uint8(code) ^ stuffingMask;
    out.resize(base + size_t(write - first));
}

bool ZTolvenBinaryMessage::ZdecodeBinaryValue(const void* bytes, int length, std::vector<juce::uint8>& out)
{
    out.clear();
    const auto* in = static_cast<const juce::uint8*>(bytes);
    if (in == nullptr || length <= 0)
        return true;
    // Never longer than what it is decoded from.
    out.resize(size_t(length));
    juce::uint8* const first = out.data();
    juce::uint8* write = first;

    bool zeroImplied = false;
    for (int i = 0; i < length;)
    {
        const int code = in[i] ^ stuffingMask;
        // A code of 0 (a stray stop byte) cannot start a block, and a block must not run past the end.
        if (code == 0 || i + code > length)
        {
            out.resize(size_t(write - first));
            ZwriteLog(ZLOG_ERROR,
                      "ZTolvenBinaryMessage::zdecodeBuffer: Got unexpected encoded message! message chopped");
            return false;
        }
        for (int k = 1; k < code; ++k)
            *write++ = in[i + k] ^ stuffingMask;
        zeroImplied = code != fullBlockCode;
        if (zeroImplied)
            *write++ = 0;
        i += code;
    }
    out.resize(size_t(write - first));

    // The last block's 0x00 stands for the end of the value, not for a byte of it.
    if (zeroImplied && out.size() >= 2)
        out.pop_back();
    return true;
}

bool ZTolvenBinaryMessage::zreadData(const char*& value, int& valueLength)
{
    value = nullptr;
    valueLength = 0;
    if (data == nullptr || dataLength <= 0 || static_cast<juce::uint8>(data[dataLength - 1]) != stopByte)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenBinaryMessage::zreadData: Cannot find message Stop byte! Abort read");
        return false;
    }

    const int stop = dataLength - 1;
    if (readPosition >= stop)
        return true;

    const int start = readPosition;
    readPosition = stop;
    ZdecodeBinaryValue(data + start, stop - start, decoded);
    if (! decoded.empty())
    {
        value = reinterpret_cast<const char*>(decoded.data());
        valueLength = int(decoded.size());
    }
    return true;
}

bool ZTolvenBinaryMessage::zwriteValue(const void* value, int valueLength)
{
    if (value == nullptr || valueLength <= 0)
    {
        if (! zmakeRoom(1))
            return false;
        zappendByte(stopByte);
        return true;
    }

    encoded.clear();
    ZencodeBinaryValue(value, valueLength, encoded);
    if (! zmakeRoom(juce::int64(encoded.size()) + 1))
        return false;
    zappend(encoded.data(), int(encoded.size()));
    zappendByte(stopByte);
    return true;
}

bool ZTolvenBinaryMessage::zwriteData(const juce::String&)
{
    ZwriteLog(ZLOG_ERROR, "ZTolvenBinaryMessage::zwriteData: Binary message does not support string data");
    return false;
}
