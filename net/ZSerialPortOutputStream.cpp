#include "net/ZSerialPortOutputStream.h"

#include "net/ZSerialPort.h"
#include "platform/ZSerialCalls.h"

#include <cstring>

ZSerialPortOutputStream::ZSerialPortOutputStream(ZSerialPort* port)
    : ZSerialPortOutputStream(
        port == nullptr ? ChunkSink()
                        : ChunkSink(
                            [port](const std::uint8_t* data, int size, const ZSocketWakeEvent& wakeEvent)
                            {
                                int written = sinkClosed;
                                port->ZwithHandle(
                                    [&](int handle)
                                    {
                                        const int state = port->ZwaitOnHandle(handle, false, wakeEvent, idleWaitMs);
                                        written = state == ZSERIAL_READY ? ZserialWrite(handle, data, size)
                                            : state == ZSERIAL_GONE      ? ZSERIAL_GONE
                                                                         : 0;
                                    });
                                return written;
                            }))
{
}

ZSerialPortOutputStream::ZSerialPortOutputStream(ChunkSink chunkSink)
    : juce::OutputStream(), juce::Thread(threadName), sink(std::move(chunkSink))
{
    setNewLineString("\r\n");
    startThread();
}

ZSerialPortOutputStream::~ZSerialPortOutputStream()
{
    ZstopSerialStreamThread(*this, wake, "ZSerialPortOutputStream");
}

bool ZSerialPortOutputStream::write(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return true;
    {
        const ZScopedLock sl(lock);
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size);
    }
    notify();
    return true;
}

std::size_t ZSerialPortOutputStream::ZgetNumQueued() const
{
    const ZScopedLock sl(lock);
    return bytes.size() - head;
}

void ZSerialPortOutputStream::run()
{
    std::uint8_t chunk[chunkBytes];
    while (! threadShouldExit() && sink != nullptr)
    {
        int count = 0;
        {
            const ZScopedLock sl(lock);
            count = int(std::min<std::size_t>(bytes.size() - head, chunkBytes));
            if (count > 0)
                std::memcpy(chunk, bytes.data() + head, size_t(count));
        }
        if (count == 0)
        {
            wait(idleWaitMs);
            continue;
        }

        const int written = sink(chunk, count, wake);
        if (written == sinkClosed)
            return;
        if (written < 0)
        {
            // The device is gone; a closed port ends the thread, a hung-up one is looked at again.
            wait(100);
            continue;
        }
        if (written == 0)
        {
            wake.Zclear();
            continue;
        }
        const ZScopedLock sl(lock);
        head += std::size_t(std::min(written, count));
        if (head == bytes.size())
        {
            bytes.clear();
            head = 0;
        }
        else if (head > bytes.size() / 2)
        {
            bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(head));
            head = 0;
        }
    }
}
