#include "app/ZMessageCapture.h"

#include "app/ZLog.h"
#include "platform/ZCriticalSection.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace
{
constexpr int bytesPerRow = 40;
constexpr int fileBufferSize = 16 * 1024;
/** Paths whose values are secrets: the device password and the Bluetooth pairing PIN. */
constexpr const char* secretPaths[] = { "/Dev/Password", "/CPU/BT/PinCode" };

struct CaptureState
{
    ZCriticalSection lock;
    std::atomic<bool> on { false };
    juce::File file;
    juce::uint32 counter = 0;
};

struct MonitorState
{
    ZCriticalSection lock;
    std::atomic<bool> on { false };
    juce::File file;
};

CaptureState& getCapture()
{
    static CaptureState state;
    return state;
}

MonitorState& getMonitor()
{
    static MonitorState state;
    return state;
}

juce::String padLeft(const juce::String& text, int width)
{
    return text.paddedLeft(' ', width);
}

/** Appends the text with every line feed written as carriage return plus line feed. */
void appendToFile(const juce::File& file, const juce::String& text)
{
    if (file == juce::File())
        return;

    juce::FileOutputStream out(file, fileBufferSize);
    if (! out.openedOk())
        return;

    // Handed to the system when the stream closes; no flush, which would sync the disk under the
    // capture's lock for every message and keep the message thread's stop waiting behind it.
    const auto crlf = text.replace("\n", "\r\n");
    out.write(crlf.toRawUTF8(), crlf.getNumBytesAsUTF8());
}

/** Deletes the file and creates it empty, its folder first; false when it cannot be had. */
bool startFresh(const juce::File& file)
{
    if (file == juce::File() || file.isDirectory())
        return false;
    if (file.exists() && ! file.deleteFile())
        return false;
    return file.create().wasOk() && file.existsAsFile();
}

bool isValueEnd(char c) noexcept
{
    return c == ';' || c == '\r' || c == 0;
}

/** A copy of the message with the value of every segment under a secret path replaced by "*", its
    length kept. */
std::vector<char> maskPasswords(const char* data, int length)
{
    std::vector<char> copy(data, data + length);
    for (const char* secret : secretPaths)
    {
        const int pathLength = static_cast<int>(std::strlen(secret));
        for (int i = 0; i + pathLength <= length; ++i)
        {
            if (std::memcmp(copy.data() + i, secret, static_cast<size_t>(pathLength)) != 0)
                continue;

            int colon = i + pathLength;
            while (colon < length && copy[size_t(colon)] != ':' && ! isValueEnd(copy[size_t(colon)]))
                ++colon;
            if (colon >= length || copy[size_t(colon)] != ':')
                continue;

            int v = colon + 1;
            for (; v < length && ! isValueEnd(copy[size_t(v)]); ++v)
                copy[size_t(v)] = '*';
            i = v - 1;
        }
    }
    return copy;
}

void appendHexByte(juce::String& text, unsigned char byte)
{
    static const char* digits = "0123456789abcdef";
    text << digits[byte >> 4] << digits[byte & 0x0F];
}
} // namespace

