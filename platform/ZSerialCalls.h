#pragma once

#include "platform/ZSocketCalls.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** Serial ports as Linux offers them: tty device nodes opened without becoming the controlling
    terminal, in raw mode, configured through termios, and the listing of the serial devices under
    /sys/class/tty. Handles are file descriptors; -1 is none. Any thread; nothing here takes a lock.
*/

/** Line settings in the form the port's users give them. */
struct ZSerialLineSettings
{
    std::uint32_t bitsPerSecond = 115200;
    int dataBits = 8;
    /** 0 none, 1 odd, 2 even, 3 space, 4 mark; any other value is none. */
    int parity = 0;
    /** 0 one, 1 one and a half (two on Linux), 2 two; any other value is one. */
    int stopBits = 0;
    /** 0 none (DTR and RTS raised), 1 RTS/CTS, 2 XON/XOFF; any other value is none. */
    int flowControl = 0;
};

/** Opens a device node for reading and writing, non-blocking, without making it the controlling
    terminal, and takes it for this process alone (no other open succeeds while it is held, as a
    Windows port opened without sharing). The node is put in raw mode. -1, with the reason in
    error, when it cannot be had. */
int ZserialOpen(const juce::String& path, juce::String& error);

/** Closes a handle from ZserialOpen; -1 is ignored. */
void ZserialClose(int handle) noexcept;

/** Applies the settings; false, with the reason in error, when the device refuses them or a value
    has no Linux form (a speed outside the standard table, fewer than 5 or more than 8 data bits).
    Modem lines are raised where the device has them (a pseudo-terminal has none). */
bool ZserialConfigure(int handle, const ZSerialLineSettings& settings, juce::String& error);

/** The termios control and input flags (and the speed code) that ZserialConfigure sets for the
    settings over raw mode; false, with the reason in error, as ZserialConfigure. Apart from them
    the device is raw. (Tests compare them where a pseudo-terminal keeps no parity or size.) */
struct ZSerialTermiosModes
{
    std::uint32_t controlFlags = 0;
    std::uint32_t inputFlags = 0;
    std::uint32_t speedCode = 0;
};
bool ZserialModesFor(const ZSerialLineSettings& settings, ZSerialTermiosModes& modes, juce::String& error);

/** What the waits answer besides ZSOCKET_WOKEN. */
constexpr int ZSERIAL_READY = 1;
constexpr int ZSERIAL_TIMEOUT = 0;
/** The device is gone or hung up: waiting again would return at once. */
constexpr int ZSERIAL_GONE = -1;

/** Waits up to timeoutMs for bytes to read (or room to write), or for either wake event (the
    second may be null). */
int ZserialWait(int handle, bool forReading, const ZSocketWakeEvent& wake, const ZSocketWakeEvent* alsoWake,
                int timeoutMs) noexcept;

/** Reads what has arrived, at most capacity bytes, without waiting: the count, 0 when nothing
    waits, ZSERIAL_GONE when the device is gone. */
int ZserialRead(int handle, void* buffer, int capacity) noexcept;

/** Writes what the device takes now, without waiting: the count (0 when it takes nothing now),
    ZSERIAL_GONE when the device is gone. */
int ZserialWrite(int handle, const void* data, int size) noexcept;

/** One serial device found under the listing root. */
struct ZSerialDeviceEntry
{
    juce::String node; // "ttyUSB0"
    juce::String describing; // the product text, else the driver's name, else empty
};

/** The serial devices under root (normally /sys/class/tty) that have hardware behind them:
    ttyUSB*, ttyACM* and ttyS* entries with a device link, leaving out the placeholder ports the
    8250 driver registers whether or not a UART exists. Sorted by node. */
std::vector<ZSerialDeviceEntry> ZlistSerialDevices(const juce::File& root);
