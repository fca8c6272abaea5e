#include "net/ZSerialPort.h"

#include "app/ZLog.h"
#include "platform/ZSerialCalls.h"

namespace
{
/** A device node name or path piece from outside: no separator, no "..", no control character. */
bool serialPlainNode(const juce::String& node)
{
    if (node.isEmpty() || node.contains("..") || node.containsAnyOf("/\\"))
        return false;
    for (const auto c : node)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

std::function<juce::StringPairArray()>& offeredSerialPortSource()
{
    static std::function<juce::StringPairArray()> source;
    return source;
}
} // namespace

juce::StringPairArray ZlistOfferedSerialPorts()
{
    const auto& source = offeredSerialPortSource();
    return source ? source() : ZgetSerialPortList();
}

void ZsetOfferedSerialPortSource(std::function<juce::StringPairArray()> source)
{
    offeredSerialPortSource() = std::move(source);
}

juce::StringPairArray ZgetSerialPortList(const juce::File& root)
{
    juce::StringPairArray ports(true);
    for (const auto& device : ZlistSerialDevices(root))
    {
        const auto describing = device.describing.isNotEmpty() ? device.describing : juce::String("Serial Port");
        ports.set(describing + " (" + device.node + ")", "/dev/" + device.node);
    }
    return ports;
}

//==============================================================================
ZSerialPort::ZSerialPort(const juce::String& portName, const ZSerialPortConfig& config)
{
    if (ZopenPort(ZgetPathFromPortName(portName)))
        ZsetConfig(config);
}

ZSerialPort::~ZSerialPort()
{
    ZclosePort();
}

juce::String ZSerialPort::ZgetPathFromPortName(const juce::String& portName)
{
    const auto refuse = [&portName]
    {
        ZwriteLogString(ZLOG_ERROR, "ZSerialPort->ZgetPathFromPortName: Refused port name " + portName.quoted());
        return juce::String();
    };

    if (portName.startsWith("/dev/"))
    {
        const auto rest = portName.fromFirstOccurrenceOf("/dev/", false, false);
        juce::StringArray pieces;
        pieces.addTokens(rest, "/", "");
        for (const auto& piece : pieces)
            if (! serialPlainNode(piece))
                return refuse();
        return portName;
    }

    const int open = portName.lastIndexOfChar('(');
    const int close = portName.lastIndexOfChar(')');
    const auto inside = open >= 0 && close > open ? portName.substring(open + 1, close) : juce::String();
    const bool comName = inside.isNotEmpty() ? inside.startsWith("COM") : portName.contains("COM");
    if (comName)
    {
        auto path = portName.substring(portName.indexOf("COM")).substring(0, 5);
        if (path.contains(")"))
            path = path.substring(0, 4);
        return path;
    }
    if (open < 0 || close <= open)
        return {};
    if (! serialPlainNode(inside))
        return refuse();
    return "/dev/" + inside;
}

bool ZSerialPort::ZopenPort(const juce::String& newPath)
{
    ZclosePort();
    const juce::ScopedWriteLock sl(handleLock);
    path = newPath;
    // Only device nodes: a name from a list or a user never reaches a file elsewhere.
    if (! newPath.startsWith("/dev/") || ZgetPathFromPortName(newPath) != newPath)
    {
        ZwriteLogString(ZLOG_ERROR, "ZSerialPort->ZopenPort: " + newPath.quoted() + " is no serial device. Not opened");
        return false;
    }
    juce::String error;
    const int opened = ZserialOpen(newPath, error);
    if (opened < 0)
    {
        ZwriteLogString(ZLOG_ERROR, "ZSerialPort->ZopenPort: Cannot open " + newPath + ": " + error);
        return false;
    }
    handle = opened;
    return true;
}

bool ZSerialPort::ZsetConfig(const ZSerialPortConfig& config)
{
    bool done = false;
    juce::String error;
    const bool open = ZwithHandle(
        [&](int current)
        {
            done = ZserialConfigure(
                current, { config.bps, int(config.dataBits), config.parity, config.stopBits, config.flowControl },
                error);
        });
    if (open && ! done)
        ZwriteLogString(ZLOG_ERROR, "ZSerialPort->ZsetConfig: " + ZgetPath() + ": " + error);
    return done;
}

void ZSerialPort::ZclosePort()
{
    closing.Zraise();
    const juce::ScopedWriteLock sl(handleLock);
    ZserialClose(handle.exchange(-1));
    closing.Zclear();
}

int ZSerialPort::ZwaitOnHandle(int openHandle, bool forReading, const ZSocketWakeEvent& streamWake, int timeoutMs) const
{
    return ZserialWait(openHandle, forReading, streamWake, &closing, timeoutMs);
}

juce::String ZSerialPort::ZgetPath() const
{
    const juce::ScopedReadLock sl(handleLock);
    return path;
}

void ZstopSerialStreamThread(juce::Thread& thread, ZSocketWakeEvent& wake, const char* className)
{
    thread.signalThreadShouldExit();
    wake.Zraise();
    thread.notify();
    if (thread.waitForThreadToExit(1000))
        return;
    thread.signalThreadShouldExit();
    wake.Zraise();
    thread.notify();
    if (thread.waitForThreadToExit(500))
        return;
    ZwriteLogString(ZLOG_ERROR, juce::String(className) + ": The thread did not end within 1500 ms. Waiting for it");
    thread.waitForThreadToExit(-1);
}
