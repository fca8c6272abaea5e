#include "net/ZSerialPortInputStream.h"

#include "app/ZLog.h"
#include "net/ZSerialPort.h"
#include "platform/ZSerialCalls.h"

#include <cstring>

ZSerialPortInputStream::ZSerialPortInputStream(ZSerialPort* serialPort) : juce::Thread(threadName), port(serialPort)
{
    startThread();
}

ZSerialPortInputStream::~ZSerialPortInputStream()
{
    ZstopSerialStreamThread(*this, wake, "ZSerialPortInputStream");
}

juce::int64 ZSerialPortInputStream::getTotalLength()
{
    const ZScopedLock sl(lock);
    return juce::int64(unreadLocked());
}

bool ZSerialPortInputStream::isExhausted()
{
    const ZScopedLock sl(lock);
    return unreadLocked() == 0;
}

void ZSerialPortInputStream::takeLocked(std::size_t count)
{
    head += count;
    if (head == bytes.size())
    {
        bytes.clear();
        head = 0;
        overflowing = false;
    }
    else if (head > bytes.size() / 2)
    {
        // Read bytes go once they are half the buffer: each byte moves a bounded number of times.
        bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(head));
        head = 0;
    }
}

int ZSerialPortInputStream::read(void* destBuffer, int maxBytesToRead)
{
    if (destBuffer == nullptr || maxBytesToRead <= 0)
        return 0;
    const ZScopedLock sl(lock);
    const auto count = std::min(unreadLocked(), std::size_t(maxBytesToRead));
    if (count > 0)
        std::memcpy(destBuffer, bytes.data() + head, count);
    takeLocked(count);
    return int(count);
}

juce::String ZSerialPortInputStream::readNextLine()
{
    const ZScopedLock sl(lock);
    const auto unread = unreadLocked();
    if (unread == 0)
        return {}; // an empty buffer may have no storage to search
    const auto* first = bytes.data() + head;
    const auto* feed = static_cast<const std::uint8_t*>(std::memchr(first, '\n', unread));
    const auto lineBytes = feed != nullptr ? std::size_t(feed - first) : unread;
    juce::String line;
    line.preallocateBytes(lineBytes + 1);
    for (std::size_t i = 0; i < lineBytes; ++i)
        line += juce::String::charToString(juce::juce_wchar(first[i]));
    takeLocked(feed != nullptr ? lineBytes + 1 : lineBytes);
    return line.trim();
}

void ZSerialPortInputStream::ZtakeReceivedBytes(const void* data, int size)
{
    if (data == nullptr || size <= 0)
        return;
    const auto* received = static_cast<const std::uint8_t*>(data);
    bool notifyNow = false;
    {
        const ZScopedLock sl(lock);
        const auto incoming = std::size_t(size);
        if (incoming >= unreadLimit)
        {
            // Only the newest bytes fit.
            dropped += unreadLocked() + incoming - unreadLimit;
            bytes.assign(received + (incoming - unreadLimit), received + incoming);
            head = 0;
        }
        else
        {
            const auto excess = unreadLocked() + incoming > unreadLimit ? unreadLocked() + incoming - unreadLimit : 0;
            if (excess > 0)
            {
                dropped += excess;
                takeLocked(excess);
            }
            bytes.insert(bytes.end(), received, received + incoming);
        }
        if (dropped.load() > 0 && ! overflowing && unreadLocked() >= unreadLimit)
        {
            overflowing = true;
            ZwriteLogString(ZLOG_WARNING,
                            "ZSerialPortInputStream: More than " + juce::String(juce::int64(unreadLimit))
                                + " bytes unread. The oldest bytes are dropped");
        }

        const int mode = notifyMode.load();
        if (mode == notifyOnEveryByte)
            notifyNow = true;
        else if (mode == notifyOnCharacter)
            notifyNow = std::memchr(received, notifyCharacter.load(), incoming) != nullptr;
    }
    // One message for the bytes that came together: the framework coalesces change messages anyway.
    if (notifyNow)
        sendChangeMessage();
}

void ZSerialPortInputStream::ZsetNotifyMode(NotifyMode mode, std::uint8_t character)
{
    notifyCharacter = character;
    notifyMode = mode;
}

void ZSerialPortInputStream::ZsetUnreadLimit(std::size_t limit)
{
    const ZScopedLock sl(lock);
    unreadLimit = std::max<std::size_t>(limit, 1);
}

void ZSerialPortInputStream::run()
{
    std::uint8_t chunk[4096];
    while (! threadShouldExit() && port != nullptr)
    {
        int state = ZSERIAL_TIMEOUT;
        int got = 0;
        const bool open = port->ZwithHandle(
            [&](int handle)
            {
                state = port->ZwaitOnHandle(handle, true, wake, idleWaitMs);
                if (state == ZSERIAL_READY)
                    got = ZserialRead(handle, chunk, int(sizeof(chunk)));
            });
        if (! open)
            return;
        if (got > 0)
            ZtakeReceivedBytes(chunk, got);
        else if (state == ZSERIAL_GONE || got == ZSERIAL_GONE)
        {
            // A hung-up device answers every wait at once: rest until a stop or the next look.
            wait(100);
        }
        else if (state == ZSOCKET_WOKEN)
            wake.Zclear();
    }
}
