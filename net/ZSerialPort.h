#pragma once

#include "platform/ZSocketCalls.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>

/** The line settings of a serial port. */
struct ZSerialPortConfig
{
    /** Bits per second; the recovery uses 115200. */
    std::uint32_t bps = 115200;
    std::uint8_t dataBits = 8;
    /** 0 none, 1 odd, 2 even, 3 space, 4 mark. */
    int parity = 0;
    /** 0 one, 1 one and a half, 2 two. */
    int stopBits = 0;
    /** 0 none, 1 hardware (RTS/CTS), 2 XON/XOFF. */
    int flowControl = 0;
};

/** The computer's serial ports: friendly name ("USB Serial (ttyUSB0)", keys compared without
    regard to case) to device path ("/dev/ttyUSB0"). A later port with the same friendly name
    replaces the earlier one. root: where the system lists its tty devices; tests point it at a
    fake tree. Any thread. */
juce::StringPairArray ZgetSerialPortList(const juce::File& root = juce::File("/sys/class/tty"));

/** The serial ports a USB recovery offers the user: ZgetSerialPortList() unless a test set another
    source. Message thread. */
juce::StringPairArray ZlistOfferedSerialPorts();
/** Tests only: where ZlistOfferedSerialPorts takes the ports from; an empty function restores the
    computer's ports. */
void ZsetOfferedSerialPortSource(std::function<juce::StringPairArray()> source);

/** One serial port, opened by name or path for the input and output streams
    (ZSerialPortInputStream, ZSerialPortOutputStream), which do its I/O on their threads.

    Only device nodes below /dev are opened, and only by this process while it holds them. Closing
    the port while the streams exist is safe: the handle is taken away under a lock that every I/O
    step of the streams holds, so no stream touches a closed (or reused) handle, and their threads
    end at their next check.
*/
class ZSerialPort
{
public:
    /** Takes the path out of the name (ZgetPathFromPortName), opens and configures the port. A
        port that cannot be opened stays closed (logged). */
    ZSerialPort(const juce::String& portName, const ZSerialPortConfig& config);
    ~ZSerialPort();

    /** The path of a port name: a name holding "COM" gives the five characters from there, cut
        before a closing parenthesis (a Windows port name, which opens nothing here); a name whose
        last parentheses hold a device node gives that node below /dev ("USB Serial (ttyUSB0)" is
        /dev/ttyUSB0); a /dev path stays as it is. Anything else, and a node or path with "..", a
        separator or a control character, gives an empty path (logged when refused). */
    static juce::String ZgetPathFromPortName(const juce::String& portName);

    /** Opens the path as it is, closing what was open; false, logged, when it is not a device node
        below /dev or cannot be had. */
    bool ZopenPort(const juce::String& path);
    /** Applies the settings; false when the port is closed or refuses them (logged). */
    bool ZsetConfig(const ZSerialPortConfig& config);
    /** Closes the port, after waking the streams' waits and letting their I/O step in progress end. */
    void ZclosePort();
    bool ZisOpen() const noexcept { return handle.load() >= 0; }
    juce::String ZgetPath() const;

    /** Runs step with the open handle under the port's read lock, so that a close waits for it;
        false (step not run) when the port is closed. For the streams. */
    /** Waits on the open handle (ZserialWait) for a stream: also ended by a close of the port, so
        that a close does not wait for a stream's whole wait. */
    int ZwaitOnHandle(int openHandle, bool forReading, const ZSocketWakeEvent& streamWake, int timeoutMs) const;

    template <typename Step>
    bool ZwithHandle(Step&& step) const
    {
        const juce::ScopedReadLock sl(handleLock);
        const int current = handle.load();
        if (current < 0)
            return false;
        step(current);
        return true;
    }

private:
    mutable juce::ReadWriteLock handleLock;
    ZSocketWakeEvent closing; // raised while a close waits for the streams' steps
    std::atomic<int> handle { -1 };
    juce::String path; // guarded by handleLock

    JUCE_DECLARE_NON_COPYABLE(ZSerialPort)
};

/** Stops a serial stream's thread: asked, woken, waited for 1000 ms, asked again and waited 500 ms
    more; a thread that still runs is logged and waited for without bound rather than killed, since
    it uses the stream. */
void ZstopSerialStreamThread(juce::Thread& thread, ZSocketWakeEvent& wake, const char* className);