juce::String ZformatTraceEntry(int counter, const juce::String& address, int port, int kind, const void* data,
                               int length, std::span<const ZTraceMaskedRange> masked)
{
    juce::String entry;
    const auto counterText = padLeft(juce::String(counter), 8);
    const auto addressText = padLeft(address, 15);
    const auto portText = padLeft(juce::String(port), 6);
    const auto lengthText = padLeft(juce::String(length), 10);

    switch (kind)
    {
        case ZTRACE_SEND:
            entry << "->[" << counterText << "]Send " << addressText << ":" << portText << " [" << lengthText << "] ";
            break;
        case ZTRACE_RESEND:
            entry << "->[" << counterText << "]Re-S " << addressText << ":" << portText << " [" << lengthText << "] ";
            break;
        case ZTRACE_RECEIVE:
            entry << "->[" << counterText << "]Recv " << addressText << ":" << portText << ": [" << lengthText << "] ";
            break;
        case ZTRACE_IGNORE:
            entry << "->[" << counterText << "]Igno " << addressText << ":" << portText << " [" << lengthText << "] ";
            break;
        default:
            break;
    }

    if (data == nullptr || length <= 0)
        return entry;

    auto shown = maskPasswords(static_cast<const char*>(data), length);
    for (const auto& range : masked)
    {
        const auto from = std::clamp<std::int64_t>(range.offset, 0, length);
        const auto to = std::clamp<std::int64_t>(std::int64_t(range.offset) + std::max(range.length, 0), from, length);
        std::fill(shown.begin() + from, shown.begin() + to, '*');
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(shown.data());
    const juce::String indent = juce::String::repeatedString(" ", 77);

    int offset = 0;
    int rows = 0;
    while (length - offset >= bytesPerRow)
    {
        if (rows > 0)
            entry << indent;
        for (int i = 0; i < bytesPerRow; ++i)
        {
            if (i > 0)
                entry << ' ';
            appendHexByte(entry, bytes[offset + i]);
        }
        entry << '\n';
        offset += bytesPerRow;
        ++rows;
    }

    if (offset < length)
    {
        if (rows > 0)
            entry << indent;
        for (; offset < length; ++offset)
        {
            appendHexByte(entry, bytes[offset]);
            entry << ' ';
        }
        entry << '\n';
    }

    return entry;
}

void ZtraceMessage(const juce::String& address, int port, int kind, const void* data, int length)
{
    ZtraceMessage(address, port, kind, data, length, {});
}

void ZtraceMessage(const juce::String& address, int port, int kind, const void* data, int length,
                   std::span<const ZTraceMaskedRange> masked)
{
    auto& capture = getCapture();
    if (! capture.on.load(std::memory_order_relaxed))
        return;

    const ZScopedLock sl(capture.lock);
    if (! capture.on || capture.file == juce::File())
        return;

    ++capture.counter;
    const auto entry = ZgetLogTimeStamp()
        + ZformatTraceEntry(static_cast<int>(capture.counter), address, port, kind, data, length, masked);
    appendToFile(capture.file, entry);
}

bool ZstartMessageCapture(const juce::File& file)
{
    auto& capture = getCapture();
    const ZScopedLock sl(capture.lock);
    capture.file = juce::File();
    capture.counter = 0;
    if (! startFresh(file))
    {
        capture.on = false;
        ZwriteLogString(ZLOG_ERROR, "ZstartMessageCapture: Cannot create " + file.getFullPathName());
        return false;
    }
    capture.file = file;
    capture.on = true;
    return true;
}

void ZstopMessageCapture()
{
    auto& capture = getCapture();
    const ZScopedLock sl(capture.lock);
    capture.on = false;
    capture.file = juce::File();
    capture.counter = 0;
}

bool ZisMessageCaptureOn() noexcept
{
    return getCapture().on.load();
}

//==============================================================================
void ZtraceDeviceStatus(int state, const juce::String& deviceName, const juce::String& secondText,
                        const juce::String& thirdText)
{
    auto& monitor = getMonitor();
    if (! monitor.on.load(std::memory_order_relaxed))
        return;

    const ZScopedLock sl(monitor.lock);
    if (! monitor.on || monitor.file == juce::File())
        return;

    static constexpr const char* stateTexts[] = { " ONLINE  ", " OFFLINE ", " MISSED  " };
    juce::String line;
    if (state >= ZDEVICE_ONLINE && state <= ZDEVICE_MISSED)
        line << ZgetLogTimeStamp() << stateTexts[state];

    // Names come from devices: a line break in one must not forge a line of the log.
    const auto oneLine = [](const juce::String& text) { return text.replaceCharacters("\r\n", "  "); };
    line << oneLine(deviceName) << " - " << oneLine(secondText) << " " << oneLine(thirdText) << "\n";
    appendToFile(monitor.file, line);
}

bool ZstartHeartbeatMonitor(const juce::File& file)
{
    auto& monitor = getMonitor();
    const ZScopedLock sl(monitor.lock);
    monitor.file = juce::File();
    if (! startFresh(file))
    {
        monitor.on = false;
        ZwriteLogString(ZLOG_ERROR, "ZstartHeartbeatMonitor: Cannot create " + file.getFullPathName());
        return false;
    }
    monitor.file = file;
    monitor.on = true;
    appendToFile(monitor.file, ZgetLogTimeStamp() + " Starting heartbeat monitor\n\n");
    return true;
}

void ZstopHeartbeatMonitor()
{
    auto& monitor = getMonitor();
    const ZScopedLock sl(monitor.lock);
    monitor.on = false;
    if (monitor.file != juce::File())
    {
        appendToFile(monitor.file, ZgetLogTimeStamp() + " Stopping heartbeat monitor\n\n");
        monitor.file = juce::File();
    }
}

bool ZisHeartbeatMonitorOn() noexcept
{
    return getMonitor().on.load();
}
